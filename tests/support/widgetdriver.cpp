#include "widgetdriver.h"

#include <QTableView>
#include <QTest>

namespace qalvor::test {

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

} // namespace qalvor::test
