#include "teachers/teacherrecords.h"

#include "core/database.h"
#include "core/gridsort.h"
#include "core/numberreading.h"
#include "core/serialcounter.h"
#include "core/settingsstorage.h"
#include "teachers/teachertexts.h"

#include <algorithm>

namespace qalvor::teachers {
namespace {

storage::TeacherValues valuesOf(const TeacherForm &form)
{
    return {form.name, form.phone, form.subject, form.joined, form.address};
}

} // namespace

TeacherForm trimmed(TeacherForm form)
{
    for (QString *text : {&form.name, &form.phone, &form.subject, &form.address})
        *text = text->trimmed();
    return form;
}

std::optional<Refusal> checkForm(const TeacherForm &form)
{
    if (form.phone.isEmpty())
        return Refusal{texts::kEnterPhone, FormField::Phone};
    if (form.name.isEmpty())
        return Refusal{texts::kEnterName, FormField::Name};
    return std::nullopt;
}

std::optional<storage::TeacherRow> openTeacher(const Database &db, const QString &typed)
{
    return storage::firstActiveBySerial(db, typed, scaledWhole(readLeadingNumber(typed), 0));
}

QList<storage::TeacherRow> teacherList(const Database &db)
{
    QList<storage::TeacherRow> rows = storage::activeTeachers(db);
    std::stable_sort(rows.begin(), rows.end(), [](const storage::TeacherRow &a, const storage::TeacherRow &b) {
        return gridsort::lessThan(a.ser, b.ser);
    });
    return rows;
}

NextSerial nextSerial(const Database &db)
{
    const std::optional<long long> counter = teacherSerialCounter(db);
    if (counter && *counter >= kSerialLimit)
        return {std::nullopt, texts::kSerialLimit};
    const std::optional<QString> serial = counter ? serialOfCounter(*counter) : std::nullopt;
    if (!serial || storage::serialTaken(db, *counter))
        return {std::nullopt, texts::kSerialUnavailable};
    return {serial, QString()};
}

AddOutcome addTeacher(const Database &db, const TeacherForm &form, const QString &serial)
{
    Transaction transaction(db);
    const std::optional<long long> counter = teacherSerialCounter(db);
    if (!counter || serialOfCounter(*counter) != serial || storage::serialTaken(db, *counter))
        return AddOutcome::SerialUnavailable;
    storage::insertTeacher(db, serial, valuesOf(form));
    setNextTeacherSerial(db, *counter + 1);
    transaction.commit();
    return AddOutcome::Done;
}

bool saveRecord(const Database &db, qint64 aut, const QString &serial, const TeacherForm &form)
{
    Transaction transaction(db);
    if (!storage::updateTeacher(db, aut, serial, valuesOf(form)))
        return false;
    transaction.commit();
    return true;
}

bool deleteTeacher(const Database &db, qint64 aut)
{
    Transaction transaction(db);
    if (!storage::markDeleted(db, aut))
        return false;
    transaction.commit();
    return true;
}

} // namespace qalvor::teachers
