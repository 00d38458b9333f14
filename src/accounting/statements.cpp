/*
 * Computes the statements of one period from one database, the balance sheet last because it takes
 * the teachers' pay, the percentage share and the profit from the class summary.
 */
#include "accounting/statements.h"

#include "core/yeardatabase.h"

namespace qalvor::accounting {

Statements statementsOf(YearDatabase &year, const ExactNumber &percent, const Period &period)
{
    const Database &db = year.cont1();
    Statements s;
    s.trialBalance = trialBalance(db, period);
    s.income = incomeStatement(db, percent, period);
    s.summary = classSummary(db, percent, period);
    s.balanceSheet = balanceSheet(db, period, {s.summary.teachersPay, s.summary.percentageShare, s.summary.profit});
    return s;
}

} // namespace qalvor::accounting
