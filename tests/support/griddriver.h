#pragma once

#include <QStringList>

class QTableWidget;

// Reading and clicking list grids as a user would.
namespace qalvor::test {

// Each row's cells from `firstColumn` on, joined with "|" (a missing cell reads as empty).
QStringList gridRows(const QTableWidget *grid, int firstColumn = 0);
// A left click in the middle of a cell, scrolled into view first.
void clickGridCell(QTableWidget *grid, int row, int column);

} // namespace qalvor::test
