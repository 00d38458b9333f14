#include "widgetdriver.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

namespace qalvor::test {

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        const int key = c.unicode() < 128 ? c.toUpper().unicode() : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &release);
    }
}

QStringList gridRows(const QTableView *grid, int firstColumn)
{
    const QAbstractItemModel *model = grid->model();
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = firstColumn; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
        out << cells.join(u'|');
    }
    return out;
}

void clickGridCell(QTableView *grid, int row, int column)
{
    const QModelIndex index = grid->model()->index(row, column);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

bool everyColumnInView(const QTableView *grid)
{
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    if (grid->horizontalScrollBar()->maximum() > 0)
        return false;
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
        if (grid->isColumnHidden(column))
            continue;
        const int left = grid->columnViewportPosition(column);
        if (left < 0 || left + grid->columnWidth(column) > grid->viewport()->width())
            return false;
    }
    return true;
}

} // namespace qalvor::test
