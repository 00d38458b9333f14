#include "core/money.h"

#include "core/exactnumber.h"
#include "core/numberreading.h"

#include <stdexcept>

namespace qalvor {
namespace {

[[noreturn]] void refuse(const char *operation)
{
    throw std::overflow_error(std::string("amount beyond the range of money: ") + operation);
}

} // namespace

Money Money::fromCents(long long cents)
{
    return Money(cents);
}

std::optional<Money> Money::read(const QString &text)
{
    // Two decimals written is the limit even when the third is a zero: "12.500" is not an amount.
    const auto number = readNumber(text);
    if (!number || number->decimalsWritten > 2)
        return std::nullopt;
    // Counted directly when it fits, since a year's cash lines are read a hundred thousand at a time.
    if (const auto cents = scaledWhole(*number, 2))
        return Money(*cents);
    return fromExact(ExactNumber(*number));
}

std::optional<Money> Money::readTyped(const QString &text)
{
    const auto amount = read(text);
    if (!amount || *amount > largestTyped() || *amount < -largestTyped())
        return std::nullopt;
    return amount;
}

Money Money::largestTyped()
{
    // 999,999,999.99: ten million such amounts still sum inside the range.
    return Money(99'999'999'999);
}

std::optional<Money> Money::fromExact(const ExactNumber &value)
{
    const ExactNumber hundredths = value * ExactNumber(100);
    if (!hundredths.isWhole())
        return std::nullopt;
    const auto cents = hundredths.wholePart();
    if (!cents)
        return std::nullopt;
    return Money(*cents);
}

ExactNumber Money::toExact() const
{
    return ExactNumber::fromCents(m_cents);
}

QString Money::toText() const
{
    return toExact().toText();
}

Money Money::operator+(Money other) const
{
    long long sum = 0;
    if (__builtin_add_overflow(m_cents, other.m_cents, &sum))
        refuse("sum");
    return Money(sum);
}

Money Money::operator-(Money other) const
{
    long long difference = 0;
    if (__builtin_sub_overflow(m_cents, other.m_cents, &difference))
        refuse("difference");
    return Money(difference);
}

Money Money::operator-() const
{
    return Money() - *this;
}

Money Money::times(long long count) const
{
    long long product = 0;
    if (__builtin_mul_overflow(m_cents, count, &product))
        refuse("product");
    return Money(product);
}

} // namespace qalvor
