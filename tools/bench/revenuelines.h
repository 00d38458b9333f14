#pragma once

#include "teacherlines.h"

#include <vector>

namespace qalvor::bench {

// The four class revenue views of the accounting page and the income statement's class summary, each
// next to plain SQLite reading the same rows.
std::vector<TimedAction> revenueActions(AppContext &context, floor::PlainConnection &plain);

} // namespace qalvor::bench
