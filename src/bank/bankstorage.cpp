/*
 * Reads and writes the bank rows in Tbank and fills the staging table cards.Tbanks for the printed
 * list. Rows are tied to their cash line by aut, which the lookups and the deletion use as their
 * key. Both storedBankRows overloads share one field list and one reader, so a full and a dated
 * listing differ only in their WHERE clause.
 */
#include "bank/bankstorage.h"

#include "core/database.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qalvor::bank {
namespace {

// Fields are taken by position, so the order here, in kBankRowFields and in BankRow must stay the
// same: value 2 is Mod, value 3 is mon.
QList<BankRow> rowsOf(QSqlQuery query)
{
    QList<BankRow> rows;
    while (query.next()) {
        rows.append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                     query.value(3).toString(), query.value(4).toString(), query.value(5).toString(),
                     query.value(6).toString(), query.value(7).toString()});
    }
    return rows;
}

const QString kBankRowFields = QStringLiteral("SELECT aut, dec, Mod, mon, dat, heu, ger, act FROM Tbank");

} // namespace

void addBankRow(const Database &db, const BankRow &row)
{
    db.run(QStringLiteral("INSERT INTO Tbank (aut, dec, Mod, mon, dat, heu, ger, act) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
           {row.aut, row.dec, row.mod, row.mon, row.dat, row.heu, row.ger, row.act});
}

QList<QPair<QString, QString>> bankMovements(const Database &db)
{
    QList<QPair<QString, QString>> rows;
    QSqlQuery query = db.run(QStringLiteral("SELECT Mod, mon FROM Tbank"));
    while (query.next())
        rows.append({query.value(0).toString(), query.value(1).toString()});
    return rows;
}

// With several rows for one aut the lowest rowid decides; with none the answer is false.
bool openingBankRow(const Database &db, qint64 aut)
{
    const auto row = db.firstRow(QStringLiteral("SELECT act FROM Tbank WHERE aut = ? ORDER BY rowid LIMIT 1"), {aut});
    return row && row->value(0).toString() == QLatin1String("1");
}

QList<BankRow> storedBankRows(const Database &db)
{
    return rowsOf(db.run(kBankRowFields + QStringLiteral(" ORDER BY rowid")));
}

// Dates are compared as ISO text, which sorts like the calendar: "2024-01-31" comes before
// "2024-02-01". A period that ends before it starts matches no row.
QList<BankRow> storedBankRows(const Database &db, const QDate &from, const QDate &to)
{
    return rowsOf(db.run(kBankRowFields + QStringLiteral(" WHERE dat >= ? AND dat <= ? ORDER BY rowid"),
                         {from.toString(Qt::ISODate), to.toString(Qt::ISODate)}));
}

bool hasBankRow(const Database &db, qint64 aut)
{
    return db.firstRow(QStringLiteral("SELECT 1 FROM Tbank WHERE aut = ? LIMIT 1"), {aut}).has_value();
}

// The old lines go first, or an earlier print would reappear in this one. An empty list therefore
// leaves the table empty.
void stageBankPrint(const Database &db, const QList<BankPrintRow> &rows)
{
    db.run(QStringLiteral("DELETE FROM cards.Tbanks"));
    for (const BankPrintRow &r : rows) {
        db.runPrepared(QStringLiteral("INSERT INTO cards.Tbanks (dat1, dat2, dep, Ret, cre, ded, Mod, dad, der, mor, dar) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {r.dat1.toString(Qt::ISODate), r.dat2.toString(Qt::ISODate), r.dep, r.ret, r.cre, r.ded, r.mod, r.dad,
                r.der, r.mor, r.dar});
    }
}

void removeBankRows(const Database &db, qint64 aut)
{
    db.run(QStringLiteral("DELETE FROM Tbank WHERE aut = ?"), {aut});
}

QList<AmountGroup> bankGroups(const Database &db, const QDate &from, const QDate &to)
{
    return amountGroups(db, QStringLiteral("SELECT Mod, mon, count(*) FROM Tbank WHERE dat >= ? AND dat <= ? GROUP BY Mod, mon"),
                        {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
}

} // namespace qalvor::bank
