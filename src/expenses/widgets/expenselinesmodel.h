#pragma once

#include "expenses/expensestorage.h"

#include <QAbstractTableModel>
#include <QList>

namespace qalvor::expenses {

// The expense history's grid: one row per expense listed, its key column hidden and its delete cell
// last. A year of expenses is shown without a widget item per cell.
class ExpenseLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Aut, Statement, Amount, Account, Date, Time, Delete, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setLines(QList<ExpenseLine> lines);
    void removeLine(int row);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<ExpenseLine> m_lines;
};

} // namespace qalvor::expenses
