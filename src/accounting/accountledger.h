#pragma once

#include "accounting/classrevenue.h"
#include "core/money.h"

#include <QList>
#include <QStringList>

namespace qalvor {
class YearDatabase;
}

// The ledger of one journal account over a period: every amount debited to it and every amount
// credited to it, each with the other account of its operation, then the closing rows.
namespace qalvor::accounting {

struct AccountLedger {
    // The rows of each side in stored order: amount, other account, operation number, date.
    QList<QStringList> debitSide;
    QList<QStringList> creditSide;
    Money debitTotal;
    Money creditTotal;

    Money balance() const { return creditTotal - debitTotal; }
    bool open() const { return !balance().isZero(); }
    // The rows under each side's header, closing rows included: both sides have the same number of
    // rows, the longer side's lines plus three.
    QList<QStringList> debitGrid() const;
    QList<QStringList> creditGrid() const;
};

// Each line of the account names the account of the line it pairs with (ledger::visitAccountLines);
// a line that pairs with none names no other account.
AccountLedger accountLedger(YearDatabase &year, const QString &account, const Period &period);

} // namespace qalvor::accounting
