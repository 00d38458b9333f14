#include "accounting/yearclosing.h"

#include "accounting/accountingframe.h"

namespace qalvor::accounting {

BalanceSheet schoolYearBalanceSheet(const Database &db, const QDate &today)
{
    const FrameStart year = frameStart(db, today);
    const StatementSummary summary = classSummary(db, percentOf(year.percent), year.period);
    return balanceSheet(db, year.period, {summary.teachersPay, summary.percentageShare, summary.profit});
}

} // namespace qalvor::accounting
