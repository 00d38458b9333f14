#include "students/studentstorage.h"

#include "core/database.h"
#include "core/schema.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qalvor::students::storage {
namespace {

// Live students carry numbers below this; deleted students this and above.
constexpr qint64 kFirstDeletedNumber = 1000000;

QString settingsRow()
{
    return QStringLiteral("(SELECT rowid FROM Tseries") + schema::readingOrder(schema::Kind::Year, QStringLiteral("Tseries"))
        + QStringLiteral(" LIMIT 1)");
}

QString isoDate(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

} // namespace

ClassCounts liveCounts(const Database &db, const QString &cla, const QString &boy)
{
    const auto row = db.firstRow(QStringLiteral("SELECT COALESCE(MAX(CAST(num AS INTEGER)), 0), COUNT(*), "
                                                "COALESCE(SUM(sex = ?), 0) FROM Tetudiants "
                                                "WHERE cla = ? AND CAST(num AS INTEGER) < ?"),
                                 {boy, cla, kFirstDeletedNumber});
    if (!row)
        return {};
    return {row->value(0).toLongLong(), row->value(1).toInt(), row->value(2).toInt()};
}

bool numberTaken(const Database &db, const QString &cla, qint64 number)
{
    return db.firstRow(QStringLiteral("SELECT 1 FROM Tetudiants WHERE cla = ? AND CAST(num AS INTEGER) = ? LIMIT 1"),
                       {cla, number})
        .has_value();
}

std::optional<qint64> serialCounter(const Database &db)
{
    const auto row = db.firstRow(QStringLiteral("SELECT CAST(num AS INTEGER) FROM Tseries")
                                 + schema::readingOrder(schema::Kind::Year, QStringLiteral("Tseries"))
                                 + QStringLiteral(" LIMIT 1"));
    if (!row)
        return std::nullopt;
    return row->value(0).toLongLong();
}

void setSerialCounter(const Database &db, qint64 counter)
{
    const QSqlQuery query = db.run(QStringLiteral("UPDATE Tseries SET num = ? WHERE rowid = ") + settingsRow(), {counter});
    if (query.numRowsAffected() != 1)
        throw DatabaseError(QStringLiteral("Tseries holds no settings row"));
}

bool serialTaken(const Database &db, qint64 serial)
{
    return db.firstRow(QStringLiteral("SELECT 1 FROM Tetudiants WHERE CAST(ser AS INTEGER) = ? LIMIT 1"), {serial})
        .has_value();
}

void insertStudent(const Database &db, const NewStudent &student)
{
    const EnrolmentForm &f = student.form;
    db.run(QStringLiteral("INSERT INTO Tetudiants (cla, num, nom, pho, sex, tel, adr, ser, dat, act) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '1')"),
           {f.cla, f.number, f.name, student.photo, f.sex, f.phone, f.nationalNumber, student.serial,
            isoDate(f.enrolled)});
}

void insertIdentity(const Database &db, const NewStudent &student)
{
    const EnrolmentForm &f = student.form;
    db.run(QStringLiteral("INSERT INTO cards.Tnni (ser, nni, liu, dat, cla, num, dti, nom, sex, tel, ncla) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {student.serial, f.nationalNumber, f.birthPlace, f.birthDate, f.cla, f.number, isoDate(f.enrolled), f.name,
            f.sex, f.phone, student.classNumber});
}

QList<ListedStudent> liveStudentsOf(const Database &db, const QString &cla)
{
    QList<ListedStudent> students;
    QSqlQuery query = db.run(QStringLiteral("SELECT aut, num, nom, ser, tel, adr FROM Tetudiants "
                                            "WHERE cla = ? AND CAST(num AS INTEGER) < ?")
                                 + schema::readingOrder(schema::Kind::Year, QStringLiteral("Tetudiants")),
                             {cla, kFirstDeletedNumber});
    while (query.next()) {
        students.append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                         query.value(3).toString(), query.value(4).toString(), query.value(5).toString()});
    }
    return students;
}

} // namespace qalvor::students::storage
