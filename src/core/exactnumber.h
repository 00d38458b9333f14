#pragma once

#include <QString>

#include <compare>
#include <optional>

namespace qalvor {

// An exact rational number: marks, averages, coefficients and money are computed with it and only
// rounded where a rule says so, so that halves round on the exact value, never on a binary float.
class ExactNumber {
public:
    ExactNumber() = default;
    ExactNumber(long long whole); // NOLINT: whole numbers convert naturally

    // The one rule by which a text reads as a number: optional blanks, an optional sign, digits with at
    // most one "." (digits on at least one side), nothing else. "12", "12.5", ".5", "-3" read; "",
    // "1e3", "12,5", "1.2.3" do not.
    static std::optional<ExactNumber> read(const QString &text);
    // A number given as whole hundredths (money).
    static ExactNumber fromCents(long long cents);

    ExactNumber operator+(const ExactNumber &other) const;
    ExactNumber operator-(const ExactNumber &other) const;
    ExactNumber operator*(const ExactNumber &other) const;
    // Division by zero gives std::nullopt rather than a silent value.
    std::optional<ExactNumber> dividedBy(const ExactNumber &other) const;
    ExactNumber operator-() const;

    bool operator==(const ExactNumber &other) const;
    std::strong_ordering operator<=>(const ExactNumber &other) const;

    // Rounds to the given number of decimals, a half going to the even digit.
    ExactNumber roundedHalfEven(int decimals) const;
    // Whole hundredths, rounded half to even.
    long long cents() const;
    bool isWhole() const;
    bool isZero() const { return m_num == 0; }
    bool isNegative() const { return m_num < 0; }

    // Shortest text: "12", "12.5", "0.25", "-3.75"; Latin digits, "." as decimal point, no grouping.
    // A value without a finite decimal form is first rounded half to even to 10 decimals.
    QString toText() const;

private:
    ExactNumber(__int128 num, __int128 den);
    void normalize();

    __int128 m_num = 0;
    __int128 m_den = 1;
};

// Reads a typed text as a number and gives its shortest text, or the text unchanged when it does not
// read as a number.
QString numberText(const QString &typed);

} // namespace qalvor
