#pragma once

#include "accounting/balancesheet.h"

class QDate;

namespace qalvor {
class YearDatabase;
}

namespace qalvor::accounting {

// The balance sheet over the whole school year of a year database (its first to its last day, as the
// page's top bar starts): the closing figures the next school year carries. Throws DatabaseError.
BalanceSheet schoolYearBalanceSheet(YearDatabase &pastYear, const QDate &today);

} // namespace qalvor::accounting
