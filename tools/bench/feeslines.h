#pragma once

#include "teacherlines.h"

namespace qalvor::bench {

// Finding a student of the school by his serial with his whole account, the receipts of the whole
// year split by state, and the students of a class owing a month, through the functions the fee tab
// calls.
std::vector<TimedAction> feesReadingActions(AppContext &context, floor::PlainConnection &plain);

} // namespace qalvor::bench
