#include "core/exactnumber.h"

#include <stdexcept>

namespace qalvor {
namespace {

__int128 gcd128(__int128 a, __int128 b)
{
    if (a < 0)
        a = -a;
    if (b < 0)
        b = -b;
    while (b != 0) {
        const __int128 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

__int128 pow10(int n)
{
    __int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

QString digitsOf(__int128 value)
{
    if (value == 0)
        return QStringLiteral("0");
    QString out;
    while (value > 0) {
        out.prepend(QChar(char('0' + int(value % 10))));
        value /= 10;
    }
    return out;
}

// Beyond this the values are not school figures any more; refuse rather than overflow.
constexpr long long kLimit = 1'000'000'000'000'000LL;

} // namespace

ExactNumber::ExactNumber(long long whole)
    : m_num(whole)
{
}

ExactNumber::ExactNumber(__int128 num, __int128 den)
    : m_num(num)
    , m_den(den)
{
    normalize();
}

void ExactNumber::normalize()
{
    if (m_den == 0)
        throw std::domain_error("zero denominator");
    if (m_den < 0) {
        m_den = -m_den;
        m_num = -m_num;
    }
    const __int128 g = gcd128(m_num, m_den);
    if (g > 1) {
        m_num /= g;
        m_den /= g;
    }
}

std::optional<ExactNumber> ExactNumber::read(const QString &text)
{
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negative = t[i] == u'-';
        ++i;
    }
    __int128 num = 0;
    __int128 den = 1;
    int digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'.') {
            if (point)
                return std::nullopt;
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        if (digits >= 30)
            return std::nullopt;
        num = num * 10 + (c.unicode() - u'0');
        if (point)
            den *= 10;
        ++digits;
    }
    if (digits == 0 || num / den > kLimit)
        return std::nullopt;
    return ExactNumber(negative ? -num : num, den);
}

ExactNumber ExactNumber::fromCents(long long cents)
{
    return ExactNumber(__int128(cents), __int128(100));
}

ExactNumber ExactNumber::operator+(const ExactNumber &o) const
{
    return ExactNumber(m_num * o.m_den + o.m_num * m_den, m_den * o.m_den);
}

ExactNumber ExactNumber::operator-(const ExactNumber &o) const
{
    return ExactNumber(m_num * o.m_den - o.m_num * m_den, m_den * o.m_den);
}

ExactNumber ExactNumber::operator*(const ExactNumber &o) const
{
    return ExactNumber(m_num * o.m_num, m_den * o.m_den);
}

std::optional<ExactNumber> ExactNumber::dividedBy(const ExactNumber &o) const
{
    if (o.m_num == 0)
        return std::nullopt;
    return ExactNumber(m_num * o.m_den, m_den * o.m_num);
}

ExactNumber ExactNumber::operator-() const
{
    return ExactNumber(-m_num, m_den);
}

bool ExactNumber::operator==(const ExactNumber &o) const
{
    return m_num == o.m_num && m_den == o.m_den;
}

std::strong_ordering ExactNumber::operator<=>(const ExactNumber &o) const
{
    const __int128 l = m_num * o.m_den;
    const __int128 r = o.m_num * m_den;
    return l < r ? std::strong_ordering::less : (l > r ? std::strong_ordering::greater : std::strong_ordering::equal);
}

ExactNumber ExactNumber::roundedHalfEven(int decimals) const
{
    const __int128 scale = pow10(decimals);
    const __int128 scaled = m_num * scale; // value * scale = scaled / m_den
    __int128 q = scaled / m_den;           // truncated toward zero
    __int128 r = scaled % m_den;
    if (r < 0)
        r = -r;
    const __int128 twice = 2 * r;
    const bool away = twice > m_den || (twice == m_den && (q % 2 != 0));
    if (away)
        q += (scaled < 0 ? -1 : 1);
    return ExactNumber(q, scale);
}

long long ExactNumber::cents() const
{
    const ExactNumber r = roundedHalfEven(2);
    return static_cast<long long>(r.m_num * (100 / r.m_den));
}

bool ExactNumber::isWhole() const
{
    return m_den == 1;
}

QString ExactNumber::toText() const
{
    // A finite decimal form exists only when the denominator has no prime factor but 2 and 5.
    __int128 d = m_den;
    while (d % 2 == 0)
        d /= 2;
    while (d % 5 == 0)
        d /= 5;
    if (d != 1)
        return roundedHalfEven(10).toText();

    int decimals = 0;
    while (pow10(decimals) % m_den != 0)
        ++decimals;
    const __int128 scaled = m_num * (pow10(decimals) / m_den);
    const bool negative = scaled < 0;
    QString digits = digitsOf(negative ? -scaled : scaled);
    if (decimals > 0) {
        while (digits.size() <= decimals)
            digits.prepend(u'0');
        digits.insert(digits.size() - decimals, u'.');
    }
    return negative ? u'-' + digits : digits;
}

QString numberText(const QString &typed)
{
    const auto n = ExactNumber::read(typed);
    return n ? n->toText() : typed;
}

} // namespace qalvor
