#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace qalvor {
class Database;
}

// The teachers table Tprofesseurs of the year database, read and written only here. A teacher is
// active while his act is "1"; deleted teachers keep their row with act "0".
namespace qalvor::teachers::storage {

struct TeacherRow {
    qint64 aut = 0;
    QString ser;
    QString nom;
    QString tel;
    QString mat;
    QString dat; // the stored text: an ISO date
    QString adr;
    QString act;
};

// What a save writes besides the serial.
struct TeacherValues {
    QString nom;
    QString tel;
    QString mat;
    QDate dat;
    QString adr;
};

// The first active teacher in table order whose serial is the typed text, or whose serial reads as
// `value` (serials are digits, so "12" and "0000012" are one); an index lookup.
std::optional<TeacherRow> firstActiveBySerial(const Database &db, const QString &typed, std::optional<qint64> value);
// The first active teacher in table order whose phone is exactly the typed text.
std::optional<TeacherRow> firstActiveByPhone(const Database &db, const QString &phone);
// Every active teacher, in table order.
QList<TeacherRow> activeTeachers(const Database &db);
// Whether a stored teacher, deleted or not, holds the serial of this value.
bool serialTaken(const Database &db, qint64 serial);

qint64 insertTeacher(const Database &db, const QString &ser, const TeacherValues &values);
// Rewrites the teacher's row `aut` when it still carries the serial `ser`; false when there is none.
bool updateTeacher(const Database &db, qint64 aut, const QString &ser, const TeacherValues &values);
// Marks the teacher's row deleted (act "0"); false when there is no row `aut`.
bool markDeleted(const Database &db, qint64 aut);

// Every teacher, active or deleted, in table order.
QList<TeacherRow> allTeachers(const Database &db);
// The deleted teachers (act exactly "0"), in table order.
QList<TeacherRow> deletedTeachers(const Database &db);
// Makes the deleted teacher `aut` active again; false when there is no such deleted row.
bool markRestored(const Database &db, qint64 aut);

} // namespace qalvor::teachers::storage
