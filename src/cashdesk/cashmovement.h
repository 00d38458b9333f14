#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>

namespace qalvor {
class YearDatabase;
}

// The cash-box movement of a period, computed from the stored lines alone.
namespace qalvor::cashdesk {

struct AccountSums {
    QString title;
    Money in;
    Money out;
};

struct Movement {
    // The aun of every listed line, in table order; the lines themselves are read when shown.
    QList<qint64> lines;
    // The seven accounts, then the lines of any other account, then the total.
    QList<AccountSums> accounts;
    Money previous;
    Money totalIn;
    Money totalOut;
    Money net() const { return totalIn - totalOut; }
    Money closing() const { return previous + net(); }
};

Movement movementOf(YearDatabase &year, const QDate &from, const QDate &to);

} // namespace qalvor::cashdesk
