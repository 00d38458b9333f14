/*
 * Sums an entry's lines by side and builds the lines of its reversal, leaving the entry itself
 * unchanged. An entry without lines sums to a default Money on both sides.
 */
#include "ledger/journalentry.h"

namespace qalvor::ledger {
namespace {

Money sumOf(const QList<JournalLine> &lines, Side side)
{
    Money sum;
    for (const JournalLine &line : lines) {
        if (line.side == side)
            sum = sum + line.amount;
    }
    return sum;
}

} // namespace

Money JournalEntry::debit() const
{
    return sumOf(lines, Side::Debit);
}

Money JournalEntry::credit() const
{
    return sumOf(lines, Side::Credit);
}

QList<JournalLine> JournalEntry::swappedLines() const
{
    QList<JournalLine> swapped;
    // Credit lines go first because they become the debits.
    for (const Side side : {Side::Credit, Side::Debit}) {
        for (const JournalLine &line : lines) {
            if (line.side == side)
                swapped.append({side == Side::Debit ? Side::Credit : Side::Debit, line.account, line.amount});
        }
    }
    return swapped;
}

} // namespace qalvor::ledger
