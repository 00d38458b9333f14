#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

namespace qalvor {

class Database;

// Rows of a table summed by kind: each distinct (kind, amount) pair with the number of rows that hold
// it, so that a period's sums are exact in code while SQL hands over a few groups, not every row.
struct AmountGroup {
    QString kind;
    QString amount;
    qint64 count = 0;
};

// Runs a query whose columns are kind, amount and count.
QList<AmountGroup> amountGroups(const Database &db, const QString &sql, const QVariantList &values);

// A listed row's key with its amount as stored: a long listing keeps these and reads the rest of its
// rows when they are shown.
struct KeyedAmount {
    qint64 key = 0;
    QString amount;
};

// Runs a query whose columns are key and amount.
QList<KeyedAmount> keyedAmounts(const Database &db, const QString &sql, const QVariantList &values);

} // namespace qalvor
