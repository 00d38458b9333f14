/*
 * Shows and edits a weekly timetable in one table widget whose header names the classes and whose
 * first two columns hold the day and slot labels. A second view shares the widget's model and
 * selection, and each view hides the columns that the other shows. The table items are the working
 * copy: rebuild() fills them from storage, a click changes one text, and saving and exporting read
 * the texts back. Those readers expect an item in every cell, which layOut() creates for the label
 * columns and addClassColumn() for the class columns.
 */
#include "classes/widgets/timetabletab.h"

#include "classes/classestexts.h"
#include "classes/timetable.h"
#include "classes/timetablesheet.h"
#include "classes/timetablestorage.h"
#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/prompter.h"
#include "core/yeardatabase.h"
#include "platform/outputfile.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/grid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace qalvor {
namespace {

namespace tt = classes::timetable;

// Least width of a class column in pixels, wider where its class's name or an entry needs it; the day
// and slot columns fit their labels.
constexpr int kClassWidth = 96;
// Pixels added once to a measured text width, so it covers both sides of the cell together.
constexpr int kCellMargin = 16;

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);

const QString kGridStyle = QStringLiteral(
    "QTableView { background-color: black; gridline-color: rgb(192, 192, 192); }"
    "QHeaderView::section { background-color: black; color: white; border: 1px solid rgb(192, 192, 192); }");

// Grid row r (1 to 28) is table row r - 1: row 0, the class names, is the horizontal header.
int tableRow(int row)
{
    return row - 1;
}

// Leaves out the editable flag, so a text changes only through code. The item has no owner until
// the caller puts it into the table, which then deletes it.
QTableWidgetItem *cellItem(const QString &text, const QColor &background, const QColor &foreground)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(Qt::AlignCenter);
    // A cell narrower than its text shows it whole on hover.
    item->setToolTip(text);
    item->setBackground(background);
    item->setForeground(foreground);
    return item;
}

// The tooltip is a second copy of the text, so the two must change together.
void setCellText(QTableWidgetItem *item, const QString &text)
{
    item->setText(text);
    item->setToolTip(text);
}

void setUpView(QTableView *view, int rowHeight, int headerHeight)
{
    view->setStyleSheet(kGridStyle);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // The two views pass raw scroll bar values to each other, so both must count in the same unit,
    // here pixels.
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // A click never scrolls the grid sideways.
    view->setAutoScroll(false);
    // With a bar under only one view, the viewports would differ in height and the last rows would
    // not line up when scrolled to the end.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->verticalHeader()->setVisible(false);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(rowHeight);
    view->horizontalHeader()->setFixedHeight(headerHeight);
    // Lifts the style's least section width, which could otherwise make a column wider than the
    // width set for it.
    view->horizontalHeader()->setMinimumSectionSize(0);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setHighlightSections(false);
}

} // namespace

