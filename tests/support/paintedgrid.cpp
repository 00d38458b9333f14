#include "support/paintedgrid.h"

#include "support/paintedruns.h"
#include "support/widgetdriver.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMap>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <functional>

namespace qalvor::test {
namespace {

// What a reader sees of the runs, blanks aside: each line from left to right, the lines from the top.
QString seen(const QList<PaintedRun> &runs)
{
    QString text = linesSeen(runs).join(QString());
    text.removeIf([](QChar ch) { return ch.isSpace(); });
    return text;
}

// What the text looks like painted whole on one line, in the grid's font and direction.
QString seenWhole(const QString &text, const QWidget *grid)
{
    const QRect room(0, 0, 1 << 14, 100);
    return seen(paintedRuns(room.size(), [&](QPainter &painter) {
        painter.setLayoutDirection(grid->layoutDirection());
        painter.setFont(grid->font());
        painter.drawText(room, Qt::AlignVCenter | Qt::AlignTrailing, text);
    }));
}

QString fault(const QString &where, const QString &painted, const QString &shown)
{
    return QStringLiteral("%1: painted «%2» for «%3»").arg(where, painted, shown);
}

void compareHeaders(const QTableView *grid, QStringList &faults)
{
    const QHeaderView *header = grid->horizontalHeader();
    if (header->isHidden())
        return;
    QMap<int, QList<PaintedRun>> bySection;
    for (const PaintedRun &run : paintedRuns(header->viewport()))
        bySection[header->logicalIndexAt(int(run.at.x()) + 1)] << run;
    for (int column = 0; column < header->count(); ++column) {
        const int left = header->sectionViewportPosition(column);
        if (header->isSectionHidden(column) || left >= header->viewport()->width() || left + header->sectionSize(column) <= 0)
            continue;
        const QString shown = grid->model()->headerData(column, Qt::Horizontal).toString();
        const QString painted = seen(bySection.value(column));
        if (painted != seenWhole(shown, header))
            faults << fault(QStringLiteral("header,%1").arg(column), painted, shown);
    }
}

// Whether the user can scroll the grid sideways: a bar that is never shown scrolls nothing.
bool scrollsSideways(const QTableView *grid)
{
    return grid->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && grid->horizontalScrollBar()->maximum() > 0;
}

// A cell the grid's side cuts where no scrolling brings the rest of it into view, or in a grid too low to
// show a row whole (a row behind the sideways scroll bar).
bool cutByTheEdge(const QTableView *grid, const QModelIndex &cell)
{
    const QRect shown = grid->visualRect(cell);
    const QRect room = grid->viewport()->rect();
    const bool sideways = shown.left() < room.left() || shown.right() > room.right();
    return (sideways && !scrollsSideways(grid)) || shown.height() > room.height();
}

void compareCells(const QTableView *grid, QStringList &faults)
{
    QWidget *viewport = grid->viewport();
    QMap<QPair<int, int>, QList<PaintedRun>> byCell;
    for (const PaintedRun &run : paintedRuns(viewport)) {
        const QModelIndex cell = grid->indexAt(QPoint(int(run.at.x()) + 1, int(run.at.y()) - 1));
        byCell[{cell.row(), cell.column()}] << run;
    }
    const QAbstractItemModel *model = grid->model();
    const int last = grid->rowAt(viewport->height() - 1);
    for (int row = std::max(0, grid->rowAt(0)); row <= (last < 0 ? model->rowCount() - 1 : last); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex cell = model->index(row, column);
            if (grid->isColumnHidden(column) || !grid->visualRect(cell).intersects(viewport->rect()))
                continue;
            const QString shown = cell.data().toString();
            // The delegate may paint the text with marks that keep its numbers the right way round.
            const auto *delegate = qobject_cast<const QStyledItemDelegate *>(grid->itemDelegateForIndex(cell));
            const QString painted = seen(byCell.value({row, column}));
            if (painted != seenWhole(delegate ? delegate->displayText(cell.data(), grid->locale()) : shown, grid))
                faults << fault(QStringLiteral("%1,%2").arg(row).arg(column), painted, shown);
            else if (cutByTheEdge(grid, cell))
                faults << QStringLiteral("%1,%2: «%3» cut by the grid's edge").arg(row).arg(column).arg(shown);
        }
    }
}

// Runs `read` with each of the bar's pages in view, from the first to the last; once where the bar
// scrolls nothing.
void eachPage(QScrollBar *bar, const std::function<bool()> &scrolls, const std::function<void()> &read)
{
    for (int value = bar->minimum();; value = std::min(value + std::max(1, bar->pageStep()), bar->maximum())) {
        if (scrolls())
            bar->setValue(value);
        // The grid fits its columns to the rows in view once the events of the scrolling have been handled.
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
        read();
        if (!scrolls() || value >= bar->maximum())
            return;
    }
}

} // namespace

QStringList cutInPainting(const QTableView *grid)
{
    QScrollBar *down = grid->verticalScrollBar();
    QScrollBar *across = grid->horizontalScrollBar();
    const int top = down->value();
    const int side = across->value();
    QStringList faults;
    // Rows may be scrolled by a companion view whose bar is never shown.
    eachPage(down, [down] { return down->maximum() > 0; }, [&] {
        eachPage(across, [grid] { return scrollsSideways(grid); }, [&] {
            compareHeaders(grid, faults);
            compareCells(grid, faults);
        });
    });
    down->setValue(top);
    across->setValue(side);
    faults.removeDuplicates();
    return faults;
}

} // namespace qalvor::test
