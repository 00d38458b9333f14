/*
 * Lists the students of a class, shows the one clicked and collects the chosen ones on a sheet of
 * entry cards that is written to the year database and opened as a report. A click looks the
 * student up again by the key in his row and keeps the result in m_chosen, from which adding
 * copies into m_list. The card grid is redrawn from m_list after each change, so the list and not
 * the grid is what gets printed. Printing writes the sheet first and opens the report after the
 * print wait.
 */
#include "students/widgets/entrycardspanel.h"

#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/displaytext.h"
#include "core/prompter.h"
#include "core/session.h"
#include "core/yeardatabase.h"
#include "platform/reportservice.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/printwait.h"
#include "students/entrycardtexts.h"
#include "students/roster.h"
#include "students/studentspagestate.h"
#include "platform/widgets/failurereport.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qalvor {

using namespace students;
namespace ct = students::cards::texts;

namespace {

// These values index the headers, kColumnWidths and the cells given to setRow(), so all of them
// must keep one order. The first column has width 0 and carries data not meant for display: the
// student's aut in the class grid, which studentClicked() reads back, and the class in the card
// grid.
enum Column { KeyColumn, NumberColumn, NameColumn, SerialColumn };
const QList<int> kColumnWidths{0, 80, 233, 100};
// The print kind of the page's print wait for the ten-card sheet.
constexpr int kSheetPrintKind = 1;
const QSize kPhotoSize(90, 110);

QTableWidget *cardGrid(const QString &objectName, QWidget *parent)
{
    auto *table = new QTableWidget(parent);
    table->setObjectName(objectName);
    grid::prepare(table, {QString(), ct::kNumberHeader, ct::kNameHeader, ct::kSerialHeader}, kColumnWidths);
    return table;
}

// The row must already exist, so callers set the row count first. A cell missing from the list
// becomes empty text, as QStringList::value() returns an empty string beyond the end. The
// alignment is set after the text because it needs the cell's item to exist.
void setRow(QTableWidget *table, int row, const QStringList &cells)
{
    for (int column = KeyColumn; column <= SerialColumn; ++column) {
        grid::setText(table, row, column, cells.value(column));
        table->item(row, column)->setTextAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    }
}

} // namespace

EntryCardsPanel::EntryCardsPanel(AppContext &context, StudentsPageState &state, QProgressBar *printBar,
                                 QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_state(state)
    , m_students(cardGrid(QStringLiteral("grd6"), this))
    , m_photo(plainLabel(QString(), this, QStringLiteral("Image3")))
    , m_number(plainLabel(QString(), this, QStringLiteral("Label95")))
    , m_name(plainLabel(QString(), this, QStringLiteral("Label96")))
    , m_serial(plainLabel(QString(), this, QStringLiteral("Label115")))
    , m_autoAdd(new QCheckBox(this))
    , m_cards(cardGrid(QStringLiteral("grd7"), this))
    , m_wait(new PrintWait(printBar, context, {}))
{
    m_autoAdd->setObjectName(QStringLiteral("Check1"));
    m_photo->setFixedSize(kPhotoSize);
    m_photo->setFrameShape(QFrame::Box);
    m_photo->setAlignment(Qt::AlignCenter);
    for (QLabel *value : {m_number, m_name, m_serial})
        value->setStyleSheet(QStringLiteral("font-weight: bold"));
    // Locals are enough for the three buttons, since no other method refers to them.
    auto *addButton = namedButton(ct::kAddToCards, QStringLiteral("Command28"), this);
    auto *printButton = namedButton(ct::kPrintSheet, QStringLiteral("Command29"), this);
    auto *clearButton = namedButton(ct::kClearList, QStringLiteral("Command30"), this);

    auto *chosen = new QGridLayout;
    chosen->addWidget(m_photo, 0, 0, 3, 1);
    chosen->addWidget(plainLabel(ct::kNumberCaption, this, QStringLiteral("Label91")), 0, 1);
    chosen->addWidget(m_number, 0, 2);
    chosen->addWidget(m_serial, 0, 3);
    chosen->addWidget(plainLabel(ct::kNameCaption, this, QStringLiteral("Label92")), 1, 1);
    chosen->addWidget(m_name, 1, 2, 1, 2);
    auto *autoAdd = new QHBoxLayout;
    autoAdd->addWidget(m_autoAdd);
    autoAdd->addWidget(plainLabel(ct::kAutoAdd, this, QStringLiteral("Label101")));
    autoAdd->addStretch(1);
    chosen->addLayout(autoAdd, 2, 1, 1, 3);
    chosen->setColumnStretch(4, 1);
    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(printButton);
    listButtons->addWidget(clearButton);
    auto *side = new QVBoxLayout;
    side->addLayout(chosen);
    side->addWidget(addButton);
    side->addWidget(m_cards, 1);
    side->addLayout(listButtons);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_students, 1);
    layout->addLayout(side, 1);
    setTabOrderChain({m_students, m_autoAdd, addButton, m_cards, printButton, clearButton});

    connect(m_students, &QTableWidget::cellClicked, this, &EntryCardsPanel::studentClicked);
    connect(addButton, &QPushButton::clicked, this, &EntryCardsPanel::add);
    connect(printButton, &QPushButton::clicked, this, &EntryCardsPanel::print);
    connect(clearButton, &QPushButton::clicked, this, &EntryCardsPanel::clearList);
}

