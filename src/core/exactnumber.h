#pragma once

#include <QString>

#include <compare>
#include <concepts>
#include <optional>
#include <type_traits>

namespace qalvor {

struct DecimalNumber;

// An exact rational number of any size: marks, averages, coefficients and money are computed with it
// and only rounded where a rule says so, so that halves round on the exact value, never on a binary
// float. Every operation gives the exact result; none wraps around.
class ExactNumber {
public:
    ExactNumber();
    // Whole numbers convert naturally; a floating-point value does not convert at all, since its
    // binary value is not the number that was meant.
    template <std::integral T>
    ExactNumber(T whole) // NOLINT(google-explicit-constructor)
        : ExactNumber()
    {
        if constexpr (std::is_signed_v<T>)
            setWhole(static_cast<long long>(whole));
        else
            setWhole(static_cast<unsigned long long>(whole));
    }
    explicit ExactNumber(const DecimalNumber &decimal);
    ExactNumber(const ExactNumber &other);
    ExactNumber(ExactNumber &&other) noexcept;
    ExactNumber &operator=(const ExactNumber &other);
    ExactNumber &operator=(ExactNumber &&other) noexcept;
    ~ExactNumber();

    // A typed number, the whole text (see readNumber): "12", "12.5", ".5", "-3" read; "", "1e3",
    // "12,5", "1.2.3" do not.
    static std::optional<ExactNumber> read(const QString &text);
    // The number a text begins with, blanks ignored, 0 when it begins with none (see readLeadingNumber).
    static ExactNumber readLeading(const QString &text);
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

    // Rounds to the given number of decimals (0 or more), a half going to the even digit.
    ExactNumber roundedHalfEven(int decimals) const;
    // Whole hundredths, rounded half to even. Throws std::overflow_error beyond 64 bits.
    long long cents() const;
    // The whole part, the fraction dropped toward zero; std::nullopt beyond 64 bits.
    std::optional<long long> wholePart() const;
    // The value times 10^decimals (0 or more) when that is a whole number within 64 bits: the value as a
    // count of hundredths, millionths…; std::nullopt otherwise. Allocates nothing for small values.
    std::optional<long long> scaledWhole(int decimals) const;
    bool isWhole() const;
    bool isZero() const;
    bool isNegative() const;

    // Shortest text: "12", "12.5", "0.25", "-3.75"; Latin digits, "." as decimal point, no grouping.
    // A value without a finite decimal form is first rounded half to even to 10 decimals.
    QString toText() const;

private:
    struct Rational; // access to the value, kept out of this header
    void setWhole(long long whole);
    void setWhole(unsigned long long whole);

    // Room for GMP's rational (two integers of a size, a count and a pointer each); checked where used.
    alignas(8) unsigned char m_value[32];
};

// Reads a typed text as a number and gives its shortest text, or the text unchanged when it does not
// read as a number.
QString numberText(const QString &typed);

} // namespace qalvor
