#pragma once

#include "ledger/posting.h"
#include "ledger/reversal.h"

// What an expense, a staff payment and a salary settlement add to their bookings.
namespace qalvor::expenses {

// The expense row, its statement as typed.
ledger::PageWork expenseWork();
// The staff pay row; a settlement, checked against what the member was paid and the months already
// settled, also books its expense row.
ledger::PageWork staffWork();
ledger::PageRows expenseRows();

} // namespace qalvor::expenses