// The class is remembered because studentClicked() passes it to each lookup. Automatic adding is
// switched off, so the first click in a new class only shows the student.
void EntryCardsPanel::showClass(const QString &cla)
{
    m_class = cla;
    m_autoAdd->setChecked(false);
    m_students->setRowCount(0);
    QList<storage::ListedStudent> students;
    try {
        students = rosterOf(m_context.year(), cla);
    } catch (const DatabaseError &error) {
        // There is no return here: the list stays empty, so the rest of the method leaves an empty
        // grid and no student of the former class in view.
        reportFailure(m_context.prompter(), ct::kReadFailed, error);
    }
    m_students->setRowCount(int(students.size()));
    int row = 0;
    for (const auto &student : std::as_const(students))
        setRow(m_students, row++, {QString::number(student.aut), student.num, student.nom, student.ser});
    reset();
}

void EntryCardsPanel::reset()
{
    m_chosen.reset();
    showChosen();
    m_list.clear();
    showList();
}

// Turns the clicked row into a chosen student through the key in its hidden column. A lookup that
// finds nobody leaves the former choice in place, and a failed one returns before anything is
// redrawn or added.
void EntryCardsPanel::studentClicked(int row)
{
    try {
        if (auto chosen = cards::chooseStudent(m_context.year(),
                                               grid::text(m_students, row, KeyColumn).toLongLong(), m_class))
            m_chosen = std::move(chosen);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), ct::kReadFailed, error);
        return;
    }
    showChosen();
    // With the box ticked, one click both chooses and adds, and a refusal gives the same message
    // as the add button.
    if (m_autoAdd->isChecked())
        add();
}

void EntryCardsPanel::showChosen()
{
    m_number->setText(m_chosen ? m_chosen->num : QString());
    // A name with a number of several parts ("1-12") keeps it left to right beside the letters.
    m_name->setText(m_chosen ? isolateNumbers(m_chosen->nom) : QString());
    m_serial->setText(m_chosen ? m_chosen->ser : QString());
    QPixmap picture;
    // A photograph that is absent or cannot be decoded clears the label; otherwise the previous
    // student's picture would stay beside the new name.
    if (m_chosen && picture.loadFromData(m_chosen->photo))
        m_photo->setPixmap(picture.scaled(kPhotoSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        m_photo->clear();
}

// m_chosen is handed over even when nobody is chosen; the list decides, and each outcome other
// than Added ends in its message with the grid untouched.
void EntryCardsPanel::add()
{
    const auto outcome = m_list.add(m_chosen);
    if (outcome != cards::CardList::AddOutcome::Added) {
        m_context.prompter().error(cards::messageFor(outcome));
        return;
    }
    // The page state receives the number of places now filled: 3 after the third student is added.
    m_state.cardPlace = int(m_list.places().size());
    showList();
}

void EntryCardsPanel::showList()
{
    m_cards->setRowCount(int(m_list.places().size()));
    int row = 0;
    for (const auto &place : m_list.places())
        setRow(m_cards, row++, {place.cla, place.num, place.nom, place.ser});
}

// m_chosen is kept, so the same student can be added to the new list without another click.
void EntryCardsPanel::clearList()
{
    m_photo->clear();
    m_list.clear();
    showList();
}

// The sheet is written before anything else changes. A failed write or an incomplete sheet returns
// early, so m_sheetPictures still belongs to the sheet last written, which a running wait may be
// about to open.
void EntryCardsPanel::print()
{
    const Session &session = m_context.session();
    cards::SheetOutcome outcome;
    try {
        outcome = cards::writeSheet(m_context.year(), session.panel(Session::Institution),
                                    session.panel(Session::Year), m_list);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), ct::kWriteFailed, error);
        return;
    }
    if (outcome == cards::SheetOutcome::Incomplete) {
        m_context.prompter().error(ct::kSheetIncomplete);
        return;
    }
    // The photographs are copied in the order of the places, because the report receives them
    // separately from the stored sheet. Being copies, they are unaffected if m_list is cleared or
    // extended during the wait.
    m_sheetPictures.clear();
    for (const auto &place : m_list.places())
        m_sheetPictures << place.photo;
    m_state.printKind = kSheetPrintKind;
    // A second print during the wait has rewritten the sheet; the running wait opens it.
    m_wait->start([this] { reports::open(m_context, ct::kSheetReport, {}, m_sheetPictures); });
}

} // namespace qalvor