TimetableTab::TimetableTab(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_grid(new QTableWidget(this))
    , m_labels(new QTableView(this))
    , m_save(new QPushButton(classes::texts::kSave, this))
    , m_export(new QPushButton(classes::texts::kExportTimetable, this))
{
    setObjectName(QStringLiteral("Picture11"));
    m_save->setObjectName(QStringLiteral("Command16"));
    m_export->setObjectName(QStringLiteral("Command15"));
    m_grid->setObjectName(QStringLiteral("grd8"));
    m_labels->setObjectName(QStringLiteral("grd8Labels"));

    QFont gridFont = font();
    gridFont.setPointSize(12);
    gridFont.setBold(true);
    m_grid->setFont(gridFont);
    m_labels->setFont(gridFont);
    const QFontMetrics metrics(gridFont);
    const int rowHeight = metrics.height() + 2;
    // The label columns take the width of their longest text over all rows. This must come before
    // layOut(), which applies both widths.
    for (int row = 1; row <= tt::kRows; ++row) {
        m_dayWidth = std::max(m_dayWidth, metrics.horizontalAdvance(tt::dayText(row)) + kCellMargin);
        m_slotWidth = std::max(m_slotWidth, metrics.horizontalAdvance(tt::slotText(row)) + kCellMargin);
    }
    for (QTableView *view : {static_cast<QTableView *>(m_grid), m_labels})
        setUpView(view, rowHeight, rowHeight + 4);

    // The companion shows the grid's own cells, so both always agree.
    m_labels->setModel(m_grid->model());
    // Must follow setModel(), which gives the view a fresh selection model of its own; sharing the
    // grid's makes a selected cell the same one in both views.
    m_labels->setSelectionModel(m_grid->selectionModel());
    m_labels->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The link runs both ways, so either view can lead. It does not loop, because a scroll bar
    // signals only when its value really changes.
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, m_labels->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(m_labels->verticalScrollBar(), &QScrollBar::valueChanged, m_grid->verticalScrollBar(),
            &QScrollBar::setValue);

    // Right to left: "سحب الجدول" at the right end, "حفظ البيانات" at the left end.
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_export);
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    auto *grids = new QHBoxLayout;
    grids->setSpacing(0);
    grids->addWidget(m_labels);
    grids->addWidget(m_grid, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(grids, 1);
    // The labels are the grid's own first columns, held in place: one stop with the grid. The cells
    // come first, then their save.
    m_labels->setFocusPolicy(Qt::NoFocus);
    setTabOrderChain({m_grid, m_save, m_export});

    grid::onCellClick(m_grid, [this](int row, int column) { enterCell(row, column); });
    connect(m_save, &QPushButton::clicked, this, &TimetableTab::save);
    connect(m_export, &QPushButton::clicked, this, &TimetableTab::exportSheet);
    // Gives the tab its label columns at once, before rebuild() has been called with classes.
    layOut();
}

// Holds the companion at exactly its two columns plus the frame on both sides, so the first class
// column follows directly beside it.
void TimetableTab::showEvent(QShowEvent *event)
{
    // The frame is known once the skin has styled the view.
    m_labels->setFixedWidth(m_dayWidth + m_slotWidth + 2 * m_labels->frameWidth());
    QWidget::showEvent(event);
}

// The order matters: classes go in from left to right because each column copies its colours from
// the one before, showStored() needs the header names and the items in place, and the widths
// depend on the texts. With three classes the table gets 2 + 3 = 5 columns, and k = 1 to 3 fill
// columns 2 to 4.
void TimetableTab::rebuild(const QStringList &classNames)
{
    m_grid->setUpdatesEnabled(false);
    layOut();
    m_grid->setColumnCount(tt::kLabelColumns + int(classNames.size()));
    for (int k = 1; k <= classNames.size(); ++k)
        addClassColumn(k, classNames.at(k - 1));
    showStored();
    for (int column = tt::kLabelColumns; column < m_grid->columnCount(); ++column)
        fitClassColumn(column);
    // Adding columns makes them visible in the companion too, so the split between the views is
    // set again.
    keepLabelColumnsInPlace();
    m_grid->setUpdatesEnabled(true);
}

void TimetableTab::layOut()
{
    // clear() deletes items and headers but keeps the table's size, so the counts are set too; the
    // smaller column count removes the classes of an earlier layout.
    m_grid->clear();
    m_grid->setColumnCount(tt::kLabelColumns);
    m_grid->setRowCount(tt::kRows);
    m_grid->setHorizontalHeaderLabels({QString(), QString()});
    // Column widths belong to each view and not to the shared model, so both views are set.
    for (QTableView *view : {static_cast<QTableView *>(m_grid), m_labels}) {
        view->setColumnWidth(0, m_dayWidth);
        view->setColumnWidth(1, m_slotWidth);
    }
    for (int row = 1; row <= tt::kRows; ++row) {
        m_grid->setItem(tableRow(row), 0, cellItem(tt::dayText(row), kBlack, kWhite));
        m_grid->setItem(tableRow(row), 1,
                        cellItem(tt::slotText(row), tt::slotColour(row), grid::readableOn(tt::slotColour(row))));
    }
    keepLabelColumnsInPlace();
}

void TimetableTab::addClassColumn(int position, const QString &name)
{
    // Positions count from 1 after two label columns: position 1 is column 2, position 3 is column
    // 4.
    const int column = position + 1;
    m_grid->setHorizontalHeaderItem(column, new QTableWidgetItem(name));
    // Each class column repeats the slot colours of the column before it.
    for (int row = 1; row <= tt::kRows; ++row) {
        // For the first class this reads the slot column itself, so layOut() must have filled it
        // already.
        const QBrush left = m_grid->item(tableRow(row), column - 1)->background();
        m_grid->setItem(tableRow(row), column, cellItem(QString(), left.color(), kBlack));
    }
}

// Storage is read before a cell is touched, so a failed read is reported and leaves the grid as it
// was.
void TimetableTab::showStored()
{
    QList<tt::ClassWeek> stored;
    try {
        stored = tt::storedWeeks(m_context.year());
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), classes::texts::kReadFailed, error);
        return;
    }
    const QList<QStringList> columns = tt::cellsOfColumns(classNames(), stored);
    // Each list lands on the class column of the same index, so there may be no more lists than
    // classes. Where a list is shorter than the grid, value() yields an empty text and the cell is
    // blanked.
    for (int k = 0; k < columns.size(); ++k)
        for (int row = 1; row <= tt::kRows; ++row)
            setCellText(m_grid->item(tableRow(row), tt::kLabelColumns + k), columns.at(k).value(row - 1));
}

