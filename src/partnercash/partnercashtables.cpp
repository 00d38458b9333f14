/*
 * Writes, removes and reads the pay rows of the partners' cash movements. Each row is tied to its
 * cash line by aut, while the period queries compare ISO date text, which sorts in calendar order.
 */
#include "partnercash/partnercashtables.h"

#include "core/database.h"

#include <QDate>
#include <QSqlQuery>

namespace qalvor::partnercash {

void addPartnerPay(const Database &db, const PartnerPayRow &row)
{
    db.run(QStringLiteral("INSERT INTO Tpaypartenaires (aut, mtr, nom, mon, Mod, dat, heu) VALUES (?, ?, ?, ?, ?, ?, ?)"),
           {row.aut, row.mtr, row.nom, row.mon, row.mod, row.dat, row.heu});
}

void removePartnerPay(const Database &db, qint64 aut)
{
    // Deleting an aut that has no row changes nothing in the table.
    db.run(QStringLiteral("DELETE FROM Tpaypartenaires WHERE aut = ?"), {aut});
}

QList<AmountGroup> partnerPayGroups(const Database &db, const QDate &from, const QDate &to)
{
    // Payer and amount together form the group: 100 paid twice by one side and once by the other
    // gives two groups, counted 2 and 1.
    return amountGroups(db,
                        QStringLiteral("SELECT Mod, mon, count(*) FROM Tpaypartenaires WHERE dat >= ? AND dat <= ? "
                                       "GROUP BY Mod, mon"),
                        {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
}

QList<PartnerPayRow> partnerPaysBetween(const Database &db, qint64 mtr, const QDate &from, const QDate &to)
{
    QList<PartnerPayRow> rows;
    // BETWEEN includes both end days, and rowid fixes the order of rows that share a date.
    QSqlQuery query = db.run(QStringLiteral("SELECT aut, mtr, nom, mon, Mod, dat, heu FROM Tpaypartenaires "
                                            "WHERE mtr = ? AND dat BETWEEN ? AND ? ORDER BY rowid"),
                             {mtr, from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
    while (query.next()) {
        // Values are taken by position, so the SELECT's columns and the fields of PartnerPayRow
        // must keep the same order.
        rows.append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                     query.value(3).toString(), query.value(4).toString(), query.value(5).toString(),
                     query.value(6).toString()});
    }
    return rows;
}

} // namespace qalvor::partnercash
