#pragma once

#include "ledger/reversal.h"

// The page rows of every tab, as the movement reaches them when it deletes any line.
namespace qalvor::cashdesk {

ledger::PageRows allPageRows();

} // namespace qalvor::cashdesk
