/*
 * Runs the SQL that reads, writes, refiles and deletes rows of Tabsences on the Database the
 * caller hands in. No function here opens a transaction, so a caller whose steps must stand or
 * fall together opens one around them, as fillAnnualCards does around absenceHours. Dates are
 * written and compared through one helper, so both sides have the same text form.
 */
#include "students/absencestorage.h"

#include "core/database.h"
#include "core/schema.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qalvor::students::absences::storage {
namespace {

// Gives "2024-03-05" for 5 March 2024. sameHoursTaken compares dat as text, so it depends on
// inserts and updates using this same form.
QString isoDate(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

} // namespace

QList<AbsenceRow> absencesOf(const Database &db, const QString &cla, const QString &num)
{
    QList<AbsenceRow> rows;
    QSqlQuery query = db.run(QStringLiteral("SELECT aut, dat, hr1, hr2, nbr, mat, rem FROM Tabsences "
                                            "WHERE cla = ? AND num = ?")
                                 + schema::readingOrder(schema::Kind::Year, QStringLiteral("Tabsences")),
                             {cla, num});
    while (query.next()) {
        const QString dateText = query.value(1).toString();
        // The columns are read by position, so the SELECT list and this row must change together.
        // Only the first ten characters are parsed: "2024-03-05 00:00:00" gives 5 March 2024,
        // while a text that is no date gives an invalid QDate and stays readable in dateText.
        rows.append({query.value(0).toLongLong(), QDate::fromString(dateText.left(10), Qt::ISODate), dateText,
                     query.value(2).toString(), query.value(3).toString(), query.value(4).toString(),
                     query.value(5).toString(), query.value(6).toString()});
    }
    return rows;
}

bool sameHoursTaken(const Database &db, const AbsenceValues &values, std::optional<qint64> except)
{
    // Without `except` a null is bound: IS NOT null holds for each row that has a key, whereas <>
    // null would match no row and hide every clash.
    return db
        .firstRow(QStringLiteral("SELECT 1 FROM Tabsences WHERE cla = ? AND num = ? AND dat = ? AND hr1 = ? "
                                 "AND hr2 = ? AND aut IS NOT ? LIMIT 1"),
                  {values.cla, values.num, isoDate(values.date), values.from, values.to,
                   except ? QVariant(*except) : QVariant(QMetaType(QMetaType::LongLong))})
        .has_value();
}

qint64 insertAbsence(const Database &db, const AbsenceValues &values)
{
    return db.insert(QStringLiteral("INSERT INTO Tabsences (cla, num, nom, dat, hr1, hr2, nbr, mat, rem) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {values.cla, values.num, values.nom, isoDate(values.date), values.from, values.to,
                      QString::number(values.hours), values.subject, values.remark});
}

bool updateAbsence(const Database &db, qint64 aut, const AbsenceValues &values)
{
    // Class and number stand beside the key in the WHERE, so a key belonging to another student
    // changes nothing and gives false.
    const QSqlQuery query = db.run(QStringLiteral("UPDATE Tabsences SET dat = ?, hr1 = ?, hr2 = ?, nbr = ?, mat = ?, "
                                                  "rem = ? WHERE aut = ? AND cla = ? AND num = ?"),
                                   {isoDate(values.date), values.from, values.to, QString::number(values.hours),
                                    values.subject, values.remark, aut, values.cla, values.num});
    return query.numRowsAffected() == 1;
}

bool deleteAbsence(const Database &db, qint64 aut, const QString &cla, const QString &num)
{
    const QSqlQuery query =
        db.run(QStringLiteral("DELETE FROM Tabsences WHERE aut = ? AND cla = ? AND num = ?"), {aut, cla, num});
    return query.numRowsAffected() == 1;
}

QStringList absenceHours(const Database &db, const QString &cla, const QString &num)
{
    QStringList hours;
    QSqlQuery query = db.run(QStringLiteral("SELECT nbr FROM Tabsences WHERE cla = ? AND num = ?"), {cla, num});
    while (query.next())
        hours << query.value(0).toString();
    return hours;
}

void moveAbsences(const Database &db, const QString &fromCla, long long fromNum, const QString &toCla,
                  const QString &toNum)
{
    // The cast lets stored "07" and "7" both match 7; the rows then carry toNum exactly as given.
    db.run(QStringLiteral("UPDATE Tabsences SET cla = ?, num = ? WHERE cla = ? AND CAST(num AS INTEGER) = ?"),
           {toCla, toNum, fromCla, fromNum});
}

void renumberAbsences(const Database &db, const QString &cla, long long fromNum, const QString &toNum)
{
    // Rows already filed under toNum are not set apart: moving 3 to 4 while 4 still has rows mixes
    // the two, so a caller shifting several numbers must free the target first.
    db.run(QStringLiteral("UPDATE Tabsences SET num = ? WHERE cla = ? AND CAST(num AS INTEGER) = ?"),
           {toNum, cla, fromNum});
}

} // namespace qalvor::students::absences::storage
