#include "students/studentstorage.h"

#include "core/database.h"
#include "core/schema.h"
#include "core/settingsstorage.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qalvor::students::storage {
namespace {

// Live students carry numbers below this; deleted students this and above.
constexpr qint64 kFirstDeletedNumber = 1000000;

QString isoDate(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

// Typed texts are stored as texts, an empty cell as the empty text.
QString storedText(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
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
    return studentSerialCounter(db);
}

void setSerialCounter(const Database &db, qint64 counter)
{
    setNextStudentSerial(db, counter);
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

QStringList storedSerials(const Database &db)
{
    QStringList serials;
    QSqlQuery query = db.run(QStringLiteral("SELECT ser FROM Tetudiants WHERE ser IS NOT NULL"));
    while (query.next())
        serials << query.value(0).toString();
    return serials;
}

bool studentStored(const Database &db, const QString &cla, const QString &num, const QString &name)
{
    return db.firstRow(QStringLiteral("SELECT 1 FROM Tetudiants WHERE cla = ? AND num = ? AND nom = ? LIMIT 1"),
                       {storedText(cla), storedText(num), storedText(name)})
        .has_value();
}

void insertImportedStudent(const Database &db, const ImportedStudent &student)
{
    db.run(QStringLiteral("INSERT INTO Tetudiants (cla, num, nom, pho, sex, tel, adr, ser, dat, act) "
                          "VALUES (?, ?, ?, '01', '', ?, '', ?, ?, '1')"),
           {storedText(student.className), storedText(student.number), storedText(student.name),
            storedText(student.phone), storedText(student.serial), student.enrolled.toString(Qt::ISODate)});
}

void setClassStudentsState(const Database &db, const QString &className, const QString &act)
{
    db.run(QStringLiteral("UPDATE Tetudiants SET act = ? WHERE cla = ?"), {act, className});
}

} // namespace qalvor::students::storage
