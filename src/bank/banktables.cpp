/*
 * Adds, reads, groups and deletes the rows of Tbank, each function with a single statement on the
 * database it is given. The aut of the cash line is the key for the opening check and the
 * deletion.
 */
#include "bank/banktables.h"

#include "core/database.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qalvor::bank {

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

// The first stored row of that aut decides, and an aut without a row is not an opening.
bool openingBankRow(const Database &db, qint64 aut)
{
    const auto row = db.firstRow(QStringLiteral("SELECT act FROM Tbank WHERE aut = ? ORDER BY rowid LIMIT 1"), {aut});
    return row && row->value(0).toString() == QLatin1String("1");
}

void removeBankRows(const Database &db, qint64 aut)
{
    db.run(QStringLiteral("DELETE FROM Tbank WHERE aut = ?"), {aut});
}

// Each group carries its row count as the third value; ISO text keeps both date bounds in calendar
// order.
QList<AmountGroup> bankGroups(const Database &db, const QDate &from, const QDate &to)
{
    return amountGroups(db, QStringLiteral("SELECT Mod, mon, count(*) FROM Tbank WHERE dat >= ? AND dat <= ? GROUP BY Mod, mon"),
                        {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
}

} // namespace qalvor::bank
