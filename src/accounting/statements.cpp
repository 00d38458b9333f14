#include "accounting/statements.h"

#include "accounting/accountingframe.h"

namespace qalvor::accounting {

Statements statementsOf(const Database &db, const QString &percent, const Period &period)
{
    Statements s;
    s.trialBalance = trialBalance(db, period);
    s.income = incomeStatement(db, percent, period);
    s.summary = classSummary(db, percentOf(percent), period);
    s.balanceSheet = balanceSheet(db, period, {s.summary.teachersPay, s.summary.percentageShare, s.summary.profit});
    return s;
}

} // namespace qalvor::accounting
