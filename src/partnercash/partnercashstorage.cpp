/*
 * Holds the SQL for the partners' pay rows and for the print table in the cards database. Rows are
 * written and removed by aut, the key shared with the cash line, and read by partner number, by
 * period or as grouped amounts. Both partnerMovements overloads share one SELECT and one row
 * reader, and differ only in their date condition. Dates are bound as ISO text, whose alphabetical
 * order is also calendar order.
 */
#include "partnercash/partnercashstorage.h"

#include "core/bulkreader.h"
#include "core/database.h"
#include "core/schema.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>

namespace qalvor::partnercash {

void addPartnerPay(const Database &db, const PartnerPayRow &row)
{
    db.run(QStringLiteral("INSERT INTO Tpaypartenaires (aut, mtr, nom, mon, Mod, dat, heu) VALUES (?, ?, ?, ?, ?, ?, ?)"),
           {row.aut, row.mtr, row.nom, row.mon, row.mod, row.dat, row.heu});
}

void removePartnerPay(const Database &db, qint64 aut)
{
    db.run(QStringLiteral("DELETE FROM Tpaypartenaires WHERE aut = ?"), {aut});
}

QList<AmountGroup> partnerPayGroups(const Database &db, const QDate &from, const QDate &to)
{
    // Equal amounts by the same payer collapse into one row with a count: three payments of 100
    // come back as 100 counted 3 times.
    return amountGroups(db,
                        QStringLiteral("SELECT Mod, mon, count(*) FROM Tpaypartenaires WHERE dat >= ? AND dat <= ? "
                                       "GROUP BY Mod, mon"),
                        {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
}

QList<PartnerPayRow> partnerPaysBetween(const Database &db, qint64 mtr, const QDate &from, const QDate &to)
{
    QList<PartnerPayRow> rows;
    QSqlQuery query = db.run(QStringLiteral("SELECT aut, mtr, nom, mon, Mod, dat, heu FROM Tpaypartenaires "
                                            "WHERE mtr = ? AND dat BETWEEN ? AND ? ORDER BY rowid"),
                             {mtr, from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
    while (query.next()) {
        rows.append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                     query.value(3).toString(), query.value(4).toString(), query.value(5).toString(),
                     query.value(6).toString()});
    }
    return rows;
}

namespace {

// Reads by position, so the column order in listing() must stay aut, Mod, dat, mon, which is also
// the field order of PartnerMovement.
QList<PartnerMovement> movementsOf(BulkReader &rows)
{
    QList<PartnerMovement> movements;
    while (rows.next())
        movements.append({rows.integer(0), rows.text(1), rows.text(2), rows.text(3)});
    return movements;
}

// The extra condition is pasted after the mtr test, so it must begin with " AND" and its
// placeholders are bound after mtr. The order clause has to come last.
QString listing(const QString &where)
{
    return QStringLiteral("SELECT aut, Mod, dat, mon FROM Tpaypartenaires WHERE mtr = ?") + where
        + schema::readingOrder(schema::Kind::Year, QStringLiteral("Tpaypartenaires"));
}

} // namespace

QList<PartnerMovement> partnerMovements(const Database &db, qint64 mtr)
{
    BulkReader rows(db, listing(QString()), {mtr});
    return movementsOf(rows);
}

QList<PartnerMovement> partnerMovements(const Database &db, qint64 mtr, const QDate &from, const QDate &to)
{
    BulkReader rows(db, listing(QStringLiteral(" AND dat >= ? AND dat <= ?")),
                    {mtr, from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
    return movementsOf(rows);
}

bool partnerPayStored(const Database &db, qint64 aut)
{
    // Only the existence of a row matters, so a constant is selected and the search stops at the
    // first match.
    return db.firstRow(QStringLiteral("SELECT 1 FROM Tpaypartenaires WHERE aut = ? LIMIT 1"), {aut}).has_value();
}

void stagePartnerPrint(const Database &db, const QList<PartnerPrintRow> &rows)
{
    // The cards prefix names an attached database, so the connection must have it attached, as the
    // one from withCards() does. The old rows go first, and an empty list leaves the table empty.
    // No transaction is opened here: the caller holds one around the whole refill.
    db.run(QStringLiteral("DELETE FROM cards.Trecpaypartenaires"));
    for (const PartnerPrintRow &r : rows) {
        db.run(QStringLiteral("INSERT INTO cards.Trecpaypartenaires (nom, tel, dat1, dat2, mpay, mrec, dtr, mor, dtp, mop, "
                              "cas, cre) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {r.nom, r.tel, r.dat1, r.dat2, r.mpay, r.mrec, r.dtr, r.mor, r.dtp, r.mop, r.cas, r.cre});
    }
}

} // namespace qalvor::partnercash
