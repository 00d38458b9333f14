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

// Sorts `items` stably in that order of the text `key` gives for each, reading every key once.
template <typename T, typename Key>
void sortAscending(QList<T> &items, Key key)
{
    QStringList texts;
    texts.reserve(items.size());
    for (const T &item : items)
        texts << key(item);
    QList<T> sorted;
    sorted.reserve(items.size());
    for (const qsizetype at : ascendingOrder(texts))
        sorted << std::move(items[at]);
    items = std::move(sorted);
}

// Code point order of two texts: the order of SQLite's binary collation on UTF-8.
std::strong_ordering codePointOrder(const QString &a, const QString &b);

} // namespace qalvor::gridsort
