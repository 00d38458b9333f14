#pragma once

#include "years/newyear.h"

class QDate;

namespace qalvor {
class YearDatabase;
}

namespace qalvor::shell {

// What the new school year carries of the past year: the capital, the bank and the cash box of the
// balance sheet over the whole past school year. Throws DatabaseError when they cannot be read or a
// figure is not a whole number of hundredths.
years::CarriedBalances closingBalances(YearDatabase &pastYear, const QDate &today);

} // namespace qalvor::shell
