#pragma once

#include "teacherlines.h"

namespace qalvor::bench {

// The accounting page's statements over the whole school year: the journal listed, the trial
// balance, the ledger of the cash box, the income statement, the balance sheet and the whole
// recomputation of the top bar's show, through the functions the page calls.
std::vector<TimedAction> statementActions(AppContext &context, floor::PlainConnection &plain);

} // namespace qalvor::bench
