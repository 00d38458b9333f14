/*
 * Holds the SQL by which a student's row is found, changed and renumbered in Tetudiants, and reads
 * and moves the counter of deleted numbers in the settings. Numbers in class go through CAST, so
 * they compare by value and not by spelling. No function here opens a transaction: a caller that
 * combines several steps must wrap them in one.
 */
#include "students/studentrecordstorage.h"

#include "core/database.h"
#include "core/schema.h"
#include "core/settingsstorage.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace qalvor::students::record {
namespace {

// A number in class is read as the whole number its text begins with.
const QString kLive = QStringLiteral("CAST(num AS INTEGER) < 1000000");
const QString kActive = QStringLiteral("CAST(act AS INTEGER) = 1");
// studentFrom reads these columns by position, so the list and its indexes must change together.
const QString kStudentColumns = QStringLiteral("aut, cla, num, nom, sex, tel, adr, ser, dat, act, pho");

// The query must already stand on a row.
StudentRow studentFrom(const QSqlQuery &query)
{
    StudentRow row;
    row.aut = query.value(0).toLongLong();
    row.cla = query.value(1).toString();
    row.num = query.value(2).toString();
    row.nom = query.value(3).toString();
    row.sex = query.value(4).toString();
    row.tel = query.value(5).toString();
    row.adr = query.value(6).toString();
    row.ser = query.value(7).toString();
    row.dat = query.value(8).toString();
    row.act = query.value(9).toString();
    row.pho = query.value(10).toByteArray();
    return row;
}

} // namespace

QList<StudentRow> liveStudentsNearSerial(const Database &db, const QString &typed, qint64 value)
{
    // With a value of 0 the CAST test also matches serials that begin with no digits, as SQLite
    // casts those to 0, so callers must test the rows again. Ordering by rowid keeps the first
    // match stable.
    QSqlQuery query = db.run(QStringLiteral("SELECT ") + kStudentColumns + QStringLiteral(" FROM Tetudiants WHERE ")
                                 + kLive + QStringLiteral(" AND ") + kActive
                                 + QStringLiteral(" AND (ser = ? OR CAST(ser AS INTEGER) = ?) ORDER BY rowid"),
                             {typed, value});
    QList<StudentRow> rows;
    while (query.next())
        rows << studentFrom(query);
    return rows;
}

std::optional<StudentRow> studentByKey(const Database &db, qint64 aut)
{
    QSqlQuery query = db.run(QStringLiteral("SELECT ") + kStudentColumns + QStringLiteral(" FROM Tetudiants WHERE aut = ?"),
                             {aut});
    if (!query.next())
        return std::nullopt;
    return studentFrom(query);
}

long long highestLiveNumber(const Database &db, const QString &cla)
{
    // The maximum is taken over the cast values, since as text "9" would beat "10". Without rows
    // it is NULL, which converts to 0.
    return db.value(QStringLiteral("SELECT max(CAST(num AS INTEGER)) FROM Tetudiants WHERE cla = ? AND ") + kLive, {cla})
        .toLongLong();
}

bool numberTakenByOther(const Database &db, const QString &cla, long long number, qint64 aut)
{
    // There is no test on act, so a disabled student keeps his number taken too.
    return db.firstRow(QStringLiteral("SELECT 1 FROM Tetudiants WHERE cla = ? AND CAST(num AS INTEGER) = ? "
                                      "AND aut <> ? LIMIT 1"),
                       {cla, number, aut})
        .has_value();
}

void updateStudent(const Database &db, qint64 aut, const StudentFields &fields)
{
    // The nni field is written to the adr column. The serial stays untouched, and liu, birth and
    // classNumber are not written here.
    db.run(QStringLiteral("UPDATE Tetudiants SET cla = ?, num = ?, dat = ?, nom = ?, sex = ?, tel = ?, adr = ?, "
                          "pho = ? WHERE aut = ?"),
           {fields.cla, fields.num, fields.enrolled, fields.nom, fields.sex, fields.tel, fields.nni, fields.photo, aut});
}

long long nextDeletedNumber(const Database &db)
{
    const long long stored = readSettings(db).nes;
    const long long highest =
        db.value(QStringLiteral("SELECT max(CAST(num AS INTEGER)) FROM Tetudiants WHERE CAST(num AS INTEGER) >= ?"),
                 {kFirstDeletedNumber})
            .toLongLong();
    // Protects against a counter that lags behind the table: a setting of 1000003 with 1000005
    // stored gives 1000006. With no deleted student, highest is 0 and the first deleted number is
    // the lower bound.
    return std::max({stored, kFirstDeletedNumber, highest + 1});
}

void setNextDeletedNumber(const Database &db, long long next)
{
    setNextDeletedStudentNumber(db, next);
}

void setStudentNumber(const Database &db, qint64 aut, const QString &num)
{
    // Rows filed under the old number are not touched, so the caller must read that number
    // beforehand and refile them.
    db.run(QStringLiteral("UPDATE Tetudiants SET num = ? WHERE aut = ?"), {num, aut});
}

} // namespace qalvor::students::record
