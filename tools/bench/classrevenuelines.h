#pragma once

#include "teacherlines.h"

class QDate;

namespace qalvor::bench {

// The class revenue tab: its four views (every class over the year, every class in a month, one class
// month by month, one class in a month) and the class summary the statements read, through the
// functions the tab and the statements call.
std::vector<TimedAction> classRevenueActions(AppContext &context, floor::PlainConnection &plain);

// The floor of every class in one school month: the same rows read with plain SQLite.
void readMonthOfEveryClass(floor::PlainConnection &plain, int month, const QDate &from, const QDate &to);

} // namespace qalvor::bench
