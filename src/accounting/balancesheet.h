#pragma once

#include "accounting/classrevenue.h"
#include "core/exactnumber.h"

namespace qalvor {
class Database;
}

// The balance sheet of a period: the bank, the cash box, what partners, teachers and staff owe the
// school or are owed by it, the capital and the profit, balanced by the distributions line. The
// opening of the next school year reads its figures from here.
namespace qalvor::accounting {

// What the income statement's class summary gives the balance sheet.
struct SummaryFigures {
    ExactNumber teachersPay;     // the hourly and monthly teachers' dues
    ExactNumber percentageShare; // the percentage teachers' dues
    ExactNumber profit;
};

struct BalanceSheet {
    // Assets.
    ExactNumber bank;
    ExactNumber cash;
    ExactNumber partnersOwing; // partners owe the school (0 when it owes them)
    ExactNumber teachersOwing; // teachers owe the school (0 when it owes them)
    ExactNumber staff;         // paid to staff less the salaries settled, negative or not
    ExactNumber assets;        // the current assets, which are all the assets
    // Liabilities and equity.
    ExactNumber teachersOwed;
    ExactNumber partnersOwed;
    ExactNumber balancing; // the assets less liabilities and equity, 0 when they balance
    ExactNumber liabilities;
    ExactNumber capital;
    ExactNumber profit;
    ExactNumber equity;
    ExactNumber liabilitiesAndEquity;
    // Which half shows the partners and the teachers: the owed side when nothing is owing.
    bool partnersOnAssets = true;
    bool teachersOnLiabilities = true;
    bool balanced() const { return balancing.isZero(); }
};

BalanceSheet balanceSheet(const Database &db, const Period &period, const SummaryFigures &summary);

} // namespace qalvor::accounting
