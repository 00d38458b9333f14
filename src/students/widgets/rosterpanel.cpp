/*
 * Lists the students of one class in a table and turns the class into a printed list or an
 * exported sheet. showClass is the centre: it remembers the class and fills both the table and
 * m_shown, the copy that printing uses. Printing runs it again first, while the two exports read
 * their own rows for the remembered class. A click on a row sends that student's serial to whoever
 * listens.
 */
#include "students/widgets/rosterpanel.h"

#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/yeardatabase.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/grid.h"
#include "students/classlistreport.h"
#include "students/classlistsheet.h"
#include "students/roster.h"
#include "students/studentstexts.h"
#include "students/widgets/exportoutcome.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qalvor {
namespace {

// Pixel widths of the list's columns: the hidden key, number, name, serial, then the hidden phone
// and national number that the printed list carries.
const QList<int> kColumnWidths{0, 100, 233, 100, 0, 0};

// The order has to match kColumnWidths and the captions given to grid::prepare. The number, name
// and serial must stay next to each other, since showClass aligns them in one loop.
enum Column { KeyColumn, NumberColumn, NameColumn, SerialColumn, PhoneColumn, NationalNumberColumn };

} // namespace

RosterPanel::RosterPanel(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_grid(new QTableWidget(this))
    , m_print(namedButton(students::texts::kPrintWithSerial, QStringLiteral("Command10"), this))
    , m_exportPhones(namedButton(students::texts::kExportPhones, QStringLiteral("Command43"), this))
    , m_exportNationalNumbers(namedButton(students::texts::kExportNationalNumbers, QStringLiteral("Command44"), this))
{
    m_grid->setObjectName(QStringLiteral("grd25"));
    grid::prepare(m_grid,
                  {QString(), students::texts::kNumber, students::texts::kName, students::texts::kSerialHeader,
                   QString(), QString()},
                  kColumnWidths);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_print);
    buttons->addWidget(m_exportPhones);
    buttons->addWidget(m_exportNationalNumbers);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The list keeps the width of its columns, at the right of its place.
    int width = 2 * m_grid->frameWidth() + m_grid->verticalScrollBar()->sizeHint().width();
    // The columns add up to 433 pixels. With a frame of 1 and a scroll bar of 17 the table would
    // be 2 + 17 + 433 = 452 wide, so the bar has its room even when a long class makes it appear.
    for (int columnWidth : kColumnWidths)
        width += columnWidth;
    m_grid->setFixedWidth(width);
    layout->addWidget(m_grid, 1, Qt::AlignLeading);
    layout->addLayout(buttons);
    setButtonsVisible(false);

    connect(m_grid, &QTableWidget::cellClicked, this, &RosterPanel::cellClicked);
    connect(m_print, &QPushButton::clicked, this, &RosterPanel::print);
    // The button is passed along so that exportList can disable the very one that was clicked.
    connect(m_exportPhones, &QPushButton::clicked, this, [this] { exportList(m_exportPhones, true); });
    connect(m_exportNationalNumbers, &QPushButton::clicked, this,
            [this] { exportList(m_exportNationalNumbers, false); });
}

void RosterPanel::setButtonsVisible(bool visible)
{
    for (QPushButton *button : {m_print, m_exportPhones, m_exportNationalNumbers})
        button->setVisible(visible);
}

void RosterPanel::setListVisible(bool visible)
{
    // Without its list the panel gives its place to the new-student panel.
    m_grid->setVisible(visible);
    // Hiding the panel hides its buttons too, but their own setting from setButtonsVisible is kept
    // and holds again when the panel returns.
    setVisible(visible);
}

} // namespace qalvor

namespace qalvor {

// The old rows and m_shown are emptied before the read, so a failed read leaves an empty list and
// not the students of another class under the new name.
void RosterPanel::showClass(const QString &cla)
{
    m_class = cla;
    m_grid->setRowCount(0);
    m_shown.clear();
    QList<students::storage::ListedStudent> students;
    try {
        students = students::rosterOf(m_context.year(), cla);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), students::texts::kReadFailed, error);
        return;
    }
    // Filled in the order of the table's rows; the values go by position, and the key is left out.
    for (const auto &student : std::as_const(students))
        m_shown.append({student.num, student.nom, student.ser, student.tel, student.adr});
    // Stops repainting while the cells are filled. It has to be switched on again at the end, or
    // the table would stay frozen.
    m_grid->setUpdatesEnabled(false);
    m_grid->setRowCount(static_cast<int>(students.size()));
    int row = 0;
    for (const auto &student : std::as_const(students)) {
        grid::setText(m_grid, row, KeyColumn, QString::number(student.aut));
        grid::setText(m_grid, row, NumberColumn, student.num);
        grid::setText(m_grid, row, NameColumn, student.nom);
        grid::setText(m_grid, row, SerialColumn, student.ser);
        grid::setText(m_grid, row, PhoneColumn, student.tel);
        grid::setText(m_grid, row, NationalNumberColumn, student.adr);
        // Relies on setText having put an item in each of these cells, because item() gives null
        // for a cell never set. The zero-width columns need no alignment.
        for (int column = NumberColumn; column <= SerialColumn; ++column)
            m_grid->item(row, column)->setTextAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        ++row;
    }
    m_grid->setUpdatesEnabled(true);
}

// Loads the class again first, so the paper shows what is stored now and not what was stored when
// the list was opened. The button is disabled meanwhile and takes no second click.
void RosterPanel::print()
{
    m_print->setEnabled(false);
    showClass(m_class);
    students::printClassList(m_context, m_class, m_shown);
    m_print->setEnabled(true);
}

// Takes only the row: Qt drops the column that the table's signal also carries, so any cell of a
// row chooses its student.
void RosterPanel::cellClicked(int row)
{
    emit studentChosen(grid::text(m_grid, row, SerialColumn));
}

// Reads the rows afresh from the database instead of using m_shown. The button is disabled for the
// duration, so each way out, the failed read included, has to enable it again.
void RosterPanel::exportList(QPushButton *button, bool withPhones)
{
    namespace classlist = students::classlist;
    const auto kind = withPhones ? classlist::ListKind::Phones : classlist::ListKind::NationalNumbers;
    button->setEnabled(false);
    QList<students::storage::IdentityListRow> rows;
    try {
        rows = students::storage::identityListOf(m_context.year(), m_class);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), students::texts::kReadFailed, error);
        button->setEnabled(true);
        return;
    }
    // The name depends on the kind of list alone, so exports of the same kind for two classes go
    // to the same path.
    const QString path = m_context.path(classlist::fileName(kind));
    // The sheet is written first, as an argument of the call, and its result is then shown with
    // the path.
    students::showExportOutcome(m_context, classlist::writeClassList(path, kind, m_class, rows), path);
    button->setEnabled(true);
}

} // namespace qalvor
