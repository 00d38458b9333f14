/*
 * Feeds the movement grid from a list of aun keys, turning a row number into a stored line when a
 * cell is asked for. The view calls data, which goes through text and lineAt to the keyed blocks,
 * and cellOf then picks the member for the column. A row without a line gives empty cells, while
 * the row count still follows the keys.
 */
#include "cashdesk/movementlinesmodel.h"

#include "cashdesk/cashtexts.h"
#include "core/displaytext.h"
#include "core/yeardatabase.h"

namespace qalvor::cashdesk {

using namespace qalvor::ledger;
namespace {

QString cellOf(const MovementLine &line, int column)
{
    switch (column) {
    case MovementLinesModel::Aut:
        return QString::number(line.aut);
    case MovementLinesModel::Statement:
        return line.mem;
    case MovementLinesModel::Amount:
        return line.mon;
    case MovementLinesModel::Code:
        return line.cod;
    case MovementLinesModel::Name:
        return line.dec;
    case MovementLinesModel::State:
        return line.cas;
    case MovementLinesModel::Date:
        return shownDay(line.dat);
    case MovementLinesModel::Time:
        return line.heu;
    case MovementLinesModel::Operator:
        return line.ger;
    case MovementLinesModel::Delete:
        return texts::kDeleteCell;
    default:
        return QString();
    }
}

} // namespace

// The three functions read a block of lines, give a line's key and pass on a read failure. The key
// is needed because movementLinesByAun answers in table order and leaves out deleted lines, so a
// position in its answer does not tell the row. The year is captured by reference and must outlive
// the model.
MovementLinesModel::MovementLinesModel(YearDatabase &year, QObject *parent)
    : QAbstractTableModel(parent)
    , m_lines([&year](const QList<qint64> &auns) { return movementLinesByAun(year.cont1(), auns); },
              [](const MovementLine &line) { return line.aun; }, [this](const QString &detail) { emit readFailed(detail); })
{
}

void MovementLinesModel::setLines(QList<qint64> auns)
{
    // The keys change between begin and end, so that attached views drop their old row numbers
    // before asking for the new ones.
    beginResetModel();
    m_lines.setKeys(std::move(auns));
    endResetModel();
}

std::optional<MovementLine> MovementLinesModel::lineAt(int row) const
{
    return m_lines.rowAt(row);
}

QString MovementLinesModel::text(int row, int column) const
{
    const std::optional<MovementLine> line = lineAt(row);
    return line ? cellOf(*line, column) : QString();
}

int MovementLinesModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_lines.keys().size());
}

int MovementLinesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant MovementLinesModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return QVariant();
    return text(index.row(), index.column());
}

QVariant MovementLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    using namespace texts;
    // The order must follow the Column enum, as the section indexes it directly: section 6 is Date
    // and gives kColDate. Aut and Delete have empty headings.
    const QString headers[ColumnCount] = {QString(), kColStatement, kColAmount, kColCode,     kColName,
                                          kColState, kColDate,      kColTime,   kColOperator, QString()};
    return section >= 0 && section < ColumnCount ? QVariant(headers[section]) : QVariant();
}

} // namespace qalvor::cashdesk
