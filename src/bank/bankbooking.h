#pragma once

#include "ledger/posting.h"
#include "ledger/reversal.h"

// What a bank operation adds to its booking: its bank row, a withdrawal checked against the bank's
// balance.
namespace qalvor::bank {

ledger::PageWork bankWork();
ledger::PageRows bankRows();

} // namespace qalvor::bank
