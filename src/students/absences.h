#pragma once

#include "core/schoolhours.h"
#include "students/absencestorage.h"

#include <QStringList>

namespace qalvor {
class Database;
class YearDatabase;
}

// A student's absences: recorded by date and hours, corrected, deleted and totalled. Each save and
// deletion is one transaction; an outcome other than Done wrote nothing. Database failures throw
// DatabaseError, also with nothing written.
namespace qalvor::students::absences {

using schoolhours::hourTexts;
using schoolhours::hourValue;

// The student the absences belong to: his class and number, and his name as written into new rows.
struct StudentKey {
    QString cla;
    QString num;
    QString nom;
};

// What the editors hold at a save; an empty hour or subject means nothing is picked.
struct AbsenceEntry {
    QDate date;
    QString from;
    QString to;
    QString subject;
    QString remark;
};

enum class SaveOutcome {
    Done,
    NoFrom,
    NoTo,
    NoSubject,
    EndBeforeStart,
    SameHoursSaved, // the student already has an absence with this date and these hours
};
// The refusal's message; empty for Done.
QString messageFor(SaveOutcome outcome);

// The hours between the two hour texts, or the refusal of the checks that come before the
// duplicate rule.
struct HourCount {
    SaveOutcome outcome = SaveOutcome::Done;
    int hours = 0;
};
HourCount countHours(const AbsenceEntry &entry);

// Adds the absence, or rewrites the student's row `chosen` when there is one (added as new when the
// student no longer has that row).
SaveOutcome saveAbsence(YearDatabase &year, const StudentKey &student, std::optional<qint64> chosen,
                        const AbsenceEntry &entry);

enum class DeleteOutcome {
    Done,
    NoneChosen,
    Gone, // the student no longer has the chosen row
};
DeleteOutcome deleteAbsence(YearDatabase &year, const StudentKey &student, std::optional<qint64> chosen);

// The student's absences in table order and their total hours, in shortest form ("0" for none).
struct Register {
    QList<storage::AbsenceRow> rows;
    QString totalHours = QStringLiteral("0");
};
Register registerOf(YearDatabase &year, const QString &cla, const QString &num);

// A register row's date as the register shows it.
QString shownDate(const storage::AbsenceRow &row);

} // namespace qalvor::students::absences
