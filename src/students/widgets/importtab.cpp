/*
 * Leads an import through a chain of buttons, each handler setting which can be pressed next: open
 * the workbook, show its rows, check them, save them. The grid is the working copy between the
 * steps: showSheet() fills it from the file, check() reads it, writes back the checked rows and
 * marks the faults, and save() reads it once more. The classes given to showClassList() are
 * likewise read back from their table for the check. A successful save, or the start-again button,
 * returns the buttons and the grid to the beginning.
 */
#include "students/widgets/importtab.h"

#include "classes/classestexts.h"
#include "students/importworkbook.h"
#include "students/studentimport.h"
#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/prompter.h"
#include "core/yeardatabase.h"
#include "platform/outputfile.h"
#include "platform/spreadsheeterror.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/grid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qalvor {
namespace {

namespace si = students::studentimport;

// Widths of the import grid's columns in pixels: class, number, name, phone, serial.
const QList<int> kColumnWidths{107, 107, 267, 107, 107};
const QColor kRed(255, 0, 0);

QLabel *label(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    QFont font = l->font();
    font.setPointSize(12);
    font.setBold(true);
    l->setFont(font);
    return l;
}

// Each enumerator has its case and there is no default, so a compiler that checks switches can
// point out a new fault without a message. None gives an empty text, but check() returns before
// asking for it.
QString faultMessage(si::CheckFault fault)
{
    switch (fault) {
    case si::CheckFault::InvalidText:
        return classes::texts::kInvalidCells;
    case si::CheckFault::UnknownClass:
        return classes::texts::kUnknownClasses;
    case si::CheckFault::StoredSerial:
        return classes::texts::kStoredSerial;
    case si::CheckFault::StoredStudent:
        return classes::texts::kStoredStudents;
    case si::CheckFault::DuplicateSerial:
        return classes::texts::kDuplicateSerials;
    case si::CheckFault::NotANumber:
        return classes::texts::kBadNumbers;
    case si::CheckFault::NoData:
        return classes::texts::kNoData;
    case si::CheckFault::None:
        break;
    }
    return {};
}

} // namespace

ImportTab::ImportTab(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_open(namedButton(classes::texts::kOpenSheet, QStringLiteral("Command10"), this))
    , m_show(namedButton(classes::texts::kShowSheet, QStringLiteral("Command9"), this))
    , m_check(namedButton(classes::texts::kCheckSheet, QStringLiteral("Command11"), this))
    , m_save(namedButton(classes::texts::kSave, QStringLiteral("Command12"), this))
    , m_startAgain(namedButton(classes::texts::kStartAgain, QStringLiteral("Command13"), this))
    , m_total(label(QStringLiteral("Label21"), QStringLiteral("0"), this))
    , m_grid(new QTableWidget(this))
    , m_classes(new QTableWidget(this))
{
    setObjectName(QStringLiteral("Picture10"));
    m_grid->setObjectName(QStringLiteral("grd7"));
    m_classes->setObjectName(QStringLiteral("grd6"));
    QFont buttonFont = font();
    buttonFont.setPointSizeF(11.25);
    buttonFont.setBold(true);
    for (QPushButton *b : {m_open, m_show, m_check, m_save, m_startAgain})
        b->setFont(buttonFont);

    // As designed: an empty header and one empty row of three columns.
    grid::prepare(m_grid, {QString(), QString(), QString()}, {});
    m_grid->setRowCount(1);
    grid::prepare(m_classes, {classes::texts::kClassesHeader}, {});
    m_classes->horizontalHeader()->setStretchLastSection(true);

    // Right to left: the class list at the right, then the buttons from Open to Start again.
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {m_open, m_show, m_check, m_save, m_startAgain})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto *totals = new QHBoxLayout;
    totals->addStretch(1);
    totals->addWidget(label(QStringLiteral("Label20"), classes::texts::kStudentTotal, this));
    totals->addWidget(m_total);
    totals->addStretch(1);
    auto *work = new QVBoxLayout;
    work->addLayout(buttons);
    work->addLayout(totals);
    work->addWidget(m_grid, 1);
    auto *classList = new QVBoxLayout;
    classList->addWidget(label(QStringLiteral("Label19"), classes::texts::kExistingClasses, this));
    classList->addWidget(m_classes, 1);
    auto *layout = new QHBoxLayout(this);
    // The stretch factors act as a ratio: of 1000 pixels the class list gets about 233 and the
    // work area 767, spacing aside.
    layout->addLayout(classList, 3255);
    layout->addLayout(work, 10695);
    setTabOrderChain({m_classes, m_open, m_show, m_check, m_save, m_startAgain, m_grid});

    connect(m_open, &QPushButton::clicked, this, &ImportTab::openSheet);
    connect(m_show, &QPushButton::clicked, this, &ImportTab::showSheet);
    connect(m_check, &QPushButton::clicked, this, &ImportTab::check);
    connect(m_save, &QPushButton::clicked, this, &ImportTab::save);
    connect(m_startAgain, &QPushButton::clicked, this, &ImportTab::startAgain);
    // Only Open and Start again can be pressed at first; openSheet() enables Show, showSheet()
    // enables Check, and a check without faults enables Save.
    m_show->setEnabled(false);
    m_check->setEnabled(false);
    m_save->setEnabled(false);
}

