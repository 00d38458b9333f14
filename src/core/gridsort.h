#pragma once

#include <QStringList>

#include <compare>

// The generic ascending order of the list grids, as a total order: texts that read as numbers come
// first, by value (equal values by their text); every other text follows, by Unicode code point.
namespace qalvor::gridsort {

std::strong_ordering compare(const QString &a, const QString &b);
bool lessThan(const QString &a, const QString &b);
// The positions of the texts in that order, equal texts keeping theirs; each text is read once, which
// counts on long lists.
QList<qsizetype> ascendingOrder(const QStringList &texts);

// Code point order of two texts: the order of SQLite's binary collation on UTF-8.
std::strong_ordering codePointOrder(const QString &a, const QString &b);

} // namespace qalvor::gridsort
