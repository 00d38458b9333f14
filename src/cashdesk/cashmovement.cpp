#include "cashdesk/cashmovement.h"

#include "cashdesk/cashamount.h"
#include "cashdesk/cashtexts.h"

namespace qalvor::cashdesk {

Movement movementOf(const Database &db, const QDate &from, const QDate &to)
{
    using namespace texts;
    // Row title and the line account it counts.
    const QList<QPair<QString, QString>> accounts = {
        {kRowStudents, kStudents}, {kRowTeachers, kTeachers}, {kRowPartners, kPartners}, {kRowStaff, kStaff},
        {kRowExpenses, kExpenses}, {kRowBank, kBank},         {kRowOpening, kOpening},
    };
    Movement m;
    for (const auto &account : accounts)
        m.accounts.append({account.first, Money(), Money()});
    m.accounts.append({kRowOther, Money(), Money()});

    for (const auto &[direction, amount] : cashBefore(db, from))
        m.previous = m.previous + (direction == kCashIn ? storedAmount(amount) : -storedAmount(amount));

    if (from <= to)
        m.lines = movementLines(db, from, to);
    for (const MovementLine &line : std::as_const(m.lines)) {
        qsizetype row = accounts.size();
        for (qsizetype i = 0; i < accounts.size(); ++i) {
            if (accounts.at(i).second == line.com) {
                row = i;
                break;
            }
        }
        const Money amount = storedAmount(line.mon);
        if (line.cas == kCashIn)
            m.accounts[row].in = m.accounts[row].in + amount;
        else
            m.accounts[row].out = m.accounts[row].out + amount;
    }
    for (const AccountSums &sums : std::as_const(m.accounts)) {
        m.totalIn = m.totalIn + sums.in;
        m.totalOut = m.totalOut + sums.out;
    }
    m.accounts.append({kRowTotal, m.totalIn, m.totalOut});
    return m;
}

} // namespace qalvor::cashdesk
