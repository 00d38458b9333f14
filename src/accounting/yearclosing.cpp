/*
 * Computes a past year's balance sheet in one chain: the frame start gives the percentage and
 * period, the class summary turns them into three figures, and the balance sheet takes those over
 * the same period.
 */
#include "accounting/yearclosing.h"

#include "accounting/accountingframe.h"
#include "core/yeardatabase.h"

namespace qalvor::accounting {

BalanceSheet schoolYearBalanceSheet(YearDatabase &pastYear, const QDate &today)
{
    const FrameStart year = frameStart(pastYear, today);
    const Database &db = pastYear.cont1();
    const StatementSummary summary = classSummary(db, year.percent, year.period);
    return balanceSheet(db, year.period, {summary.teachersPay, summary.percentageShare, summary.profit});
}

} // namespace qalvor::accounting
