#pragma once

#include "ledger/posting.h"
#include "ledger/reversal.h"

// What a teacher payment adds to its booking: the pay slip.
namespace qalvor::teacherpay {

ledger::PageWork teacherPaymentWork();
ledger::PageRows teacherPayRows();

} // namespace qalvor::teacherpay
