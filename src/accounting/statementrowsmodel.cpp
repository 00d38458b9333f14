#include "accounting/statementrowsmodel.h"

namespace qalvor::accounting {

StatementRowsModel::StatementRowsModel(QStringList headers, QObject *parent)
    : QAbstractTableModel(parent)
    , m_headers(std::move(headers))
{
}

void StatementRowsModel::setRows(QList<QStringList> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int StatementRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int StatementRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant StatementRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_rows.at(index.row()).value(index.column());
    // Cells align left as drawn, as in the statements' other grids.
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    return QVariant();
}

QVariant StatementRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    return m_headers.value(section);
}

} // namespace qalvor::accounting
