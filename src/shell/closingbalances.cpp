/*
 * Reads the past year's balance sheet and converts its three closing figures to Money, stopping at
 * the first that does not convert.
 */
#include "shell/closingbalances.h"

#include "accounting/yearclosing.h"
#include "core/database.h"
#include "core/yeardatabase.h"

namespace qalvor::shell {
namespace {

Money carried(const ExactNumber &figure, const char *line)
{
    const std::optional<Money> amount = Money::fromExact(figure);
    if (!amount)
        throw DatabaseError(QStringLiteral("closing %1 is not whole hundredths: %2").arg(QLatin1String(line), figure.toText()));
    return *amount;
}

} // namespace

years::CarriedBalances closingBalances(YearDatabase &pastYear, const QDate &today)
{
    const accounting::BalanceSheet sheet = accounting::schoolYearBalanceSheet(pastYear, today);
    // A braced list is evaluated left to right, so when several figures fail, the capital is the
    // one reported.
    return {carried(sheet.capital, "capital"), carried(sheet.bank, "bank"), carried(sheet.cash, "cash")};
}

} // namespace qalvor::shell
