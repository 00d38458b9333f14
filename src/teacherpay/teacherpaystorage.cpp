/*
 * Holds the SQL for the teachers' pay slips and for the three print tables. The slip lists share
 * paysWhere, which fixes the columns and the table order; the print tables share refill, which
 * empties a table and writes it anew. No function here opens a transaction, so a caller whose
 * statements must stand or fall together has to hold one around them.
 */
#include "teacherpay/teacherpaystorage.h"

#include "core/database.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qalvor::teacherpay {
namespace {

// paysWhere reads these columns by position into TeacherPayRow, so their order must stay that of
// its members.
const QString kColumns = QStringLiteral("aut, ser, nom, mon, dat, heu, ger");

QList<TeacherPayRow> paysWhere(const Database &db, const QString &where, const QVariantList &values)
{
    // The condition is joined into the SQL as it stands: callers pass fixed text with placeholders
    // and hand over the values separately.
    QSqlQuery query = db.run(QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM Tpayprofesseurs WHERE ") + where
                                 + QStringLiteral(" ORDER BY rowid"),
                             values);
    QList<TeacherPayRow> rows;
    while (query.next())
        rows << TeacherPayRow{query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                              query.value(3).toString(),   query.value(4).toString(), query.value(5).toString(),
                              query.value(6).toString()};
    return rows;
}

void refill(const Database &db, const QString &table, const QString &columns, int count, const QList<QVariantList> &rows)
{
    // The old rows go even when there are no new ones, which leaves the print table empty rather
    // than showing the previous print.
    db.run(QStringLiteral("DELETE FROM cards.") + table);
    // The count must equal both the names in `columns` and the values in each row; a count of 3
    // gives VALUES (?,?,?).
    const QString sql = QStringLiteral("INSERT INTO cards.%1 (%2) VALUES (%3)")
                            .arg(table, columns, QStringList(count, QStringLiteral("?")).join(u','));
    for (const QVariantList &row : rows)
        db.run(sql, row);
}

} // namespace

void addTeacherPay(const Database &db, const TeacherPayRow &row)
{
    db.run(QStringLiteral("INSERT INTO Tpayprofesseurs (aut, ser, nom, mon, dat, heu, ger) VALUES (?, ?, ?, ?, ?, ?, ?)"),
           {row.aut, row.ser, row.nom, row.mon, row.dat, row.heu, row.ger});
}

void removeTeacherPay(const Database &db, qint64 aut)
{
    // An aut without a slip deletes nothing and is no SQL error, so a caller that needs to know
    // asks teacherPayStored first, as reversePayment does.
    db.run(QStringLiteral("DELETE FROM Tpayprofesseurs WHERE aut = ?"), {aut});
}

bool teacherPayStored(const Database &db, qint64 aut)
{
    return db.firstRow(QStringLiteral("SELECT 1 FROM Tpayprofesseurs WHERE aut = ? LIMIT 1"), {aut}).has_value();
}

QList<TeacherPayRow> teacherPays(const Database &db, const QString &ser)
{
    return paysWhere(db, QStringLiteral("ser = ?"), {ser});
}

QList<TeacherPayRow> teacherPaysBetween(const Database &db, const QString &ser, const QDate &from, const QDate &to)
{
    // Dates are compared as text, which works because ISO dates sort as text in date order:
    // "2024-09-30" comes before "2024-10-01".
    return paysWhere(db, QStringLiteral("ser = ? AND dat >= ? AND dat <= ?"),
                     {ser, from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
}

QList<TeacherPayRow> paysBetween(const Database &db, const QDate &from, const QDate &to)
{
    // Both ends count, and a period that ends before it starts matches no slip.
    return paysWhere(db, QStringLiteral("dat >= ? AND dat <= ?"), {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
}

QString unpaidTable()
{
    return QStringLiteral("Tprofpaspaye");
}

QString percentageTable()
{
    return QStringLiteral("Tprofpourcentage");
}

QString balancesTable()
{
    return QStringLiteral("Tpayprof");
}

void refillUnpaidPrint(const Database &db, const QList<QVariantList> &rows)
{
    refill(db, unpaidTable(), QStringLiteral("nom, ser, dat1, dat2, dat, heu, mon, tos"), 8, rows);
}

void refillPercentagePrint(const Database &db, const QList<QVariantList> &rows)
{
    refill(db, percentageTable(), QStringLiteral("nom, ser, pou, tos, moi, cla, etu, pro, res, eta, bil, hec, ppr, hep, dus"), 15,
           rows);
}

void refillBalancesPrint(const Database &db, const QList<QVariantList> &rows)
{
    refill(db, balancesTable(), QStringLiteral("dat1, dat2, ser, nom, dus, pay, res, tdu, tpy, trs"), 10, rows);
}

QList<AmountGroup> teacherPayGroups(const Database &db, const QDate &from, const QDate &to)
{
    // Slips with the same amount come back as one row with their count, so two slips of 500 give
    // an empty kind, 500 and 2.
    return amountGroups(db,
                        QStringLiteral("SELECT '', mon, count(*) FROM Tpayprofesseurs WHERE dat >= ? AND dat <= ? "
                                       "GROUP BY mon"),
                        {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
}

} // namespace qalvor::teacherpay
