#pragma once

#include "teacherlines.h"

namespace qalvor::bench {

// The annual report tab: the decisions of every report card of the school, one class's grid and its
// export, through the functions the tab calls.
std::vector<TimedAction> annualReportActions(AppContext &context, floor::PlainConnection &plain);

} // namespace qalvor::bench
