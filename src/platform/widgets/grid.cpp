#include "platform/widgets/grid.h"

#include "core/displaytext.h"
#include "platform/widgets/columnfit.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace qalvor::grid {

namespace {

// Notes the double-click of the grid's viewport, so that the click its release makes is not taken.
class DoubleClickMark : public QObject {
public:
    using QObject::QObject;
    bool pending = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick)
            pending = true;
        else if (event->type() == QEvent::MouseButtonPress)
            pending = false;
        return QObject::eventFilter(watched, event);
    }
};

// A left click released over an empty grid or its header.
class EmptyClicks : public QObject {
public:
    EmptyClicks(QTableView *grid, std::function<void()> handler)
        : QObject(grid)
        , m_grid(grid)
        , m_handler(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
            && m_grid->model() && m_grid->model()->rowCount() == 0)
            m_handler();
        return QObject::eventFilter(watched, event);
    }

private:
    QTableView *m_grid;
    std::function<void()> m_handler;
};

// Paints a cell's numbers left to right in the right-to-left grid ("-1" must not read "1-", a year in
// words must not turn around); the cell's text stays as it was given.
class NumbersLeftToRight : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        return isolateNumbers(QStyledItemDelegate::displayText(value, locale));
    }
};

// Brings a row into view by scrolling up or down only.
void keepRowInView(QTableView *grid, int row)
{
    if (row < 0)
        return;
    const int top = grid->rowViewportPosition(row);
    const int bottom = top + grid->rowHeight(row);
    QScrollBar *bar = grid->verticalScrollBar();
    if (top < 0)
        bar->setValue(bar->value() + top);
    else if (bottom > grid->viewport()->height())
        bar->setValue(bar->value() + bottom - grid->viewport()->height());
}

void setUpOnce(QTableView *grid)
{
    static const char *const kReady = "qalvorGridReady";
    if (grid->property(kReady).toBool())
        return;
    grid->setProperty(kReady, true);
    grid->setItemDelegate(new NumbersLeftToRight(grid));
    grid->horizontalHeader()->setStretchLastSection(true);
    // The header's own minimum (about a hundred pixels with the Arabic font) would keep the last
    // column from giving way to the vertical scroll bar.
    grid->horizontalHeader()->setMinimumSectionSize(24);
    grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The view's own scrolling to a clicked cell moves sideways too, taking the names out of view.
    grid->setAutoScroll(false);
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [grid](const QModelIndex &current) { keepRowInView(grid, current.row()); });
}

void setColumns(QTableView *grid, const QList<int> &widths)
{
    grid->setProperty(kPreparedWidths, QVariant::fromValue(widths));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->setVisible(false);
    for (int c = 0; c < widths.size(); ++c) {
        grid->setColumnHidden(c, widths.at(c) == 0);
        if (widths.at(c) > 0)
            grid->setColumnWidth(c, widths.at(c));
    }
    keepFitted(grid);
}

} // namespace

void prepare(QTableWidget *grid, const QStringList &headers, const QList<int> &widths)
{
    setUpOnce(grid);
    grid->clear();
    grid->setRowCount(0);
    grid->setColumnCount(int(headers.size()));
    grid->setHorizontalHeaderLabels(headers);
    setColumns(grid, widths.mid(0, headers.size()));
}

void prepareView(QTableView *grid, const QList<int> &widths)
{
    setUpOnce(grid);
    // Every row of a large list is as tall as the first, so that the view never measures them all.
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setColumns(grid, widths);
}

void holdRows(QTableView *grid, int rows)
{
    const auto hold = [grid, rows] {
        const QHeaderView *header = grid->horizontalHeader();
        const QScrollBar *bar = grid->horizontalScrollBar();
        const int barHeight = bar->maximum() > 0 ? bar->sizeHint().height() : 0;
        grid->setFixedHeight(2 * grid->frameWidth() + (header->isHidden() ? 0 : header->sizeHint().height())
                             + rows * grid->verticalHeader()->defaultSectionSize() + barHeight);
    };
    hold();
    QObject::connect(grid->horizontalScrollBar(), &QScrollBar::rangeChanged, grid, hold);
    // Its rows are all in view: a bar shown for a moment while the sideways one comes would stay and
    // narrow the grid.
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void setText(QTableWidget *grid, int row, int column, const QString &text)
{
    if (row >= grid->rowCount())
        grid->setRowCount(row + 1);
    if (auto *item = grid->item(row, column)) {
        item->setText(text);
        return;
    }
    // Filled before the grid takes it, so that a new cell tells the view once, not once per field.
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    grid->setItem(row, column, item);
}

QString text(const QTableWidget *grid, int row, int column)
{
    const auto *item = grid->item(row, column);
    return item ? item->text() : QString();
}

void setBackground(QTableWidget *grid, int row, int column, const QColor &color)
{
    if (!grid->item(row, column))
        setText(grid, row, column, QString());
    grid->item(row, column)->setBackground(color);
}

QColor readableOn(const QColor &background)
{
    // Relative luminance with the sRGB weights; above the middle grey dark text reads better.
    const double luminance = 0.2126 * background.redF() + 0.7152 * background.greenF() + 0.0722 * background.blueF();
    return luminance > 0.4 ? QColor(Qt::black) : QColor(Qt::white);
}

void selectRow(QTableWidget *grid, int row)
{
    grid->setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

namespace {

// The handler, left out for the click that the release of a double-click makes.
std::function<void(int row, int column)> singleClicks(QTableView *grid, std::function<void(int row, int column)> handler)
{
    auto *mark = new DoubleClickMark(grid);
    grid->viewport()->installEventFilter(mark);
    return [mark, handler = std::move(handler)](int row, int column) {
        if (mark->pending) {
            mark->pending = false;
            return;
        }
        handler(row, column);
    };
}

} // namespace

void onCellClick(QTableWidget *grid, std::function<void(int row, int column)> handler)
{
    QObject::connect(grid, &QTableWidget::cellClicked, grid, singleClicks(grid, std::move(handler)));
}

void onEmptyClick(QTableView *grid, std::function<void()> handler)
{
    auto *clicks = new EmptyClicks(grid, std::move(handler));
    grid->viewport()->installEventFilter(clicks);
    grid->horizontalHeader()->viewport()->installEventFilter(clicks);
}

void onCellClick(QTableView *grid, std::function<void(int row, int column)> handler)
{
    QObject::connect(grid, &QTableView::clicked, grid,
                     [click = singleClicks(grid, std::move(handler))](const QModelIndex &index) {
                         click(index.row(), index.column());
                     });
}

} // namespace qalvor::grid
