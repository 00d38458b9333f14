/*
 * Checks a new student's form, proposes his number and serial, and stores him. The form checks
 * look at the typed texts alone; proposeNumber and nextSerial read the year's data and reserve
 * nothing. Since another student may be stored between the proposal and the saving, enrol tests
 * class, number and serial again inside its own transaction. The form should pass through trimmed
 * and checkForm first, because enrol does not look for empty fields.
 */
#include "students/enrolment.h"

#include "classes/classstorage.h"
#include "core/database.h"
#include "core/yeardatabase.h"
#include "students/identitystorage.h"
#include "students/serialnumber.h"
#include "students/studentstexts.h"
#include "students/studentstorage.h"

namespace qalvor::students {

// A field of blanks becomes empty here, which is what the isEmpty checks below test for. The
// class, sex, birth place and birth date stay as they came.
EnrolmentForm trimmed(EnrolmentForm form)
{
    for (QString *text : {&form.name, &form.number, &form.phone, &form.nationalNumber})
        *text = text->trimmed();
    return form;
}

std::optional<Refusal> checkBeforeAttach(const EnrolmentForm &form)
{
    if (form.cla.isEmpty())
        return Refusal{texts::kChooseClass};
    if (form.number.isEmpty())
        return Refusal{texts::kEnterNumber, FormField::Number};
    if (form.name.isEmpty())
        return Refusal{texts::kEnterName, FormField::Name};
    if (form.sex.isEmpty())
        return Refusal{texts::kChooseSex};
    if (form.phone.isEmpty())
        return Refusal{texts::kEnterPhone, FormField::Phone};
    return std::nullopt;
}

std::optional<Refusal> checkForm(const EnrolmentForm &form)
{
    if (form.cla.isEmpty())
        return Refusal{texts::kChooseClass};
    if (form.number.isEmpty())
        return Refusal{texts::kEnterNumber, FormField::Number};
    // Zero stands for a text that gives no usable number. A result of 999999 still passes and
    // 1000000 is refused, since higher numbers mark deleted students.
    const qint64 number = leadingNumber(form.number);
    if (number == 0)
        return Refusal{texts::kBadNumber};
    if (number > kLastNumberInClass)
        return Refusal{texts::kNumberTooLong};
    if (form.name.isEmpty())
        return Refusal{texts::kEnterName, FormField::Name};
    if (form.sex.isEmpty())
        return Refusal{texts::kChooseSex};
    if (form.phone.isEmpty())
        return Refusal{texts::kEnterPhone, FormField::Phone};
    return std::nullopt;
}

ClassProposal proposeNumber(YearDatabase &year, const QString &cla)
{
    // Gaps are not filled: with live numbers 1, 2 and 5 the proposal is 6. With 30 students of
    // whom 14 are boys, the others are 16.
    const storage::ClassCounts counts = storage::liveCounts(year.cont1(), cla, texts::kBoy);
    return {counts.highestNumber + 1, counts.students, counts.boys, counts.students - counts.boys};
}

NextSerial nextSerial(YearDatabase &year)
{
    const Database &db = year.cont1();
    const std::optional<qint64> counter = storage::serialCounter(db);
    // Tested before the serial is formed, so that an exhausted counter gets its own message.
    if (counter && *counter >= kSerialLimit)
        return {std::nullopt, texts::kSerialLimit};
    const std::optional<QString> serial = counter ? serialOfCounter(*counter) : std::nullopt;
    // A missing counter leaves serial empty, so the test stops before the counter is dereferenced.
    if (!serial || storage::serialTaken(db, *counter))
        return {std::nullopt, texts::kSerialUnavailable};
    return {serial, QString()};
}

EnrolOutcome enrol(YearDatabase &year, const EnrolmentForm &form, const QString &serial, const QByteArray &photo)
{
    // The cards database must be attached, as the identity row goes there in the same transaction.
    const Database &db = year.withCards();
    Transaction transaction(db);
    const auto chosenClass = classes::classByName(db, form.cla);
    if (!chosenClass || chosenClass->state != QLatin1String("1"))
        return EnrolOutcome::ClassMissing;
    const qint64 number = leadingNumber(form.number);
    if (storage::numberTaken(db, form.cla, number))
        return EnrolOutcome::NumberTaken;
    const std::optional<qint64> counter = storage::serialCounter(db);
    // An empty optional differs from any string, so a counter that yields no serial is refused
    // here too, as is one that has moved on since the panel showed its serial.
    if (!counter || serialOfCounter(*counter) != serial || storage::serialTaken(db, *counter))
        return EnrolOutcome::SerialUnavailable;

    storage::NewStudent student;
    student.form = form;
    // The number is stored in its plain form, so that "07" and "7" are one number everywhere.
    student.form.number = QString::number(number);
    student.serial = serial;
    student.photo = photo;
    student.classNumber = chosenClass->number;
    storage::insertStudent(db, student);
    storage::setSerialCounter(db, *counter + 1);
    const EnrolmentForm &f = student.form;
    // The fields come from the stored copy of the form, so the identity row carries the same plain
    // number as the student's row.
    storage::insertIdentity(db, serial,
                            {f.nationalNumber, f.birthPlace, f.birthDate, f.cla, f.number,
                             f.enrolled.toString(Qt::ISODate), f.name, f.sex, f.phone, student.classNumber});
    transaction.commit();
    return EnrolOutcome::Done;
}

} // namespace qalvor::students
