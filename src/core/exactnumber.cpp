/*
 * Holds a number as a GMP fraction inside the object's own byte buffer and does exact arithmetic
 * on it. Values come in from whole numbers, from hundredths or from decimals parsed by the number
 * reader, and leave as 64-bit integers or text. Comparing, testing for a whole number and scaling
 * rely on the fraction being in lowest terms with a positive denominator, so code that writes
 * numerator and denominator itself must canonicalize before the value is used. Rounding works on
 * integer quotient and remainder, and both the hundredths and the endless fractions in text go
 * through it.
 */
#include "core/exactnumber.h"

#include "core/numberreading.h"

#include <gmp.h>

#include <limits>
#include <new>
#include <stdexcept>

namespace qalvor {

// The one way to the fraction in the buffer; being nested, it can reach the private m_value. The
// two assertions stop the build if GMP's struct outgrows the room or alignment the header
// reserves.
struct ExactNumber::Rational {
    static_assert(sizeof(__mpq_struct) <= sizeof(ExactNumber::m_value));
    static_assert(alignof(__mpq_struct) <= alignof(ExactNumber));

    // The fraction is created in the byte array by placement new, so std::launder is needed to
    // turn the array's address into a valid pointer to it.
    static mpq_ptr of(ExactNumber &n) { return std::launder(reinterpret_cast<mpq_ptr>(n.m_value)); }
    static mpq_srcptr of(const ExactNumber &n)
    {
        return std::launder(reinterpret_cast<const __mpq_struct *>(n.m_value));
    }
};

namespace {

// A GMP integer owned for the length of a scope.
class Integer {
public:
    Integer() { mpz_init(m_value); }
    Integer(const Integer &) = delete;
    Integer &operator=(const Integer &) = delete;
    ~Integer() { mpz_clear(m_value); }
    mpz_ptr get() { return m_value; }

private:
    mpz_t m_value;
};

} // namespace

ExactNumber::ExactNumber()
{
    // Starts as 0/1. The other constructors delegate here first, so each has an initialized
    // fraction to write into and the destructor always has one to clear.
    mpq_init(new (m_value) __mpq_struct);
}

ExactNumber::ExactNumber(const DecimalNumber &decimal)
    : ExactNumber()
{
    // Zero stays 0/1 whatever its exponent, without building a power of ten.
    if (decimal.isZero())
        return;
    mpq_ptr value = Rational::of(*this);
    mpz_set_str(mpq_numref(value), decimal.digits.toLatin1().constData(), 10);
    Integer power;
    mpz_ui_pow_ui(power.get(), 10, static_cast<unsigned long>(qAbs(decimal.exponent)));
    // Digits "125" with exponent -1 become 125/10, which canonicalizing reduces to 25/2; with
    // exponent 2 they become 12500/1.
    if (decimal.exponent >= 0)
        mpz_mul(mpq_numref(value), mpq_numref(value), power.get());
    else
        mpz_set(mpq_denref(value), power.get());
    mpq_canonicalize(value);
    if (decimal.negative)
        mpq_neg(value, value);
}

ExactNumber::ExactNumber(const ExactNumber &other)
    : ExactNumber()
{
    mpq_set(Rational::of(*this), Rational::of(other));
}

ExactNumber::ExactNumber(ExactNumber &&other) noexcept
    : ExactNumber()
{
    // The source is left holding the fresh zero, still valid to use and destroy.
    mpq_swap(Rational::of(*this), Rational::of(other));
}

ExactNumber &ExactNumber::operator=(const ExactNumber &other)
{
    // GMP allows source and target to be the same variable, so self-assignment needs no test.
    mpq_set(Rational::of(*this), Rational::of(other));
    return *this;
}

ExactNumber &ExactNumber::operator=(ExactNumber &&other) noexcept
{
    // The old value moves into the source and is freed when that is destroyed or overwritten.
    mpq_swap(Rational::of(*this), Rational::of(other));
    return *this;
}

ExactNumber::~ExactNumber()
{
    mpq_clear(Rational::of(*this));
}

void ExactNumber::setWhole(long long whole)
{
    static_assert(sizeof(long) == sizeof(long long), "GMP's long holds a long long");
    // A denominator of 1 is already lowest terms, so nothing has to be canonicalized.
    mpq_set_si(Rational::of(*this), static_cast<long>(whole), 1);
}

void ExactNumber::setWhole(unsigned long long whole)
{
    mpq_set_ui(Rational::of(*this), static_cast<unsigned long>(whole), 1);
}

std::optional<ExactNumber> ExactNumber::read(const QString &text)
{
    const auto decimal = readNumber(text);
    if (!decimal)
        return std::nullopt;
    return ExactNumber(*decimal);
}

ExactNumber ExactNumber::readLeading(const QString &text)
{
    return ExactNumber(readLeadingNumber(text));
}

ExactNumber ExactNumber::fromCents(long long cents)
{
    ExactNumber n;
    mpq_set_si(Rational::of(n), static_cast<long>(cents), 100);
    // 1250 cents are set as 1250/100 and must be reduced to 25/2, or equality with the same value
    // reached another way would fail.
    mpq_canonicalize(Rational::of(n));
    return n;
}

ExactNumber ExactNumber::operator+(const ExactNumber &o) const
{
    ExactNumber r;
    mpq_add(Rational::of(r), Rational::of(*this), Rational::of(o));
    return r;
}

ExactNumber ExactNumber::operator-(const ExactNumber &o) const
{
    ExactNumber r;
    mpq_sub(Rational::of(r), Rational::of(*this), Rational::of(o));
    return r;
}

ExactNumber ExactNumber::operator*(const ExactNumber &o) const
{
    ExactNumber r;
    mpq_mul(Rational::of(r), Rational::of(*this), Rational::of(o));
    return r;
}

std::optional<ExactNumber> ExactNumber::dividedBy(const ExactNumber &o) const
{
    // GMP aborts the program on a zero divisor, so it is caught before mpq_div.
    if (o.isZero())
        return std::nullopt;
    ExactNumber r;
    mpq_div(Rational::of(r), Rational::of(*this), Rational::of(o));
    return r;
}

ExactNumber ExactNumber::operator-() const
{
    ExactNumber r;
    mpq_neg(Rational::of(r), Rational::of(*this));
    return r;
}

bool ExactNumber::operator==(const ExactNumber &o) const
{
    return mpq_equal(Rational::of(*this), Rational::of(o)) != 0;
}

std::strong_ordering ExactNumber::operator<=>(const ExactNumber &o) const
{
    // mpq_cmp promises only the sign of its result, which comparing with 0 turns into an ordering.
    return mpq_cmp(Rational::of(*this), Rational::of(o)) <=> 0;
}

ExactNumber ExactNumber::roundedHalfEven(int decimals) const
{
    if (decimals < 0)
        throw std::invalid_argument("rounding to a negative number of decimals");
    const mpq_srcptr value = Rational::of(*this);
    Integer scale;
    mpz_ui_pow_ui(scale.get(), 10, static_cast<unsigned long>(decimals));
    // value × scale = scaled / den; q is that truncated toward zero, r the remainder (sign of scaled).
    Integer scaled;
    mpz_mul(scaled.get(), mpq_numref(value), scale.get());
    Integer quotient;
    Integer remainder;
    mpz_tdiv_qr(quotient.get(), remainder.get(), scaled.get(), mpq_denref(value));
    mpz_abs(remainder.get(), remainder.get());
    // Doubling the remainder compares it with half the denominator without a fraction. For 0.125
    // to 2 decimals, 100/8 gives 12 remainder 4; 8 equals 8, a tie, and 12 is even, so the result
    // is 0.12. For 0.375 the quotient 37 is odd and becomes 38.
    mpz_mul_2exp(remainder.get(), remainder.get(), 1);
    const int half = mpz_cmp(remainder.get(), mpq_denref(value));
    if (half > 0 || (half == 0 && mpz_odd_p(quotient.get()))) {
        // The sign comes from the scaled numerator because the quotient may be 0: -0.006 to 2
        // decimals truncates to 0 and must still step to -0.01.
        if (mpz_sgn(scaled.get()) < 0)
            mpz_sub_ui(quotient.get(), quotient.get(), 1);
        else
            mpz_add_ui(quotient.get(), quotient.get(), 1);
    }
    ExactNumber r;
    mpz_set(mpq_numref(Rational::of(r)), quotient.get());
    mpz_set(mpq_denref(Rational::of(r)), scale.get());
    mpq_canonicalize(Rational::of(r));
    return r;
}

long long ExactNumber::cents() const
{
    // After rounding, the product is whole, so wholePart drops nothing and is empty only when the
    // amount exceeds 64 bits. 2.675 gives 268.
    const auto hundredths = (roundedHalfEven(2) * ExactNumber(100)).wholePart();
    if (!hundredths)
        throw std::overflow_error("amount beyond 64-bit hundredths: " + toText().toStdString());
    return *hundredths;
}

std::optional<long long> ExactNumber::wholePart() const
{
    const mpq_srcptr value = Rational::of(*this);
    Integer whole;
    mpz_tdiv_q(whole.get(), mpq_numref(value), mpq_denref(value));
    if (!mpz_fits_slong_p(whole.get()))
        return std::nullopt;
    return mpz_get_si(whole.get());
}

std::optional<long long> ExactNumber::scaledWhole(int decimals) const
{
    if (decimals < 0)
        throw std::invalid_argument("scaling by a negative number of decimals");
    const mpq_srcptr value = Rational::of(*this);
    constexpr int kLongPowers = 18; // 10^18 is the largest power of ten in 64 bits
    if (decimals <= kLongPowers && mpz_fits_slong_p(mpq_numref(value)) && mpz_fits_ulong_p(mpq_denref(value))) {
        unsigned long long power = 1;
        for (int i = 0; i < decimals; ++i)
            power *= 10;
        // The fraction is in lowest terms: the product is whole only when the denominator divides the power.
        const unsigned long long den = mpz_get_ui(mpq_denref(value));
        if (power % den != 0)
            return std::nullopt;
        // A 64-bit numerator times at most 10^18 fits in 128 bits, so the range test sees the true
        // product. 12.5 with 2 decimals is 25/2: 100/2 is 50, and 25 × 50 gives 1250.
        const __int128 scaled = static_cast<__int128>(mpz_get_si(mpq_numref(value))) * (power / den);
        if (scaled < std::numeric_limits<long long>::min() || scaled > std::numeric_limits<long long>::max())
            return std::nullopt;
        return static_cast<long long>(scaled);
    }
    // Larger parts or more decimals take the same steps in GMP integers; 10^-20 with 20 decimals
    // still gives 1.
    Integer scaled;
    mpz_ui_pow_ui(scaled.get(), 10, static_cast<unsigned long>(decimals));
    mpz_mul(scaled.get(), scaled.get(), mpq_numref(value));
    if (!mpz_divisible_p(scaled.get(), mpq_denref(value)))
        return std::nullopt;
    // mpz_divexact is correct only for a division without remainder, which the test above ensures.
    mpz_divexact(scaled.get(), scaled.get(), mpq_denref(value));
    if (!mpz_fits_slong_p(scaled.get()))
        return std::nullopt;
    return mpz_get_si(scaled.get());
}

bool ExactNumber::isWhole() const
{
    // Holds because of lowest terms: 4/2 is kept as 2/1.
    return mpz_cmp_ui(mpq_denref(Rational::of(*this)), 1) == 0;
}

bool ExactNumber::isZero() const
{
    return mpq_sgn(Rational::of(*this)) == 0;
}

bool ExactNumber::isNegative() const
{
    return mpq_sgn(Rational::of(*this)) < 0;
}

QString ExactNumber::toText() const
{
    const mpq_srcptr value = Rational::of(*this);
    // A finite decimal form exists only when the denominator has no prime factor but 2 and 5; then
    // it needs as many decimals as the larger of the two powers.
    Integer rest;
    mpz_set(rest.get(), mpq_denref(value));
    // The position of the lowest set bit is the number of factors of two; a denominator is never
    // zero, so there is one.
    const mp_bitcnt_t twos = mpz_scan1(rest.get(), 0);
    mpz_tdiv_q_2exp(rest.get(), rest.get(), twos);
    unsigned long fives = 0;
    while (mpz_divisible_ui_p(rest.get(), 5)) {
        mpz_divexact_ui(rest.get(), rest.get(), 5);
        ++fives;
    }
    // The rounded value's denominator divides 10^10, so the second call finds a finite form and
    // goes no deeper. 1/3 gives 0.3333333333.
    if (mpz_cmp_ui(rest.get(), 1) != 0)
        return roundedHalfEven(10).toText();

    const unsigned long decimals = qMax<unsigned long>(twos, fives);
    Integer scaled;
    mpz_ui_pow_ui(scaled.get(), 10, decimals);
    mpz_mul(scaled.get(), scaled.get(), mpq_numref(value));
    mpz_divexact(scaled.get(), scaled.get(), mpq_denref(value));
    const bool negative = mpz_sgn(scaled.get()) < 0;
    // The sign is set aside first, so that the buffer size and the zero padding count digits only.
    mpz_abs(scaled.get(), scaled.get());
    QByteArray digits(qsizetype(mpz_sizeinbase(scaled.get(), 10) + 1), '\0');
    mpz_get_str(digits.data(), 10, scaled.get());
    QString text = QString::fromLatin1(digits.constData());
    if (decimals > 0) {
        // Pads so that a digit stands before the point: 1/40 needs 3 decimals and scales to "25",
        // which becomes "0025" and then "0.025".
        if (text.size() <= qsizetype(decimals))
            text.prepend(QString(qsizetype(decimals) - text.size() + 1, u'0'));
        text.insert(text.size() - qsizetype(decimals), u'.');
    }
    return negative ? u'-' + text : text;
}

QString numberText(const QString &typed)
{
    const auto n = ExactNumber::read(typed);
    return n ? n->toText() : typed;
}

} // namespace qalvor
