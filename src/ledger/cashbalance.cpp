/*
 * Reads the working year's settings row for its counters and turns the stored cash balance into
 * text.
 */
#include "ledger/cashbalance.h"

#include "ledger/amounts.h"
#include "core/yeardatabase.h"

namespace qalvor::ledger {

Counters yearCounters(YearDatabase &year)
{
    return readCounters(year.cont1());
}

QString cashBalanceText(YearDatabase &year)
{
    return storedAmount(yearCounters(year).cca).toText();
}

} // namespace qalvor::ledger
