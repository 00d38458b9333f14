#pragma once

#include "ledger/posting.h"
#include "ledger/reversal.h"

// What a partner's cash movement adds to its booking: the partner's pay row.
namespace qalvor::partnercash {

ledger::PageWork partnerWork();
ledger::PageRows partnerRows();

} // namespace qalvor::partnercash
