#pragma once

#include <compare>

class QString;

// The generic ascending order of the list grids, as a total order: texts that read as numbers come
// first, by value (equal values by their text); every other text follows, by Unicode code point.
namespace qalvor::gridsort {

std::strong_ordering compare(const QString &a, const QString &b);
bool lessThan(const QString &a, const QString &b);

// Code point order of two texts: the order of SQLite's binary collation on UTF-8.
std::strong_ordering codePointOrder(const QString &a, const QString &b);

} // namespace qalvor::gridsort
