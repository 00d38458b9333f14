#pragma once

#include "core/money.h"

#include <QString>

#include <optional>

// How the ledger reads amounts.
namespace qalvor::ledger {

// A typed amount: a money amount that is not negative and not beyond what the books hold.
std::optional<Money> typedAmount(const QString &text);
// A stored amount read for a sum: text that is not an amount counts as 0; a number beyond the range
// of money throws std::overflow_error, as a sum beyond it does.
Money storedAmount(const QString &text);

} // namespace qalvor::ledger
