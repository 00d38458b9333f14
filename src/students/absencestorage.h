#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qalvor {
class Database;
}

// What is read and written of Tabsences: the absences tab, the absence hours of report cards, and the
// student record refiling a student's rows. A student's absences are the rows carrying his class and
// number, compared as text (by value where a function says so).
namespace qalvor::students::absences::storage {

struct AbsenceRow {
    qint64 aut = 0;
    QDate date;
    QString dateText; // the stored text, shown when it is not a date
    QString from;
    QString to;
    QString hours;
    QString subject;
    QString remark;
};

// The values one save writes.
struct AbsenceValues {
    QString cla;
    QString num;
    QString nom;
    QDate date;
    QString from;
    QString to;
    int hours = 0;
    QString subject;
    QString remark;
};

// The student's rows in table order.
QList<AbsenceRow> absencesOf(const Database &db, const QString &cla, const QString &num);
// Whether another row of the student (not `except`) has the same date, from hour and to hour.
bool sameHoursTaken(const Database &db, const AbsenceValues &values, std::optional<qint64> except);
qint64 insertAbsence(const Database &db, const AbsenceValues &values);
// Rewrites the date, hours, subject and remark of the student's row `aut`; false when the student has
// no such row. Class, number and name stay.
bool updateAbsence(const Database &db, qint64 aut, const AbsenceValues &values);
// Deletes the student's row `aut`; false when the student has no such row.
bool deleteAbsence(const Database &db, qint64 aut, const QString &cla, const QString &num);

// The student's absence hours, one stored text per absence.
QStringList absenceHours(const Database &db, const QString &cla, const QString &num);

// Refiles the rows of a class and number (compared by value) under another class and number.
void moveAbsences(const Database &db, const QString &fromCla, long long fromNum, const QString &toCla,
                  const QString &toNum);
// Refiles the rows of a class and number (compared by value) under another number of the class.
void renumberAbsences(const Database &db, const QString &cla, long long fromNum, const QString &toNum);

} // namespace qalvor::students::absences::storage
