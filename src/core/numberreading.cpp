/*
 * Turns decimal text into a sign, a digit string and a power of ten, without passing through
 * floating point. The three readers share scan() and differ in the Surface they hand it; scan()
 * gathers the digits as Latin ones and normalized() brings them to one form per value. Comparison,
 * text output and scaling rely on that form: no zeros at either end, no digits and no sign for
 * zero.
 */
#include "core/numberreading.h"

namespace qalvor {
namespace {

struct Surface {
    bool wholeText = true;     // anything after the number refuses the text
    bool exponent = false;     // "E", a sign and up to kExponentDigits digits may follow
    bool blanksInside = false; // blanks anywhere are dropped before reading
};

constexpr qsizetype kExponentDigits = 6;

// The value 0 to 9 of a Latin, Arabic-Indic or Extended Arabic-Indic digit; -1 for anything else.
int digitValue(QChar c)
{
    const char16_t u = c.unicode();
    for (const char16_t zero : {u'0', char16_t(0x0660), char16_t(0x06F0)})
        if (u >= zero && u <= zero + 9)
            return u - zero;
    return -1;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

QString withoutBlanks(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (!isBlank(c))
            out += c;
    return out;
}

// Zeros at the end move into the exponent: "01200" with exponent -2 (the text "012.00") becomes
// "12" with exponent 0. Zero loses sign and exponent, so "-0" equals "0", but decimalsWritten is
// kept because Money::read() limits the decimals as written.
DecimalNumber normalized(bool negative, QString digits, qint64 exponent, qsizetype decimalsWritten)
{
    qsizetype first = 0;
    while (first < digits.size() && digits.at(first) == u'0')
        ++first;
    qsizetype end = digits.size();
    while (end > first && digits.at(end - 1) == u'0')
        --end;
    exponent += digits.size() - end;
    digits = digits.mid(first, end - first);
    if (digits.isEmpty())
        return {false, {}, 0, decimalsWritten};
    return {negative, digits, exponent, decimalsWritten};
}

// Reads an exponent "E-3" from position i on; std::nullopt when the letter is followed by no valid exponent.
std::optional<qint64> exponentAt(QStringView t, qsizetype &i)
{
    ++i; // the letter
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    qint64 value = 0;
    const qsizetype start = i;
    for (; i < t.size() && digitValue(t[i]) >= 0; ++i) {
        // A seventh digit refuses the number, leading zeros counted, so the exponent stays within
        // 999999 either way.
        if (i - start == kExponentDigits)
            return std::nullopt;
        value = value * 10 + digitValue(t[i]);
    }
    if (i == start)
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<DecimalNumber> scan(QStringView text, Surface surface)
{
    // Declared outside the choice below because t may be a view into it and must not outlive it.
    const QString compact = surface.blanksInside ? withoutBlanks(text) : QString();
    const QStringView t = surface.blanksInside ? QStringView(compact) : text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    QString digits;
    bool point = false;
    qsizetype decimals = 0;
    for (; i < t.size(); ++i) {
        if (t[i] == u'.' && !point) {
            point = true;
            continue;
        }
        // A second point ends up here too, gives -1 and ends the number.
        const int value = digitValue(t[i]);
        if (value < 0)
            break;
        digits += QChar(u'0' + value);
        if (point)
            ++decimals;
    }
    // A lone sign or point counts as no number: refused as a whole text, zero as a leading one.
    if (digits.isEmpty())
        return surface.wholeText ? std::nullopt : std::optional(DecimalNumber{});
    qint64 exponent = -decimals;
    if (surface.exponent && i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        const auto written = exponentAt(t, i);
        if (!written)
            return std::nullopt;
        exponent += *written;
    }
    if (surface.wholeText && i != t.size())
        return std::nullopt;
    return normalized(negative, digits, exponent, decimals);
}

} // namespace

QString latinDigits(QStringView text)
{
    QString out = text.toString();
    for (QChar &c : out) {
        const int value = digitValue(c);
        if (value >= 0)
            c = QChar(u'0' + value);
    }
    return out;
}

QString latinNumber(QStringView text)
{
    QString out = latinDigits(text);
    // One character for one, as in latinDigits(): the key filters count on the length staying the
    // same.
    out.replace(QChar(0x066B), u'.');
    return out;
}

QString DecimalNumber::toText() const
{
    if (isZero())
        return QStringLiteral("0");
    // Where the point falls among the digits: "5" with exponent -2 has magnitude -1, so one zero
    // follows "0." and the text is "0.05".
    const qint64 whole = magnitude();
    QString plain;
    if (exponent >= 0)
        plain = digits + QString(qsizetype(exponent), u'0');
    else if (whole <= 0)
        plain = QStringLiteral("0.") + QString(qsizetype(-whole), u'0') + digits;
    else
        plain = digits.left(qsizetype(whole)) + u'.' + digits.mid(qsizetype(whole));
    return negative ? u'-' + plain : plain;
}

std::strong_ordering compareValues(const DecimalNumber &a, const DecimalNumber &b)
{
    const auto sign = [](const DecimalNumber &n) { return n.isZero() ? 0 : (n.negative ? -1 : 1); };
    if (const auto bySign = sign(a) <=> sign(b); bySign != 0 || a.isZero())
        return bySign;
    // Same sign, neither zero: the more digits before the point, the larger the size; at equal
    // magnitude the digit strings align and order as plain text (no trailing zeros).
    std::strong_ordering size = a.magnitude() <=> b.magnitude();
    // 12.5 and 13 both have magnitude 2, and "125" sorts before "13" as text.
    if (size == 0)
        size = a.digits.compare(b.digits) <=> 0;
    return a.negative ? 0 <=> size : size;
}

std::optional<qint64> scaledWhole(const DecimalNumber &number, int decimals)
{
    const qint64 shift = number.exponent + decimals;
    // A negative shift would cut off a digit: 12.505 at two decimals gives -1 and is refused,
    // while 12.5 gives 1 and becomes 1250. The size is checked before the loops, so they cannot
    // overflow.
    if (shift < 0 || number.digits.size() + shift > 18)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar digit : number.digits)
        value = value * 10 + (digit.unicode() - u'0');
    for (qint64 i = 0; i < shift; ++i)
        value *= 10;
    return number.negative ? -value : value;
}

std::optional<DecimalNumber> readNumber(QStringView text)
{
    return scan(text, {});
}

std::optional<DecimalNumber> readStoredNumber(QStringView text)
{
    return scan(text, {.exponent = true});
}

DecimalNumber readLeadingNumber(QStringView text)
{
    // There is always a value to take: scan() returns nothing only for a whole text or an
    // exponent, and this surface asks for neither.
    return *scan(text, {.wholeText = false, .blanksInside = true});
}

} // namespace qalvor
