#include "ledger/amounts.h"

#include "core/exactnumber.h"

#include <stdexcept>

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
    if (const auto amount = Money::read(text))
        return *amount;
    // A number too large for money is no "text that is not an amount": counted as 0 it would print a
    // wrong total, so the sum stops the way an overflowing sum does.
    const auto number = ExactNumber::read(text);
    if (number && (*number * ExactNumber(100)).isWhole())
        throw std::overflow_error("stored amount beyond the range of money: " + text.toStdString());
    return Money();
}

} // namespace qalvor::ledger
