#pragma once

#include "ledger/journalentry.h"

#include <functional>
#include <optional>

namespace qalvor {
class Database;
}

// The journal Tjournal. A debit line keeps its amount in cre and 0 in deb, a credit line the other
// way round; only this file knows it.
namespace qalvor::ledger {

// Writes every line of the entry under its ord, amounts in their shortest form; afterLine is told the
// index of each line written.
void addEntry(const Database &db, const JournalEntry &entry, const std::function<void(qsizetype)> &afterLine = {});
// The lines stored under that ord, in table order; an empty entry when there are none.
JournalEntry entryOf(const Database &db, long long ord);
// The latest entry that booked the cash line of that aut.
std::optional<JournalEntry> entryOfLine(const Database &db, qint64 aut);

} // namespace qalvor::ledger
