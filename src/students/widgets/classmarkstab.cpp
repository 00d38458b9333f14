/*
 * Shows the marks of one class in one subject and takes new marks by a click on a cell. showClass
 * sets the class and lists its subjects, subjectChosen takes the coefficient, and showResults
 * loads the rows. m_rows is the real data and the grid only its drawing: grid row r is m_rows[r],
 * so a sort or a stored mark changes m_rows first and is drawn afterwards. The subject's sheet is
 * printed from these rows, while the class's cards and averages are requested by class.
 */
#include "students/widgets/classmarkstab.h"

#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/prompter.h"
#include "students/annualcards.h"
#include "students/annualcardtexts.h"
#include "students/averagesreport.h"
#include "core/yeardatabase.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/printwait.h"
#include "students/classmarkstexts.h"
#include "students/marksstorage.h"
#include "students/markstexts.h"
#include "students/studentstexts.h"
#include "students/subjectresults.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qalvor {

using namespace students;
namespace cm = students::classmarkstexts;

namespace {

// Widths of the 20 columns; the serial stays hidden.
QList<int> columnWidths()
{
    // Each column starts at 40 and some are then set by name, so the list has an entry for every
    // column whatever their number.
    QList<int> widths(classcolumn::kCount, 40);
    widths[classcolumn::kNumber] = 47;
    widths[classcolumn::kName] = 160;
    widths[classcolumn::kTestsAverage] = 85;
    widths[classcolumn::kSubjectAverage] = 85;
    widths[classcolumn::kTotal] = 60;
    widths[classcolumn::kSerial] = 0;
    return widths;
}

} // namespace

// m_wait takes m_print, so it must stay declared after it in the class: members are initialised in
// the order of their declaration.
ClassMarksTab::ClassMarksTab(AppContext &context, QProgressBar *printBar, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_subject(listBox(QStringLiteral("Combo10"), this))
    , m_teacher(textBox(QStringLiteral("Text12"), this))
    , m_show(namedButton(cm::kShowResults, QStringLiteral("Command33"), this))
    , m_print(namedButton(cm::kPrintResults, QStringLiteral("Command2"), this))
    , m_cardDate(new QCheckBox(students::annualcardtexts::kDateOption, this))
    , m_cardRank(new QCheckBox(students::annualcardtexts::kRankOption, this))
    , m_cards(namedButton(students::annualcardtexts::kClassCardsButton, QStringLiteral("Command34"), this))
    , m_averages(namedButton(students::annualcardtexts::kAveragesButton, QStringLiteral("Command41"), this))
    , m_grid(new QTableWidget(this))
    , m_wait(new PrintWait(printBar, context, {m_print}))
{
    m_grid->setObjectName(QStringLiteral("grd8"));
    // Gives the grid its headings and widths before a class is known.
    clearGrid();
    // Two rows, so that the tab fits a narrow screen: the subject's results, then the class's cards.
    auto *bar = new QHBoxLayout;
    bar->addWidget(plainLabel(cm::kSubjectCaption, this));
    bar->addWidget(m_subject);
    bar->addWidget(plainLabel(cm::kTeacherCaption, this));
    bar->addWidget(m_teacher);
    bar->addWidget(m_show);
    bar->addWidget(m_print);
    bar->addStretch(1);
    m_cardDate->setObjectName(QStringLiteral("Check9"));
    m_cardRank->setObjectName(QStringLiteral("Check6"));
    m_cardDate->setChecked(true);
    m_cardRank->setChecked(true);
    auto *cardsBar = new QHBoxLayout;
    cardsBar->addWidget(m_cardDate);
    cardsBar->addWidget(m_cardRank);
    cardsBar->addWidget(m_cards);
    cardsBar->addWidget(m_averages);
    cardsBar->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(cardsBar);
    layout->addWidget(m_grid, 1);

    // activated comes only from the user's own choice, so filling the list or clearing its choice
    // in showClass does not run subjectChosen.
    connect(m_subject, &QComboBox::activated, this, &ClassMarksTab::subjectChosen);
    connect(m_show, &QPushButton::clicked, this, &ClassMarksTab::showResults);
    connect(m_print, &QPushButton::clicked, this, &ClassMarksTab::print);
    connect(m_cards, &QPushButton::clicked, this, [this] { printClassCards(0); });
    connect(m_averages, &QPushButton::clicked, this, &ClassMarksTab::showAverages);
    connect(m_grid, &QTableWidget::cellClicked, this, &ClassMarksTab::cellClicked);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &ClassMarksTab::headerClicked);
}

void ClassMarksTab::showClass(const QString &cla)
{
    m_class = cla;
    clearGrid();
    m_subject->clear();
    try {
        // The coefficient travels as the entry's data, where subjectChosen picks it up.
        for (const SubjectOfClass &subject : subjectsOfClassInOrder(m_context.year(), cla))
            m_subject->addItem(subject.mat, subject.cof);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), texts::kReadFailed, error);
    }
    // With no entry current the subject's text is empty, and showResults and printClassCards then
    // refuse with a message.
    m_subject->setCurrentIndex(-1);
}

// Class, subject and coefficient stay, so the results can be asked for again at once.
void ClassMarksTab::reset()
{
    clearGrid();
}

// Empties the grid first, so the marks of one subject never stand under the name of another.
void ClassMarksTab::subjectChosen()
{
    clearGrid();
    m_coefficient = m_subject->currentData().toString();
}

