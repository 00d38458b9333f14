/*
 * Keeps the SQL for the expenses and the staff pay rows: booking, period reads, the history's
 * lines, removal and the staging of a print. Tdepenses exists twice, as the stored table in main
 * and as the print table in cards, so several statements name the database. The aut of the cash
 * line links rows in both stored tables and is what removal goes by. Period reads compare dat as
 * ISO text with both end days included.
 */
#include "expenses/expensestorage.h"

#include "core/bulkreader.h"
#include "core/database.h"
#include "core/keyedrows.h"
#include "core/schema.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qalvor::expenses {

void addExpense(const Database &db, const ExpenseRow &row)
{
    // The main prefix keeps the row out of the print table of the same name in cards.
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
    while (query.next())
        rows.append({query.value(0).toString(), query.value(1).toString()});
    return rows;
}

bool monthSettled(const Database &db, const QString &mtr, const QString &month)
{
    return db.firstRow(QStringLiteral("SELECT 1 FROM Tpayfonctionnaires WHERE mtr = ? AND moi = ? LIMIT 1"), {mtr, month})
        .has_value();
}

QList<StaffPayRow> staffPayRows(const Database &db, qint64 mtr)
{
    QList<StaffPayRow> rows;
    // Sorting by aut gives the order of booking; rowid settles the order of rows that share one
    // aut.
    QSqlQuery query = db.run(QStringLiteral("SELECT mtr, aut, nom, dat, heu, mon, cas, moi, ger FROM Tpayfonctionnaires "
                                            "WHERE mtr = ? ORDER BY aut, rowid"),
                             {mtr});
    while (query.next()) {
        rows.append({query.value(0).toString(), query.value(1).toLongLong(), query.value(2).toString(),
                     query.value(3).toString(), query.value(4).toString(), query.value(5).toString(),
                     query.value(6).toString(), query.value(7).toString(), query.value(8).toString()});
    }
    return rows;
}

QList<QString> expenseAmounts(const Database &db, const QDate &from, const QDate &to)
{
    // Text comparison works as date comparison because yyyy-MM-dd sorts by year, month, day:
    // "2024-02-29" comes before "2024-03-01". A dat stored in another form would fall outside the
    // range or land in the wrong one.
    BulkReader rows(db, QStringLiteral("SELECT mon FROM Tdepenses WHERE dat >= ? AND dat <= ?"),
                    {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
    QList<QString> amounts;
    while (rows.next())
        amounts << rows.text(0);
    return amounts;
}

QList<KeyedAmount> expensesInPeriod(const Database &db, const QDate &from, const QDate &to)
{
    // The rowid returned here as key is what expensesByKey() later takes to fetch the full row.
    return keyedAmounts(db, QStringLiteral("SELECT rowid, mon FROM Tdepenses WHERE dat >= ? AND dat <= ? ORDER BY rowid"),
                        {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
}

QList<ListedExpense> expensesByKey(const Database &db, const QList<qint64> &keys)
{
    QList<ListedExpense> found;
    // The keys take the place of %1. Each result carries its own rowid, so a caller matches rows
    // by key and not by position.
    readByKeys(db, QStringLiteral("SELECT rowid, dec, mon, dat FROM Tdepenses WHERE rowid IN (%1)"), keys,
               [&found](const BulkReader &rows) {
                   found.append({rows.integer(0), shownText(rows, 1), shownText(rows, 2), shownText(rows, 3)});
               });
    return found;
}

QList<AmountGroup> staffPayGroups(const Database &db, const QDate &from, const QDate &to)
{
    // Rows with equal cas and equal mon text collapse into one group with their count: three
    // payments of "5000" under one cas give a single group counting 3.
    return amountGroups(db,
                        QStringLiteral("SELECT cas, mon, count(*) FROM Tpayfonctionnaires WHERE dat >= ? AND dat <= ? "
                                       "GROUP BY cas, mon"),
                        {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
}

void removeExpenseRows(const Database &db, qint64 aut)
{
    // Both tables are cleared for the aut, since the caller need not know which one holds it. The
    // two deletes are separate statements and no transaction is opened here.
    db.run(QStringLiteral("DELETE FROM main.Tdepenses WHERE aut = ?"), {aut});
    db.run(QStringLiteral("DELETE FROM Tpayfonctionnaires WHERE aut = ?"), {aut});
}

namespace {

QList<ExpenseLine> linesOf(BulkReader &rows)
{
    // The positions follow the column list in listing(): aut, dec, mon, com, dat, heu. Change both
    // together.
    QList<ExpenseLine> lines;
    while (rows.next())
        lines.append({rows.integer(0), rows.text(1), rows.text(2), rows.text(3), rows.text(4), rows.text(5)});
    return lines;
}

QString listing(const QString &where)
{
    // The condition is either empty or starts with a blank, because it is joined directly to the
    // table name. The reading order comes last, as SQL wants ORDER BY after WHERE.
    return QStringLiteral("SELECT aut, dec, mon, com, dat, heu FROM main.Tdepenses") + where
        + schema::readingOrder(schema::Kind::Year, QStringLiteral("Tdepenses"));
}

} // namespace

QList<ExpenseLine> expenseLines(const Database &db)
{
    BulkReader rows(db, listing(QString()));
    return linesOf(rows);
}

QList<ExpenseLine> expenseLines(const Database &db, const QDate &from, const QDate &to)
{
    BulkReader rows(db, listing(QStringLiteral(" WHERE dat >= ? AND dat <= ?")),
                    {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
    return linesOf(rows);
}

bool expenseStored(const Database &db, qint64 aut)
{
    return db.firstRow(QStringLiteral("SELECT 1 FROM main.Tdepenses WHERE aut = ? LIMIT 1"), {aut}).has_value();
}

void stageExpensePrint(const Database &db, const QList<ExpensePrintRow> &rows)
{
    // The earlier print's rows go first, or they would be printed along with the new ones. With an
    // empty list the table stays empty, and the report then shows no period and a total of 0.
    db.run(QStringLiteral("DELETE FROM cards.Tdepenses"));
    // A year's listing runs to thousands of rows: the statement is prepared once.
    Statement insert(db, QStringLiteral("INSERT INTO cards.Tdepenses (dat1, dat2, tos, dec, mon, com, dat) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (const ExpensePrintRow &row : rows)
        insert.run({row.dat1, row.dat2, row.tos, row.dec, row.mon, row.com, row.dat});
}

} // namespace qalvor::expenses
