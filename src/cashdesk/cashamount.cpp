#include "cashdesk/cashamount.h"

#include "core/exactnumber.h"

namespace qalvor::cashdesk {

std::optional<long long> centsOf(const QString &text)
{
    const auto number = ExactNumber::read(text);
    if (!number || number->isNegative())
        return std::nullopt;
    const ExactNumber hundredfold = *number * ExactNumber(100);
    // Beyond a thousand billion an amount is a typing slip, and sums of such stay far from overflow.
    if (!hundredfold.isWhole() || hundredfold > ExactNumber(100'000'000'000'000LL))
        return std::nullopt;
    return number->cents();
}

long long storedCents(const QString &text)
{
    const auto number = ExactNumber::read(text);
    if (!number)
        return 0;
    const ExactNumber hundredfold = *number * ExactNumber(100);
    if (!hundredfold.isWhole() || hundredfold > ExactNumber(100'000'000'000'000LL)
        || hundredfold < ExactNumber(-100'000'000'000'000LL))
        return 0;
    return number->cents();
}

QString moneyText(long long cents)
{
    return ExactNumber::fromCents(cents).toText();
}

} // namespace qalvor::cashdesk
