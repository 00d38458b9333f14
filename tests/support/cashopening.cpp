/*
 * Turns a cash text into an amount and books it as a year's opening, throwing
 * std::invalid_argument before anything is booked when the text is no amount.
 */
#include "cashopening.h"

#include "bank/bankbooking.h"
#include "ledger/yearopening.h"

#include <stdexcept>

namespace qalvor::test {

void openYearWith(const Database &db, const QDate &firstDay, const QString &cash)
{
    const auto amount = Money::read(cash);
    if (!amount)
        throw std::invalid_argument("opening cash is no amount: " + cash.toStdString());
    // A first day in 2012 gives "2011-2012".
    const QString pastYear = QStringLiteral("%1-%2").arg(firstDay.year() - 1).arg(firstDay.year());
    bank::bookOpening(db, {pastYear, firstDay, QStringLiteral("08:00:00"), Money(), Money(), *amount});
}

} // namespace qalvor::test
