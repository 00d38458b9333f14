/*
 * Holds the basic SQL for booking an expense or a staff pay row, reading a staff member's payments
 * and removing the rows of a cash line. Rows are written with the aut of their cash line, and
 * removeExpenseRows() finds them again by it.
 */
#include "expenses/expensetables.h"

#include "core/database.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qalvor::expenses {

void addExpense(const Database &db, const ExpenseRow &row)
{
    db.run(QStringLiteral("INSERT INTO main.Tdepenses (aut, dec, mon, dat, heu, ger, com) VALUES (?, ?, ?, ?, ?, ?, ?)"),
           {row.aut, row.dec, row.mon, row.dat, row.heu, row.ger, row.com});
}

void addStaffPay(const Database &db, const StaffPayRow &row)
{
    db.run(QStringLiteral("INSERT INTO Tpayfonctionnaires (mtr, aut, nom, dat, heu, mon, cas, moi, ger) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {row.mtr, row.aut, row.nom, row.dat, row.heu, row.mon, row.cas, row.moi, row.ger});
}

QList<QPair<QString, QString>> staffPayments(const Database &db, const QString &mtr)
{
    QList<QPair<QString, QString>> rows;
    QSqlQuery query = db.run(QStringLiteral("SELECT cas, mon FROM Tpayfonctionnaires WHERE mtr = ?"), {mtr});
    // The query has no ORDER BY, so callers cannot count on the order of the pairs.
    while (query.next())
        rows.append({query.value(0).toString(), query.value(1).toString()});
    return rows;
}

bool monthSettled(const Database &db, const QString &mtr, const QString &month)
{
    // One matching row is enough to answer, so the search stops at the first.
    return db.firstRow(QStringLiteral("SELECT 1 FROM Tpayfonctionnaires WHERE mtr = ? AND moi = ? LIMIT 1"), {mtr, month})
        .has_value();
}

void removeExpenseRows(const Database &db, qint64 aut)
{
    // The aut may stand in either table, so both are cleared; a delete that matches nothing
    // changes nothing.
    db.run(QStringLiteral("DELETE FROM main.Tdepenses WHERE aut = ?"), {aut});
    db.run(QStringLiteral("DELETE FROM Tpayfonctionnaires WHERE aut = ?"), {aut});
}

} // namespace qalvor::expenses
