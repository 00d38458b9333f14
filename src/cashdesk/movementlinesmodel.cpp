#include "cashdesk/movementlinesmodel.h"

#include "cashdesk/cashtexts.h"
#include "core/database.h"

namespace qalvor::cashdesk {

using namespace qalvor::ledger;
namespace {

// Rows read together: a few screens, so that scrolling reads now and then.
constexpr int kBlockRows = 200;
// Blocks kept; a grid shows one or two at a time.
constexpr qsizetype kBlocksKept = 8;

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
        return line.dat;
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

MovementLinesModel::MovementLinesModel(Source source, QObject *parent)
    : QAbstractTableModel(parent)
    , m_source(std::move(source))
{
}

void MovementLinesModel::setLines(QList<qint64> auns)
{
    beginResetModel();
    m_lines = std::move(auns);
    m_blocks.clear();
    m_failureTold = false;
    endResetModel();
}

const MovementLinesModel::Block &MovementLinesModel::blockOf(int row) const
{
    const int block = row / kBlockRows;
    if (const auto found = m_blocks.constFind(block); found != m_blocks.cend())
        return *found;
    if (m_blocks.size() >= kBlocksKept)
        m_blocks.clear();
    const QList<qint64> auns = m_lines.mid(qsizetype(block) * kBlockRows, kBlockRows);
    Block rows(auns.size());
    try {
        // The lines come back in aun order, as the listing holds them; gone lines leave their rows empty.
        const QList<MovementLine> stored = movementLinesByAun(m_source(), auns);
        qsizetype next = 0;
        for (const MovementLine &line : stored) {
            while (next < auns.size() && auns.at(next) < line.aun)
                ++next;
            if (next < auns.size() && auns.at(next) == line.aun)
                rows[next++] = line;
        }
    } catch (const DatabaseError &error) {
        if (!m_failureTold) {
            m_failureTold = true;
            emit const_cast<MovementLinesModel *>(this)->readFailed(error.text());
        }
    }
    return *m_blocks.insert(block, rows);
}

std::optional<MovementLine> MovementLinesModel::lineAt(int row) const
{
    if (row < 0 || row >= m_lines.size())
        return std::nullopt;
    return blockOf(row).at(row % kBlockRows);
}

QString MovementLinesModel::text(int row, int column) const
{
    const std::optional<MovementLine> line = lineAt(row);
    return line ? cellOf(*line, column) : QString();
}

int MovementLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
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
    const QString headers[ColumnCount] = {QString(), kColStatement, kColAmount, kColCode,     kColName,
                                          kColState, kColDate,      kColTime,   kColOperator, QString()};
    return section >= 0 && section < ColumnCount ? QVariant(headers[section]) : QVariant();
}

} // namespace qalvor::cashdesk
