#include "core/gridsort.h"

#include "core/exactnumber.h"

#include <QString>

#include <optional>

namespace qalvor::gridsort {
namespace {

// A number as sign and digit strings without leading (whole part) or trailing (fraction) zeros, so
// that numbers of any length compare exactly, with no arithmetic that could overflow.
struct DecimalDigits {
    bool negative = false;
    QString whole;
    QString fraction;
};

std::optional<DecimalDigits> numberOf(const QString &text)
{
    if (!ExactNumber::read(text))
        return std::nullopt;
    QString t = text.trimmed();
    DecimalDigits d;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        d.negative = t.startsWith(u'-');
        t.remove(0, 1);
    }
    const qsizetype point = t.indexOf(u'.');
    d.whole = point < 0 ? t : t.left(point);
    d.fraction = point < 0 ? QString() : t.mid(point + 1);
    while (d.whole.startsWith(u'0'))
        d.whole.remove(0, 1);
    while (d.fraction.endsWith(u'0'))
        d.fraction.chop(1);
    if (d.whole.isEmpty() && d.fraction.isEmpty())
        d.negative = false; // -0 is 0
    return d;
}

std::strong_ordering magnitudeOrder(const DecimalDigits &a, const DecimalDigits &b)
{
    if (a.whole.size() != b.whole.size())
        return a.whole.size() <=> b.whole.size();
    // Digit strings of equal length, and fractions without trailing zeros, order as plain text.
    if (const int c = a.whole.compare(b.whole); c != 0)
        return c <=> 0;
    return a.fraction.compare(b.fraction) <=> 0;
}

std::strong_ordering valueOrder(const DecimalDigits &a, const DecimalDigits &b)
{
    if (a.negative != b.negative)
        return a.negative ? std::strong_ordering::less : std::strong_ordering::greater;
    const std::strong_ordering magnitude = magnitudeOrder(a, b);
    return a.negative ? 0 <=> magnitude : magnitude;
}

// UTF-16 code units reordered so that surrogates (code points above U+FFFF) sort after U+E000-U+FFFF.
char16_t inCodePointOrder(char16_t unit)
{
    if (unit >= 0xE000)
        return char16_t(unit - 0x800);
    if (unit >= 0xD800)
        return char16_t(unit + 0x2000);
    return unit;
}

} // namespace

std::strong_ordering codePointOrder(const QString &a, const QString &b)
{
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = inCodePointOrder(a.at(i).unicode());
        const char16_t y = inCodePointOrder(b.at(i).unicode());
        if (x != y)
            return x <=> y;
    }
    return a.size() <=> b.size();
}

std::strong_ordering compare(const QString &a, const QString &b)
{
    const auto x = numberOf(a);
    const auto y = numberOf(b);
    if (x && y) {
        if (const std::strong_ordering byValue = valueOrder(*x, *y); byValue != 0)
            return byValue;
    } else if (x || y) {
        return x ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    return codePointOrder(a, b);
}

bool lessThan(const QString &a, const QString &b)
{
    return compare(a, b) < 0;
}

} // namespace qalvor::gridsort
