#pragma once

#include "accounting/classrevenue.h"
#include "core/money.h"

#include <QList>
#include <QString>

namespace qalvor {
class Database;
class YearDatabase;
}

// The general journal of a period and the trial balance of the chart of accounts, read in one pass over
// the journal in its stored order.
namespace qalvor::accounting {

struct JournalListing {
    // The listed lines' keys in stored order; the lines themselves are read when shown.
    QList<qint64> lines;
    Money debit;  // the sum of the debit column
    Money credit; // the sum of the credit column
};

struct AccountTotals {
    QString caption;
    Money debit;
    Money credit;
    // The balance on the side of the larger sum; 0 on the other.
    Money debitBalance() const { return debit > credit ? debit - credit : Money(); }
    Money creditBalance() const { return debit > credit ? Money() : credit - debit; }
};

struct TrialBalance {
    JournalListing journal;
    QList<AccountTotals> accounts; // the chart's accounts, in its order
    Money debit() const;
    Money credit() const;
    Money debitBalances() const;
    Money creditBalances() const;
};

// Nothing is listed when the period's first day comes after its last.
JournalListing journalListing(YearDatabase &year, const Period &period);
TrialBalance trialBalance(const Database &db, const Period &period);

} // namespace qalvor::accounting
