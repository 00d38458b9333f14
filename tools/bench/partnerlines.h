#pragma once

#include "teacherlines.h"

namespace qalvor::bench {

// The partners page: the monthly profit account, the yearly account of the twelve months and a
// partner's statement over the school year, through the functions the page calls. Gives the school
// a few partners with a year of cash movements first.
std::vector<TimedAction> partnerActions(AppContext &context, floor::PlainConnection &plain);

} // namespace qalvor::bench
