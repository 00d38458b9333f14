#include "accounting/detailrowsmodel.h"

#include "accounting/statementrowsmodel.h"

namespace qalvor::accounting {

DetailRowsModel::DetailRowsModel(Read read, QStringList headers, QObject *parent)
    : QAbstractTableModel(parent)
    , m_headers(std::move(headers))
    , m_rows(std::move(read), [](const DetailRow &row) { return row.key; },
             [this](const QString &detail) { emit readFailed(detail); })
{
}

void DetailRowsModel::setKeys(QList<qint64> keys)
{
    beginResetModel();
    m_rows.setKeys(std::move(keys));
    endResetModel();
}

QString DetailRowsModel::text(int row, int column) const
{
    const std::optional<DetailRow> found = m_rows.rowAt(row);
    return found ? found->cells.value(column) : QString();
}

int DetailRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.keys().size());
}

int DetailRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant DetailRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::TextAlignmentRole))
        return QVariant();
    return statementCell(role == Qt::DisplayRole ? text(index.row(), index.column()) : QString(), role);
}

QVariant DetailRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return statementHeader(m_headers, section, orientation, role);
}

} // namespace qalvor::accounting
