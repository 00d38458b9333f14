#pragma once

#include "cashdesk/cashstorage.h"

#include <QDate>
#include <QList>
#include <QString>

namespace qalvor {
class Database;
}

// The cash-box movement of a period, computed from the stored lines alone.
namespace qalvor::cashdesk {

struct AccountSums {
    QString title;
    long long in = 0;
    long long out = 0;
};

struct Movement {
    QList<CashLine> lines;
    // The seven accounts, then the lines of any other account, then the total.
    QList<AccountSums> accounts;
    long long previous = 0;
    long long totalIn = 0;
    long long totalOut = 0;
    long long net() const { return totalIn - totalOut; }
    long long closing() const { return previous + net(); }
};

Movement movementOf(const Database &db, const QDate &from, const QDate &to);

} // namespace qalvor::cashdesk
