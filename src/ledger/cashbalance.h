#pragma once

#include "ledger/cashlinestorage.h"

#include <QString>

namespace qalvor {
class YearDatabase;
}

// What the pages read of the working year's cash: its counters and the balance the status bar shows.
namespace qalvor::ledger {

Counters yearCounters(YearDatabase &year);
// The cash balance in its shortest form.
QString cashBalanceText(YearDatabase &year);

} // namespace qalvor::ledger
