#pragma once

#include "ledger/posting.h"
#include "ledger/reversal.h"

namespace qalvor::ledger {
struct YearOpening;
}

// What a bank operation adds to its booking: its bank row, a withdrawal checked against the bank's
// balance.
namespace qalvor::bank {

ledger::PageWork bankWork();
ledger::PageRows bankRows();

// A new year's opening entries booked with the bank rows they carry, which have no operator and are
// marked as the opening's. Throws DatabaseError when a write fails.
void bookOpening(const Database &db, const ledger::YearOpening &opening);

} // namespace qalvor::bank
