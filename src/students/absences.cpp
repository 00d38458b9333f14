/*
 * Applies the rules for saving, deleting and totalling a student's absences, and leaves the SQL to
 * the storage functions. A save first passes countHours, then the duplicate check, then the write,
 * and the first refusal ends it. Both writing functions commit only on their success path, so each
 * early return leaves the transaction uncommitted.
 */
#include "students/absences.h"

#include "core/database.h"
#include "core/exactnumber.h"
#include "core/yeardatabase.h"
#include "students/absencestexts.h"

namespace qalvor::students::absences {

QString messageFor(SaveOutcome outcome)
{
    switch (outcome) {
    case SaveOutcome::Done:
        return {};
    case SaveOutcome::NoFrom:
        return texts::kChooseFrom;
    case SaveOutcome::NoTo:
        return texts::kChooseTo;
    case SaveOutcome::NoSubject:
        return texts::kChooseSubject;
    case SaveOutcome::EndBeforeStart:
        return texts::kEndBeforeStart;
    case SaveOutcome::SameHoursSaved:
        return texts::kAlreadySaved;
    }
    // An outcome without a case above would end here with an empty text, which reads like Done, so
    // a new refusal needs its own case.
    return {};
}

// The order of the checks decides which refusal the user sees when several apply. Hour values 8
// and 10 give 2 hours.
HourCount countHours(const AbsenceEntry &entry)
{
    const auto from = hourValue(entry.from);
    if (!from)
        return {SaveOutcome::NoFrom};
    const auto to = hourValue(entry.to);
    if (!to)
        return {SaveOutcome::NoTo};
    if (entry.subject.isEmpty())
        return {SaveOutcome::NoSubject};
    if (*from > *to)
        return {SaveOutcome::EndBeforeStart};
    return {SaveOutcome::Done, *to - *from};
}

SaveOutcome saveAbsence(YearDatabase &year, const StudentKey &student, std::optional<qint64> chosen,
                        const AbsenceEntry &entry)
{
    const Database &db = year.cont1();
    const HourCount count = countHours(entry);
    if (count.outcome != SaveOutcome::Done)
        return count.outcome;
    const storage::AbsenceValues values{student.cla, student.num,  student.nom,     entry.date,  entry.from,
                                        entry.to,    count.hours,  entry.subject,   entry.remark};
    // Opened before the duplicate check, so that the check and the write belong to one
    // transaction.
    Transaction transaction(db);
    if (storage::sameHoursTaken(db, values, chosen))
        return SaveOutcome::SameHoursSaved;
    // The test of `chosen` comes first because it guards the dereference. An update that finds no
    // row returns false and falls through to the insert.
    if (!chosen || !storage::updateAbsence(db, *chosen, values))
        storage::insertAbsence(db, values);
    transaction.commit();
    return SaveOutcome::Done;
}

DeleteOutcome deleteAbsence(YearDatabase &year, const StudentKey &student, std::optional<qint64> chosen)
{
    const Database &db = year.cont1();
    if (!chosen)
        return DeleteOutcome::NoneChosen;
    Transaction transaction(db);
    // Class and number go along with the row's id, so a row that is no longer this student's
    // counts as gone.
    if (!storage::deleteAbsence(db, *chosen, student.cla, student.num))
        return DeleteOutcome::Gone;
    transaction.commit();
    return DeleteOutcome::Done;
}

Register registerOf(YearDatabase &year, const QString &cla, const QString &num)
{
    Register result;
    result.rows = storage::absencesOf(year.cont1(), cla, num);
    ExactNumber total;
    // The hours are stored as text and added as exact numbers, which avoids floating-point
    // rounding in the total.
    for (const auto &row : std::as_const(result.rows))
        total = total + ExactNumber::readLeading(row.hours);
    result.totalHours = total.toText();
    return result;
}

QString shownDate(const storage::AbsenceRow &row)
{
    // A date that is not valid is shown as the row's own text instead of a blank.
    return row.date.isValid() ? row.date.toString(QStringLiteral("dd/MM/yyyy")) : row.dateText;
}

} // namespace qalvor::students::absences
