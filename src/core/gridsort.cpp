/*
 * Sorts texts for the list grids by comparing each text together with its reading as a number.
 * compare reads both texts on the spot, while ascendingOrder reads the whole list beforehand, and
 * both hand the decision to compareRead.
 */
#include "core/gridsort.h"

#include "core/numberreading.h"

#include <QStringList>

#include <algorithm>
#include <numeric>

namespace qalvor::gridsort {
namespace {

// UTF-16 code units reordered so that surrogates (code points above U+FFFF) sort after U+E000-U+FFFF.
char16_t inCodePointOrder(char16_t unit)
{
    // U+FFFD becomes 0xF7FD while the surrogate 0xD83D becomes 0xF83D, so the surrogate sorts
    // later although its raw value is smaller.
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
    // With no difference in the shared part, the shorter text comes first.
    return a.size() <=> b.size();
}

namespace {

// The order of two texts, each with its reading as a number.
std::strong_ordering compareRead(const QString &a, const std::optional<DecimalNumber> &x, const QString &b,
                                 const std::optional<DecimalNumber> &y)
{
    // Equal values fall through to the text comparison, so only identical texts compare as equal.
    if (x && y) {
        if (const std::strong_ordering byValue = compareValues(*x, *y); byValue != 0)
            return byValue;
    } else if (x || y) {
        return x ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    return codePointOrder(a, b);
}

} // namespace

std::strong_ordering compare(const QString &a, const QString &b)
{
    return compareRead(a, readNumber(a), b, readNumber(b));
}

QList<qsizetype> ascendingOrder(const QStringList &texts)
{
    QList<std::optional<DecimalNumber>> read;
    read.reserve(texts.size());
    for (const QString &text : texts)
        read << readNumber(text);
    QList<qsizetype> order(texts.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    // Positions are sorted, not texts: for "b", "a" the result is 1, 0.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype i, qsizetype j) {
        return compareRead(texts.at(i), read.at(i), texts.at(j), read.at(j)) < 0;
    });
    return order;
}

bool lessThan(const QString &a, const QString &b)
{
    return compare(a, b) < 0;
}

} // namespace qalvor::gridsort
