/*
 * Feeds the expense history grid straight from a list of expense lines, building cell texts when
 * the view asks for them. Changes go through setLines() and removeLine(), which tell the view
 * about them; the Column enum fixes what each column shows.
 */
#include "expenses/widgets/expenselinesmodel.h"

#include "core/displaytext.h"
#include "expenses/expensetexts.h"

namespace qalvor::expenses {

void ExpenseLinesModel::setLines(QList<ExpenseLine> lines)
{
    // The list is swapped between begin and end so that the view drops its old indexes and reads
    // the new row count.
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

void ExpenseLinesModel::removeLine(int row)
{
    // A row outside the list is ignored, since beginRemoveRows() must not announce rows that do
    // not exist.
    if (row < 0 || row >= m_lines.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_lines.removeAt(row);
    endRemoveRows();
}

int ExpenseLinesModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children in a table, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_lines.size());
}

int ExpenseLinesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ExpenseLinesModel::data(const QModelIndex &index, int role) const
{
    // Roles other than the displayed text get an empty variant, which leaves font, colour and
    // alignment to the view.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_lines.size())
        return QVariant();
    const ExpenseLine &line = m_lines.at(index.row());
    switch (index.column()) {
    case Aut:
        return QString::number(line.aut);
    case Statement:
        return line.dec;
    case Amount:
        return line.mon;
    case Account:
        return line.com;
    case Date:
        return shownDay(line.dat);
    case Time:
        return line.heu;
    case Delete:
        return texts::kDeleteCell;
    default:
        return QVariant();
    }
}

QVariant ExpenseLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The order must follow the Column enum. The hidden key column and the delete column have
    // empty headers.
    const QString headers[ColumnCount] = {QString(), texts::kStatement, texts::kSpentAmount, texts::kOperationAccount,
                                          texts::kDate, texts::kTime, QString()};
    return section >= 0 && section < ColumnCount ? QVariant(headers[section]) : QVariant();
}

} // namespace qalvor::expenses
