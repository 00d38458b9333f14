#pragma once

#include "teacherlines.h"

namespace qalvor::bench {

// The class revenue tab: its four views (every class over the year, every class in a month, one class
// month by month, one class in a month) and the class summary the statements read, through the
// functions the tab and the statements call.
std::vector<TimedAction> classRevenueActions(AppContext &context, floor::PlainConnection &plain);

} // namespace qalvor::bench
