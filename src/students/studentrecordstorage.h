#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace qalvor {
class Database;
}

// What the student record reads and writes: the student's row, his identity row and the rows filed
// under his class and number in class (marks, absences, report cards). Numbers in class are compared
// by value. The cards database must be attached as "cards" for the identity and report-card steps.
namespace qalvor::students::record {

// A number in class of this value or more marks a deleted student.
constexpr long long kFirstDeletedNumber = 1'000'000;

struct StudentRow {
    qint64 aut = 0;
    QString cla;
    QString num;
    QString nom;
    QString sex;
    QString tel;
    QString adr;
    QString ser;
    QString dat;
    QString act;
    QByteArray pho;
};

// The fields a record save writes.
struct StudentFields {
    QString cla;
    QString num;
    QString nom;
    QString sex;
    QString tel;
    QString nni;
    QString liu;
    QString birth;
    QString enrolled; // ISO date
    qint64 classNumber = 0;
    QByteArray photo; // picture bytes, or "01" for none
};

// Live students of active classes whose serial is the typed text or reads as the given number, in
// reading order.
QList<StudentRow> liveStudentsNearSerial(const Database &db, const QString &typed, qint64 value);
std::optional<StudentRow> studentByKey(const Database &db, qint64 aut);

// The highest number in class of the live students of the class, disabled or not; 0 when none.
long long highestLiveNumber(const Database &db, const QString &cla);
// Whether a student other than the given one has the class and the number in class.
bool numberTakenByOther(const Database &db, const QString &cla, long long number, qint64 aut);

void updateStudent(const Database &db, qint64 aut, const StudentFields &fields);

// The larger of the settings row's next deleted number, the first deleted number and one above the
// highest deleted number stored. Throws DatabaseError when there is no settings row.
long long nextDeletedNumber(const Database &db);
void setNextDeletedNumber(const Database &db, long long next);
void setStudentNumber(const Database &db, qint64 aut, const QString &num);

} // namespace qalvor::students::record
