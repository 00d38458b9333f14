/*
 * Opens, saves and deletes a student by combining the student table with the identity, marks,
 * absence and report-card storage. Saving and deleting follow one path: attach the cards database,
 * begin a transaction, read the row again by its key, test it, write, commit. A return before the
 * commit is how a refused operation leaves everything as it was. The row read at the start also
 * supplies the old class and number, by which the filed rows are found after the student's own row
 * has changed.
 */
#include "students/studentrecord.h"

#include "classes/classstorage.h"
#include "core/database.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "students/absencestorage.h"
#include "students/enrolment.h"
#include "students/marksstorage.h"
#include "students/reportcardstorage.h"
#include "students/serialnumber.h"
#include "students/studentstexts.h"

namespace qalvor::students::record {
namespace {

// A number without leading digits reads as 0 and therefore counts as live.
bool isLive(const storage::StudentRow &row)
{
    return leadingNumber(row.num) < storage::kFirstDeletedNumber;
}

// Values are passed by position and nearly all are texts, so a swapped pair would still compile.
// The order must follow the declaration of IdentityFields.
storage::IdentityFields identityOf(const storage::StudentFields &fields)
{
    return {fields.nni, fields.liu, fields.birth, fields.cla, fields.num, fields.enrolled, fields.nom, fields.sex,
            fields.tel, fields.classNumber};
}

// The marks, absences and report cards filed under a class and number follow the student to another.
void moveFiledRows(const Database &db, const QString &fromCla, long long fromNum, const QString &toCla,
                   const QString &toNum, qint64 toClassNumber)
{
    moveMarks(db, fromCla, fromNum, toCla, toNum, toClassNumber);
    absences::storage::moveAbsences(db, fromCla, fromNum, toCla, toNum);
    moveReportCards(db, fromCla, fromNum, toCla, toNum, toClassNumber);
}

} // namespace

std::optional<OpenedStudent> openStudent(YearDatabase &year, const QString &typedSerial)
{
    // An empty text would otherwise equal the serial of a student stored without one.
    if (typedSerial.isEmpty())
        return std::nullopt;
    const Database &db = year.withCards();
    // A text that reads as no serial number opens only the serial written exactly so.
    const qint64 value = leadingNumber(typedSerial);
    for (const storage::StudentRow &row : storage::liveStudentsNearSerial(db, typedSerial, value)) {
        // The query only narrows the candidates; this test decides, and the first match wins. The
        // identity is looked up by the stored serial, so typing "123" still finds what is filed
        // under "0000123".
        if (row.ser == typedSerial || (value > 0 && leadingNumber(row.ser) == value))
            return OpenedStudent{row, storage::identityBySerial(db, row.ser)};
    }
    return std::nullopt;
}

ClassChoice chooseClass(YearDatabase &year, const QString &cla)
{
    const Database &db = year.cont1();
    const auto stored = classes::classByName(db, cla);
    // Gaps are not filled: live numbers 1, 2 and 7 propose 8, and a class without live students
    // proposes 1.
    return {QString::number(storage::highestLiveNumber(db, cla) + 1),
            stored ? std::optional<qint64>(stored->number) : std::nullopt};
}

QString messageFor(SaveOutcome outcome)
{
    // There is no default label, so a compiler that checks switches can point out an outcome
    // without a message.
    switch (outcome) {
    case SaveOutcome::Done:
        return {};
    case SaveOutcome::NoClass:
        return texts::kChooseClass;
    case SaveOutcome::NoNumber:
        return texts::kEnterNumber;
    case SaveOutcome::ZeroNumber:
        return texts::kBadNumber;
    case SaveOutcome::NumberTooLarge:
        return texts::kNumberTooLong;
    case SaveOutcome::NoName:
        return texts::kEnterName;
    case SaveOutcome::NoSex:
        return texts::kChooseSex;
    case SaveOutcome::NumberTaken:
        return texts::kNumberTaken;
    case SaveOutcome::NotStored:
        return sharedtexts::kSerialNotStored;
    }
    return {};
}

SaveOutcome saveRecord(YearDatabase &year, qint64 aut, const RecordEntry &entry)
{
    if (entry.cla.isEmpty())
        return SaveOutcome::NoClass;
    if (entry.num.isEmpty())
        return SaveOutcome::NoNumber;
    // Only the leading digits count: "12b" is checked as 12, while "-5" reads as 0 and is refused.
    const long long number = leadingNumber(entry.num);
    if (number == 0)
        return SaveOutcome::ZeroNumber;
    if (number > kLastNumberInClass)
        return SaveOutcome::NumberTooLarge;
    if (entry.nom.isEmpty())
        return SaveOutcome::NoName;
    if (entry.sex != texts::kBoy && entry.sex != texts::kGirl)
        return SaveOutcome::NoSex;

    // Attached before the transaction: SQLite attaches no file inside one.
    const Database &db = year.withCards();
    Transaction transaction(db);
    // The panel may hold a student who was deleted since it was opened, so his row is read again
    // here.
    const auto stored = storage::studentByKey(db, aut);
    if (!stored || !isLive(*stored))
        return SaveOutcome::NotStored;
    // His own key is left out, otherwise saving without changing the number would collide with
    // himself.
    if (storage::numberTakenByOther(db, entry.cla, number, aut))
        return SaveOutcome::NumberTaken;
    const auto owner = classes::classByName(db, entry.cla);
    if (!owner)
        return SaveOutcome::NoClass;

    const storage::StudentFields fields{entry.cla, entry.num, entry.nom, entry.sex, entry.tel, entry.nni, entry.liu,
                               entry.birth, entry.enrolled.toString(Qt::ISODate), owner->number,
                               entry.photo.isEmpty() ? QByteArrayLiteral("01") : entry.photo};
    // An empty serial names no identity row of his; a student who came without one gets his here.
    if (!stored->ser.isEmpty())
        storage::saveIdentity(db, stored->ser, identityOf(fields));
    // The copy in stored keeps the old class and number, which the move below still needs after
    // this update.
    storage::updateStudent(db, aut, fields);
    const long long storedNumber = leadingNumber(stored->num);
    // Numbers are compared by value: going from "7" to "07" in the same class moves no filed rows.
    if (stored->cla != entry.cla || storedNumber != number)
        moveFiledRows(db, stored->cla, storedNumber, entry.cla, entry.num, owner->number);
    transaction.commit();
    return SaveOutcome::Done;
}

Deletion deleteStudent(YearDatabase &year, qint64 aut)
{
    const Database &db = year.withCards();
    Transaction transaction(db);
    const auto stored = storage::studentByKey(db, aut);
    // The default Deletion says NotStored. Deleting the same student twice ends here, because his
    // number is then in the deleted range.
    if (!stored || !isLive(*stored))
        return {};
    // His report card and identity rows are found by his serial.
    if (stored->ser.isEmpty())
        return {DeleteOutcome::NoSerial};
    const long long deleted = storage::nextDeletedNumber(db);
    const QString deletedText = QString::number(deleted);
    // Moved on in the same transaction, so no other deletion is handed this number: taking 1000004
    // leaves 1000005 as the next.
    storage::setNextDeletedNumber(db, deleted + 1);
    storage::setStudentNumber(db, aut, deletedText);
    const long long number = leadingNumber(stored->num);
    renumberMarks(db, stored->cla, number, deletedText);
    absences::storage::renumberAbsences(db, stored->cla, number, deletedText);
    // Marks and absences are kept under the deleted number, but report cards are removed, still by
    // the old number.
    removeReportCards(db, stored->ser, stored->cla, number);
    storage::fileIdentities(db, stored->ser, deleted);
    transaction.commit();
    return {DeleteOutcome::Done, deleted};
}

} // namespace qalvor::students::record