// Measures the whole column anew, so it can shrink as well as grow. If the header needs no more, a
// widest text of 70 pixels needs 86 and the column stays at 96, while one of 100 pixels makes it
// 116.
void TimetableTab::fitClassColumn(int column)
{
    const QFontMetrics metrics(m_grid->font());
    int widest = std::max(kClassWidth, m_grid->horizontalHeader()->sectionSizeHint(column));
    for (int row = 0; row < m_grid->rowCount(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(m_grid->item(row, column)->text()) + kCellMargin);
    m_grid->setColumnWidth(column, widest);
}

void TimetableTab::enterCell(int tableRowIndex, int column)
{
    // Clicks arrive in table rows, counted from 0, while the range is checked in grid rows: table
    // row 27 is grid row 28, the last one.
    const int row = tableRowIndex + 1;
    if (column < tt::kLabelColumns || row < 1 || row > tt::kRows)
        return;
    const auto answer = m_context.prompter().input(classes::texts::kEnterSubjectTitle, classes::texts::kEnterSubject,
                                                   QString());
    // A cancelled box and an empty answer both keep the cell's present text.
    if (!answer || answer->isEmpty())
        return;
    // Only the grid changes here; storage follows with save().
    setCellText(m_grid->item(tableRowIndex, column), *answer);
    fitClassColumn(column);
}

void TimetableTab::save()
{
    // The button stays off until the message is closed, and comes back on after a database failure
    // too, since that is caught here.
    m_save->setEnabled(false);
    try {
        tt::saveTimetable(m_context.year(), weeks());
        m_context.prompter().information(classes::texts::kSavedData);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), classes::texts::kWriteFailed, error);
    }
    m_save->setEnabled(true);
}

// Exports what the grid shows, including entries not yet saved. The sheet is opened only once it
// has been written.
void TimetableTab::exportSheet()
{
    m_export->setEnabled(false);
    const QString path = m_context.path(tt::kSheetFile);
    switch (tt::exportTimetable(path, texts())) {
    case tt::ExportOutcome::Done:
        m_context.openInDesktop(path);
        break;
    case tt::ExportOutcome::Refused:
        m_context.prompter().message(outputfile::closeSpreadsheetMessage(), Prompter::Icon::Warning);
        break;
    case tt::ExportOutcome::NotWritten:
        m_context.prompter().error(outputfile::notWrittenMessage(path));
        break;
    }
    m_export->setEnabled(true);
}

// Hiding is a property of each view, so the shared model keeps all columns. Call this again
// whenever the number of columns changes.
void TimetableTab::keepLabelColumnsInPlace()
{
    for (int column = 0; column < m_grid->columnCount(); ++column) {
        const bool label = column < tt::kLabelColumns;
        m_grid->setColumnHidden(column, label);
        m_labels->setColumnHidden(column, !label);
    }
}

QStringList TimetableTab::classNames() const
{
    QStringList names;
    for (int column = tt::kLabelColumns; column < m_grid->columnCount(); ++column) {
        const QTableWidgetItem *header = m_grid->horizontalHeaderItem(column);
        // A column without a header item still adds an empty name, so name k keeps belonging to
        // class column k.
        names << (header ? header->text() : QString());
    }
    return names;
}

// Gives one week per class column, from left to right; empty cells are kept as empty texts, so
// cell index 0 is grid row 1 in each week.
QList<tt::ClassWeek> TimetableTab::weeks() const
{
    QList<tt::ClassWeek> out;
    const QStringList names = classNames();
    for (int k = 0; k < names.size(); ++k) {
        tt::ClassWeek week{names.at(k), {}};
        for (int row = 1; row <= tt::kRows; ++row)
            week.cells << m_grid->item(tableRow(row), tt::kLabelColumns + k)->text();
        out << week;
    }
    return out;
}

QList<QStringList> TimetableTab::texts() const
{
    // Two empty texts stand above the label columns, so the header row is as wide as the others:
    // three classes give rows of five texts.
    QList<QStringList> rows{QStringList{QString(), QString()} + classNames()};
    for (int row = 1; row <= tt::kRows; ++row) {
        QStringList cells;
        // Starts at column 0, as the hidden label columns still have their items in the model.
        for (int column = 0; column < m_grid->columnCount(); ++column)
            cells << m_grid->item(tableRow(row), column)->text();
        rows << cells;
    }
    return rows;
}

} // namespace qalvor
