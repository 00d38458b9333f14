#include "accounting/journallinesmodel.h"

#include "accounting/statementtexts.h"
#include "core/database.h"

namespace qalvor::accounting {

using namespace statementtexts;
using ledger::StoredJournalLine;

namespace {

// Rows read together: a few screens, so that scrolling reads now and then.
constexpr int kBlockRows = 200;
// Blocks kept; a grid shows one or two at a time.
constexpr qsizetype kBlocksKept = 8;

QString cellOf(const StoredJournalLine &line, int column)
{
    const QString *const cells[JournalLinesModel::ColumnCount] = {&line.debit, &line.credit, &line.side,
                                                                  &line.account, &line.text, &line.ord,
                                                                  &line.date,  &line.time,   &line.user};
    return column >= 0 && column < JournalLinesModel::ColumnCount ? *cells[column] : QString();
}

} // namespace

JournalLinesModel::JournalLinesModel(Source source, QObject *parent)
    : QAbstractTableModel(parent)
    , m_source(std::move(source))
{
}

void JournalLinesModel::setListing(JournalListing listing)
{
    beginResetModel();
    m_listing = std::move(listing);
    m_blocks.clear();
    m_failureTold = false;
    endResetModel();
}

const JournalLinesModel::Block &JournalLinesModel::blockOf(int row) const
{
    const int block = row / kBlockRows;
    if (const auto found = m_blocks.constFind(block); found != m_blocks.cend())
        return *found;
    if (m_blocks.size() >= kBlocksKept)
        m_blocks.clear();
    const QList<qint64> keys = m_listing.lines.mid(qsizetype(block) * kBlockRows, kBlockRows);
    Block rows(keys.size());
    try {
        // The lines come back in key order, as the listing holds them; gone lines leave their rows empty.
        qsizetype next = 0;
        for (const StoredJournalLine &line : ledger::journalLinesByKey(m_source(), keys)) {
            while (next < keys.size() && keys.at(next) < line.key)
                ++next;
            if (next < keys.size() && keys.at(next) == line.key)
                rows[next++] = line;
        }
    } catch (const DatabaseError &error) {
        if (!m_failureTold) {
            m_failureTold = true;
            emit const_cast<JournalLinesModel *>(this)->readFailed(error.text());
        }
    }
    return *m_blocks.insert(block, rows);
}

QString JournalLinesModel::text(int row, int column) const
{
    const qsizetype lines = m_listing.lines.size();
    if (row == lines) {
        if (column == Debit)
            return m_listing.debit.toText();
        if (column == Credit)
            return m_listing.credit.toText();
        return column == Text ? kTotal : QString();
    }
    if (row < 0 || row > lines)
        return QString();
    return cellOf(blockOf(row).at(row % kBlockRows), column);
}

int JournalLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_listing.lines.size()) + 1;
}

int JournalLinesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant JournalLinesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return QVariant();
    return text(index.row(), index.column());
}

QVariant JournalLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    const QString headers[ColumnCount] = {kJournalDebit, kJournalCredit, kJournalSide, kJournalAccount, kJournalText,
                                          kJournalOrd,   kJournalDate,   kJournalTime, kJournalUser};
    return section >= 0 && section < ColumnCount ? QVariant(headers[section]) : QVariant();
}

} // namespace qalvor::accounting
