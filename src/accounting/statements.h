#pragma once

#include "accounting/balancesheet.h"
#include "accounting/classrevenue.h"
#include "accounting/incomestatement.h"
#include "accounting/journallisting.h"

namespace qalvor {
class YearDatabase;
}

namespace qalvor::accounting {

// Every statement of the top bar's period, computed in the order the page shows them: the trial
// balance with the journal, the income statement, its class summary, then the balance sheet, which
// takes the summary's figures.
struct Statements {
    TrialBalance trialBalance;
    IncomeStatement income;
    StatementSummary summary;
    BalanceSheet balanceSheet;
};

// `percent` is the institution's percent the page read when it opened.
Statements statementsOf(YearDatabase &year, const ExactNumber &percent, const Period &period);

} // namespace qalvor::accounting
