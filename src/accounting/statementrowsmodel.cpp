/*
 * Serves a table view from rows of finished texts, which setRows replaces as a whole. The answers
 * for cells and headers are free functions, so that another model can give the same ones.
 */
#include "accounting/statementrowsmodel.h"

namespace qalvor::accounting {

QVariant statementCell(const QString &text, int role)
{
    if (role == Qt::DisplayRole)
        return text;
    // AlignAbsolute keeps the text on the left in a right-to-left layout, where AlignLeft alone is
    // mirrored.
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    return QVariant();
}

QVariant statementHeader(const QStringList &headers, int section, Qt::Orientation orientation, int role)
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    return headers.value(section);
}

StatementRowsModel::StatementRowsModel(QStringList headers, QObject *parent)
    : QAbstractTableModel(parent)
    , m_headers(std::move(headers))
{
}

void StatementRowsModel::setRows(QList<QStringList> rows)
{
    // The rows must change between these two calls, since views drop their old indexes on a reset.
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
    // value() gives an empty text when a row is shorter than the headers.
    return statementCell(m_rows.at(index.row()).value(index.column()), role);
}

QVariant StatementRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return statementHeader(m_headers, section, orientation, role);
}

} // namespace qalvor::accounting