// Emptying the table first keeps a shorter list from leaving old names behind, which
// listedClasses() would hand to the check.
void ImportTab::showClassList(const QStringList &classNames)
{
    m_classes->setRowCount(0);
    for (int row = 0; row < classNames.size(); ++row) {
        grid::setText(m_classes, row, 0, classNames.at(row));
        m_classes->item(row, 0)->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
}

// The last check was made against the earlier class list, so Save closes here and opens again only
// when check() finds no fault.
void ImportTab::requireNewCheck()
{
    m_check->setEnabled(true);
    m_save->setEnabled(false);
}

// After success Open stays disabled until startAgain(), so the workbook is not prepared a second
// time while the office works in it.
void ImportTab::openSheet()
{
    m_open->setEnabled(false);
    const QString path = m_context.path(si::kWorkbookFile);
    // Only Refused stops here and makes Open usable for another try; the other outcomes go on to
    // open the file.
    if (si::prepareImportWorkbook(path) == si::PrepareOutcome::Refused) {
        m_context.prompter().message(outputfile::closeSpreadsheetMessage(), Prompter::Icon::Warning);
        m_open->setEnabled(true);
        return;
    }
    m_context.openInDesktop(path);
    m_show->setEnabled(true);
}

// The grid and the total are cleared before the read, so an unreadable workbook leaves no rows of
// an earlier one on view.
void ImportTab::showSheet()
{
    fillGrid(QStringList(si::ColumnCount), {});
    m_total->setText(QStringLiteral("0"));
    const QString path = m_context.path(si::kWorkbookFile);
    si::ImportSheet sheet;
    try {
        sheet = si::readImportSheet(path);
    } catch (const SpreadsheetError &error) {
        // Show stays enabled: the office can save the workbook properly and show it again.
        qWarning("student import: %s", error.what());
        m_context.prompter().error(classes::texts::sheetUnreadable(si::kWorkbookFile));
        return;
    }
    m_show->setEnabled(false);
    m_grid->setUpdatesEnabled(false);
    fillGrid(sheet.headings, sheet.rows);
    m_grid->setUpdatesEnabled(true);
    m_total->setText(QString::number(sheet.rows.size()));
    m_check->setEnabled(true);
}

// Works on the texts in the grid, not on the file: later edits in the workbook count only once it
// is shown again. The rows checkImport() returns replace the grid's, and those are what save()
// stores.
void ImportTab::check()
{
    m_check->setEnabled(false);
    si::CheckResult result;
    try {
        result = si::checkImport(m_context.year(), gridRows(), listedClasses());
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), classes::texts::kReadFailed, error);
        m_check->setEnabled(true);
        return;
    }
    // Every check starts from unmarked cells, so only the faults it found show red.
    QStringList shownHeadings = headings();
    // The list has one text per existing column, three in the tab's first state; resize() pads it
    // with empty strings to the columns that fillGrid() writes.
    shownHeadings.resize(si::ColumnCount);
    m_grid->setUpdatesEnabled(false);
    // Filling comes before marking: the positions in redCells belong to result.rows, which the
    // grid holds only after this call.
    fillGrid(shownHeadings, result.rows);
    for (const auto &[row, column] : std::as_const(result.redCells))
        grid::setBackground(m_grid, row, column, kRed);
    m_grid->setUpdatesEnabled(true);
    if (result.fault == si::CheckFault::None) {
        m_save->setEnabled(true);
        return;
    }
    // The result carries a single fault, so one message appears however many cells are red.
    m_context.prompter().message(faultMessage(result.fault), result.fault == si::CheckFault::NoData
                                                                 ? Prompter::Icon::Error
                                                                 : Prompter::Icon::Warning);
    m_check->setEnabled(true);
}

// When writing fails, the grid and Save stay as they are for another try. After success
// startAgain() empties the grid and disables Save, so a second press cannot store the same rows
// twice.
void ImportTab::save()
{
    try {
        si::saveImportedStudents(m_context.year(), gridRows(), m_context.today());
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), classes::texts::kWriteFailed, error);
        return;
    }
    m_context.prompter().information(classes::texts::kSavedData);
    startAgain();
}

// Sets every button explicitly, since it can be called from any step. The class list stays, as it
// does not come from the workbook.
void ImportTab::startAgain()
{
    m_open->setEnabled(true);
    m_show->setEnabled(false);
    m_check->setEnabled(false);
    m_save->setEnabled(false);
    m_total->setText(QStringLiteral("0"));
    grid::prepare(m_grid, {QString(), QString(), QString()}, {});
}

// Rows become cells through cells(), and gridRows() turns them back with fromCells(); the two must
// agree on the column order.
void ImportTab::fillGrid(const QStringList &headings, const QList<si::ImportRow> &rows)
{
    grid::prepare(m_grid, headings, kColumnWidths);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    for (int row = 0; row < rows.size(); ++row) {
        const QStringList cells = rows.at(row).cells();
        for (int column = 0; column < si::ColumnCount; ++column) {
            grid::setText(m_grid, row, column, cells.at(column));
            m_grid->item(row, column)->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        }
    }
}

// A column without a header item gives an empty text and is not skipped, so positions in the list
// remain column numbers.
QStringList ImportTab::headings() const
{
    QStringList texts;
    for (int column = 0; column < m_grid->columnCount(); ++column) {
        const QTableWidgetItem *header = m_grid->horizontalHeaderItem(column);
        texts << (header ? header->text() : QString());
    }
    return texts;
}

// Nothing is filtered here: a blank row goes to the check like the others.
QList<si::ImportRow> ImportTab::gridRows() const
{
    QList<si::ImportRow> rows;
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < si::ColumnCount; ++column)
            cells << grid::text(m_grid, row, column);
        rows << si::ImportRow::fromCells(cells);
    }
    return rows;
}

QStringList ImportTab::listedClasses() const
{
    QStringList names;
    for (int row = 0; row < m_classes->rowCount(); ++row)
        names << grid::text(m_classes, row, 0);
    return names;
}

} // namespace qalvor
