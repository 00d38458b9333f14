#include "ledger/amounts.h"

namespace qalvor::ledger {

std::optional<Money> typedAmount(const QString &text)
{
    const auto amount = Money::readTyped(text);
    if (!amount || amount->isNegative())
        return std::nullopt;
    return amount;
}

Money storedAmount(const QString &text)
{
    return Money::read(text).value_or(Money());
}

} // namespace qalvor::ledger
