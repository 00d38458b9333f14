#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace qalvor {
class Database;
}

// What the absences tab reads and writes of Tabsences. A student's absences are the rows carrying his
// class and number, compared as text.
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

} // namespace qalvor::students::absences::storage
