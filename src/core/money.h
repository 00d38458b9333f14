#pragma once

#include <QString>

#include <compare>
#include <optional>

namespace qalvor {

class ExactNumber;

// An amount of money as whole hundredths in 64 bits: every amount from the cash desk on. There is no
// division; every result is exact, and one beyond the range throws std::overflow_error rather than wrap.
class Money {
public:
    Money() = default;
    static Money fromCents(long long cents);
    // A typed amount: the whole text reads as a number with at most two decimals written. "12", "12.5"
    // and "12.50" read; "12.505", "1e3", "" and amounts beyond the range do not.
    static std::optional<Money> read(const QString &text);
    // An amount a user types: read() within what a school's books hold, from -largestTyped() to
    // largestTyped(). The bound lies far inside the range, so that the sums of a year's amounts
    // cannot overflow.
    static std::optional<Money> readTyped(const QString &text);
    static Money largestTyped();
    // The value when it is a whole number of hundredths within the range.
    static std::optional<Money> fromExact(const ExactNumber &value);

    long long cents() const { return m_cents; }
    ExactNumber toExact() const;
    // Shortest text, as numbers are shown: "12", "12.5", "0.05", "-3.75".
    QString toText() const;

    Money operator+(Money other) const;
    Money operator-(Money other) const;
    Money operator-() const;
    // The amount taken a whole number of times (a price times a quantity).
    Money times(long long count) const;
    std::strong_ordering operator<=>(const Money &other) const = default;

    bool isZero() const { return m_cents == 0; }
    bool isNegative() const { return m_cents < 0; }

private:
    explicit Money(long long cents)
        : m_cents(cents)
    {
    }

    long long m_cents = 0;
};

} // namespace qalvor
