#pragma once

#include <QList>
#include <QStringList>

class QTableWidget;
class QWidget;

// Small pieces the fee tab's panels share.
namespace qalvor::fees {

// A named, empty list grid.
QTableWidget *namedGrid(const QString &objectName, QWidget *parent);
// Makes the grid hold exactly these rows of cells.
void setRows(QTableWidget *grid, const QList<QStringList> &rows);

} // namespace qalvor::fees
