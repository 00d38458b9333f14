/*
 * Sums the cash lines of a period by account, with the balance carried over from the days before
 * it. The visitors pass each line to a lambda that adds its amount to the Movement being built.
 */
#include "cashdesk/cashmovement.h"

#include "core/yeardatabase.h"

#include "ledger/amounts.h"
#include "ledger/cashlinestorage.h"
#include "cashdesk/cashtexts.h"

namespace qalvor::cashdesk {

using namespace qalvor::ledger;

Movement movementOf(YearDatabase &year, const QDate &from, const QDate &to)
{
    const Database &db = year.cont1();
    using namespace texts;
    // Titles and accounts must keep the same order, since the account index picks the row: 0 is
    // students, 6 the opening, and 7 the row for others appended below.
    const QStringList titles = {kRowStudents, kRowTeachers, kRowPartners, kRowStaff, kRowExpenses, kRowBank, kRowOpening};
    // The line account each row counts, in the rows' order.
    const QStringList accounts = {kStudents, kTeachers, kPartners, kStaff, kExpenses, kBank, kOpening};
    Movement m;
    for (const QString &title : titles)
        m.accounts.append({title, Money(), Money()});
    m.accounts.append({kRowOther, Money(), Money()});

    visitCashBefore(db, from, kCashIn, [&m](bool in, const QString &mon) {
        m.previous = m.previous + (in ? storedAmount(mon) : -storedAmount(mon));
    });
    // A reversed period adds no lines, but the previous balance still counts.
    if (from <= to) {
        visitMovementLines(db, from, to, accounts, kCashIn, [&m](qint64 aun, int account, bool in, const QString &mon) {
            m.lines.append(aun);
            Money &sum = in ? m.accounts[account].in : m.accounts[account].out;
            sum = sum + storedAmount(mon);
        });
    }
    for (const AccountSums &sums : std::as_const(m.accounts)) {
        m.totalIn = m.totalIn + sums.in;
        m.totalOut = m.totalOut + sums.out;
    }
    // Appended after the summing loop, or the total would count itself.
    m.accounts.append({kRowTotal, m.totalIn, m.totalOut});
    return m;
}

} // namespace qalvor::cashdesk
