#pragma once

#include "teacherlines.h"

namespace qalvor::bench {

// The fee tab: a student found by his serial with his account, the receipts of the whole year and a
// class's owing list for a month, through the functions the tab calls.
std::vector<TimedAction> feesActions(AppContext &context, floor::PlainConnection &plain);

} // namespace qalvor::bench
