/*
 * Applies the rules for opening, listing, adding, rewriting and deleting teachers on top of the
 * table's storage functions. A save is meant to pass through trimmed and checkForm before
 * addTeacher or saveRecord, which do not check the form themselves. nextSerial only proposes a
 * serial and reserves nothing, so addTeacher checks it again within its own transaction. The
 * writes commit as their last step, and an early return leaves the transaction uncommitted.
 */
#include "teachers/teacherrecords.h"

#include "core/database.h"
#include "core/gridsort.h"
#include "core/numberreading.h"
#include "core/serialcounter.h"
#include "core/settingsstorage.h"
#include "core/yeardatabase.h"
#include "teachers/teachertexts.h"

#include <algorithm>

namespace qalvor::teachers {
namespace {

// Filled by position in the order of TeacherValues, where the date comes before the address,
// unlike in TeacherForm.
storage::TeacherValues valuesOf(const TeacherForm &form)
{
    return {form.name, form.phone, form.subject, form.joined, form.address};
}

} // namespace

TeacherForm trimmed(TeacherForm form)
{
    // The form was passed by value, so these pointers change the local copy and not the caller's
    // form.
    for (QString *text : {&form.name, &form.phone, &form.subject, &form.address})
        *text = text->trimmed();
    return form;
}

// Tests for empty texts only, so a box holding just blanks passes unless the form was trimmed
// first.
std::optional<Refusal> checkForm(const TeacherForm &form)
{
    if (form.phone.isEmpty())
        return Refusal{texts::kEnterPhone, FormField::Phone};
    if (form.name.isEmpty())
        return Refusal{texts::kEnterName, FormField::Name};
    return std::nullopt;
}

std::optional<storage::TeacherRow> openTeacher(YearDatabase &year, const QString &typed)
{
    return storage::firstActiveBySerial(year.cont1(), typed, scaledWhole(readLeadingNumber(typed), 0));
}

QList<storage::TeacherRow> teacherList(YearDatabase &year)
{
    QList<storage::TeacherRow> rows = storage::activeTeachers(year.cont1());
    // A stable sort keeps teachers with equal serials in table order.
    std::stable_sort(rows.begin(), rows.end(), [](const storage::TeacherRow &a, const storage::TeacherRow &b) {
        return gridsort::lessThan(a.ser, b.ser);
    });
    return rows;
}

NextSerial nextSerial(YearDatabase &year)
{
    const Database &db = year.cont1();
    const std::optional<long long> counter = teacherSerialCounter(db);
    if (counter && *counter >= kSerialLimit)
        return {std::nullopt, texts::kSerialLimit};
    // A missing counter gives no serial. The test below then stops at !serial, so the counter is
    // read there only when it exists.
    const std::optional<QString> serial = counter ? serialOfCounter(*counter) : std::nullopt;
    if (!serial || storage::serialTaken(db, *counter))
        return {std::nullopt, texts::kSerialUnavailable};
    return {serial, QString()};
}

AddOutcome addTeacher(YearDatabase &year, const TeacherForm &form, const QString &serial)
{
    const Database &db = year.cont1();
    Transaction transaction(db);
    // Read again inside the transaction, since another add may have moved the counter after the
    // panel showed its serial. If the panel was given the serial for 12 and the counter is now 13,
    // the texts differ and nothing is stored.
    const std::optional<long long> counter = teacherSerialCounter(db);
    if (!counter || serialOfCounter(*counter) != serial || storage::serialTaken(db, *counter))
        return AddOutcome::SerialUnavailable;
    storage::insertTeacher(db, serial, valuesOf(form));
    // Committed together with the insert, so a stored teacher and the raised counter go together
    // or not at all.
    setNextTeacherSerial(db, *counter + 1);
    transaction.commit();
    return AddOutcome::Done;
}

bool saveRecord(YearDatabase &year, qint64 aut, const QString &serial, const TeacherForm &form)
{
    const Database &db = year.cont1();
    Transaction transaction(db);
    // No row matches when the key is gone or now carries another serial.
    if (!storage::updateTeacher(db, aut, serial, valuesOf(form)))
        return false;
    transaction.commit();
    return true;
}

bool deleteTeacher(YearDatabase &year, qint64 aut)
{
    const Database &db = year.cont1();
    Transaction transaction(db);
    if (!storage::markDeleted(db, aut))
        return false;
    transaction.commit();
    return true;
}

} // namespace qalvor::teachers
