#pragma once

#include "teacherlines.h"

namespace qalvor::bench {

// The teachers' tab of the cash desk: a percentage teacher's dues for the year, every teacher's
// balance over the year, and a payment and its reversal, through the functions the tab calls.
std::vector<TimedAction> teacherPayActions(AppContext &context, floor::PlainConnection &plain);

} // namespace qalvor::bench
