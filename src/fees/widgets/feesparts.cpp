/*
 * Makes the fee grids and fills them cell by cell.
 */
#include "fees/widgets/feesparts.h"

#include "platform/widgets/grid.h"

#include <QTableWidget>

namespace qalvor::fees {

QTableWidget *namedGrid(const QString &objectName, QWidget *parent)
{
    auto *grid = new QTableWidget(parent);
    grid->setObjectName(objectName);
    return grid;
}

void setRows(QTableWidget *grid, const QList<QStringList> &rows)
{
    // Set first: a QTableWidget takes items only in rows it has, and a smaller count drops the old
    // surplus.
    grid->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; column < rows[row].size(); ++column)
            grid::setText(grid, row, column, rows[row][column]);
}

} // namespace qalvor::fees
