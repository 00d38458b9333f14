#include "accounting/journallinesmodel.h"

#include "accounting/statementtexts.h"
#include "core/displaytext.h"
#include "core/yeardatabase.h"

namespace qalvor::accounting {

using namespace statementtexts;
using ledger::StoredJournalLine;

namespace {

QString cellOf(const StoredJournalLine &line, int column)
{
    if (column == JournalLinesModel::Date)
        return shownDay(line.date);
    const QString *const cells[JournalLinesModel::ColumnCount] = {&line.debit, &line.credit, &line.side,
                                                                  &line.account, &line.text, &line.ord,
                                                                  &line.date,  &line.time,   &line.user};
    return column >= 0 && column < JournalLinesModel::ColumnCount ? *cells[column] : QString();
}

} // namespace

JournalLinesModel::JournalLinesModel(YearDatabase &year, QObject *parent)
    : QAbstractTableModel(parent)
    , m_lines([&year](const QList<qint64> &keys) { return ledger::journalLinesByKey(year.cont1(), keys); },
              [](const StoredJournalLine &line) { return line.key; },
              [this](const QString &detail) { emit readFailed(detail); })
{
}

void JournalLinesModel::setListing(JournalListing listing)
{
    beginResetModel();
    m_listing = std::move(listing);
    m_lines.setKeys(m_listing.lines);
    endResetModel();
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
    const std::optional<StoredJournalLine> line = m_lines.rowAt(row);
    return line ? cellOf(*line, column) : QString();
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
