#pragma once

#include <QList>
#include <QStringList>

class QLineEdit;
class QTableWidget;
class QWidget;

// Small pieces the fee tab's panels share.
namespace qalvor::fees {

// A named, empty list grid.
QTableWidget *namedGrid(const QString &objectName, QWidget *parent);
// Makes the grid hold exactly these rows of cells.
void setRows(QTableWidget *grid, const QList<QStringList> &rows);
// A named one-line box for an amount: digits with at most one "." and two decimals, typed or pasted.
QLineEdit *amountBox(const QString &objectName, QWidget *parent);

} // namespace qalvor::fees