void ClassMarksTab::showResults()
{
    if (m_class.isEmpty()) {
        m_context.prompter().error(cm::kShowNoClass);
        return;
    }
    if (m_subject->currentText().isEmpty()) {
        m_context.prompter().error(cm::kShowNoSubject);
        return;
    }
    try {
        // If the load throws, the assignment does not take place: the earlier rows and m_listed
        // stay as they were.
        m_rows = loadClassMarks(m_context.year(), m_class, m_subject->currentText(), m_coefficient);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), texts::kReadFailed, error);
        return;
    }
    // Set even when no student was found, which tells a loaded but empty list from one not yet
    // loaded.
    m_listed = true;
    showRows();
}

void ClassMarksTab::headerClicked(int column)
{
    // Row -1 becomes 0 once cellClicked adds 1, the value that stands for the header.
    cellClicked(-1, column);
}

// Grid row r is student row r + 1; the header stands for row 0.
void ClassMarksTab::cellClicked(int row, int column)
{
    // The check decides what a click means and this method carries it out. Only Ask leads past the
    // switch, and it has to mean a real student row, since the row is used as an index into m_rows
    // below.
    const ClassMarkCheck check = checkClassMarkClick(
        {m_class, m_subject->currentText(), m_listed, int(m_rows.size()), row + 1, column});
    switch (check.action) {
    case ClassMarkCheck::Action::Refuse:
        m_context.prompter().error(check.message);
        return;
    case ClassMarkCheck::Action::Sort:
        sortClassMarks(m_rows, column);
        showRows();
        return;
    case ClassMarkCheck::Action::Ignore:
        return;
    case ClassMarkCheck::Action::Ask:
        break;
    }
    // A copy, so the title and the entry both use the row as it stood when it was clicked.
    const ClassMarksRow shown = m_rows.at(row);
    const auto answer = m_context.prompter().inputNumber(classMarkPromptTitle(column, shown.nom), markstexts::kMarkPrompt,
                                                   QString());
    // The prompt was left without a number, so nothing is changed.
    if (!answer)
        return;
    // Keeps further clicks on cells and headings out until the entry has been dealt with.
    m_grid->setEnabled(false);
    const ClassMarkResult result
        = applyClassMarkEntry(m_context, {m_class, m_subject->currentText(), shown, column, *answer});
    m_grid->setEnabled(true);
    if (result.outcome == ClassMarkResult::Outcome::Stored) {
        // The whole row is replaced, not just the typed cell, so whatever else the result changed
        // in it is shown too. The other rows are not redrawn and the order stays.
        m_rows[row] = result.row;
        showRow(row);
    }
    // Asked apart from the outcome, so a message that comes with a stored mark is shown as well.
    if (!result.message.isEmpty())
        m_context.prompter().error(result.message);
}

void ClassMarksTab::print()
{
    // The rows go out in their present order, sorted or not. If staging fails, neither the wait
    // nor the sheet is started.
    if (!stageSubjectResults(m_context, m_class, m_subject->currentText(), m_teacher->text(), m_rows))
        return;
    m_wait->start([this] { openSubjectResults(m_context); });
}

void ClassMarksTab::printClassCards(int semester)
{
    if (m_class.isEmpty()) {
        m_context.prompter().error(students::annualcardtexts::kCardNoClass);
        return;
    }
    if (m_subject->currentText().isEmpty()) {
        m_context.prompter().error(students::annualcardtexts::kCardNoSubject);
        return;
    }
    // Held disabled while the cards are filled and opened, so a second click cannot start the work
    // again.
    m_cards->setEnabled(false);
    // The class's cards always carry their appreciation and each student's own absence hours.
    const students::AnnualRequest request{m_class, students::annualClassNumber(m_context, m_class),
                                          {m_cardRank->isChecked(), true, m_cardDate->isChecked(), true},
                                          m_context.today(), std::nullopt, semester};
    const students::AnnualResult result = students::fillAnnualCards(m_context, request);
    // Cards are opened only once they are stored. The count is the number of subjects showClass
    // listed for this class.
    if (result.stored)
        students::openAnnualCards(m_context, m_subject->count(), request, result);
    else
        m_context.prompter().error(result.message);
    m_cards->setEnabled(true);
}

// Needs a class but no subject, unlike the cards.
void ClassMarksTab::showAverages()
{
    if (m_class.isEmpty()) {
        m_context.prompter().error(students::annualcardtexts::kAveragesNoClass);
        return;
    }
    students::openAverages(m_context, students::annualClassNumber(m_context, m_class));
}

// Rows and flag are cleared together, so a click on the empty grid is checked as one with nothing
// listed.
void ClassMarksTab::clearGrid()
{
    m_rows.clear();
    m_listed = false;
    grid::prepare(m_grid, classMarksHeaders(), columnWidths());
}

void ClassMarksTab::showRows()
{
    grid::prepare(m_grid, classMarksHeaders(), columnWidths());
    // The rows must exist before showRow runs: a cell outside the grid has no item for it to
    // colour.
    m_grid->setRowCount(int(m_rows.size()));
    for (int row = 0; row < m_rows.size(); ++row)
        showRow(row);
}

// The students' cells show white text on a black ground; the grid's empty body keeps the skin's.
void ClassMarksTab::showRow(int row)
{
    for (int column = 0; column < classcolumn::kCount; ++column) {
        // Creates the item the next lines use, so it has to come first.
        grid::setText(m_grid, row, column, m_rows.at(row).cell(column));
        QTableWidgetItem *cell = m_grid->item(row, column);
        cell->setTextAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        cell->setBackground(Qt::black);
        cell->setForeground(Qt::white);
    }
}

} // namespace qalvor
