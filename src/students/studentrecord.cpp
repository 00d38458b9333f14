#include "students/studentrecord.h"

#include "classes/classtable.h"
#include "classes/studentimport.h"
#include "classes/subjects.h"
#include "core/database.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"

namespace qalvor::students::record {
namespace {

constexpr long long kHighestNumber = 999'999;

bool isLive(const StudentRow &row)
{
    return classes::leadingWholeNumber(row.num) < kFirstDeletedNumber;
}

} // namespace

std::optional<OpenedStudent> openStudent(YearDatabase &year, const QString &typedSerial)
{
    if (typedSerial.isEmpty())
        return std::nullopt;
    const Database &db = year.withCards();
    const QString value = classes::studentimport::serialValue(typedSerial);
    for (const StudentRow &row : liveStudentsNearSerial(db, typedSerial, value)) {
        if (row.ser == typedSerial || classes::studentimport::serialValue(row.ser) == value)
            return OpenedStudent{row, identityBySerial(db, row.ser)};
    }
    return std::nullopt;
}

ClassChoice chooseClass(const Database &db, const QString &cla)
{
    const auto stored = classes::classByName(db, cla);
    return {QString::number(highestLiveNumber(db, cla) + 1),
            stored ? std::optional<qint64>(stored->num) : std::nullopt};
}

QString messageFor(SaveOutcome outcome)
{
    switch (outcome) {
    case SaveOutcome::Done:
        return {};
    case SaveOutcome::NoClass:
        return sharedtexts::kChooseClass;
    case SaveOutcome::NoNumber:
        return QStringLiteral("ادخل رقم التلميذ");
    case SaveOutcome::ZeroNumber:
        return QStringLiteral("رقم التلميذ المدخل غير سليم");
    case SaveOutcome::NumberTooLarge:
        return QStringLiteral("يجب أن لايتجاوز رقم التلميذ ست شفرات");
    case SaveOutcome::NoName:
        return QStringLiteral("ادخل اسم التلميذ");
    case SaveOutcome::NoSex:
        return QStringLiteral("قم باختيار جنس التلميذ");
    case SaveOutcome::NumberTaken:
        return QStringLiteral("غير ممكن .. يوجد تلميذ آخر يحمل نفس الرقم في نفس القسم");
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
    const long long number = classes::leadingWholeNumber(entry.num);
    if (number == 0)
        return SaveOutcome::ZeroNumber;
    if (number > kHighestNumber)
        return SaveOutcome::NumberTooLarge;
    if (entry.nom.isEmpty())
        return SaveOutcome::NoName;
    if (entry.sex != kMale && entry.sex != kFemale)
        return SaveOutcome::NoSex;

    // Attached before the transaction: SQLite attaches no file inside one.
    const Database &db = year.withCards();
    Transaction transaction(db);
    const auto stored = studentByKey(db, aut);
    if (!stored || !isLive(*stored))
        return SaveOutcome::NotStored;
    if (numberTakenByOther(db, entry.cla, number, aut))
        return SaveOutcome::NumberTaken;
    const auto owner = classes::classByName(db, entry.cla);
    if (!owner)
        return SaveOutcome::NoClass;

    const StudentFields fields{entry.cla, entry.num, entry.nom, entry.sex, entry.tel, entry.nni, entry.liu,
                               entry.birth, entry.enrolled.toString(Qt::ISODate), owner->num,
                               entry.photo.isEmpty() ? QByteArrayLiteral("01") : entry.photo};
    // An empty serial names no identity row of his.
    if (!stored->ser.isEmpty())
        updateIdentity(db, stored->ser, fields);
    updateStudent(db, aut, fields);
    const long long storedNumber = classes::leadingWholeNumber(stored->num);
    if (stored->cla != entry.cla || storedNumber != number)
        moveLinkedRows(db, stored->cla, storedNumber, entry.cla, entry.num, owner->num);
    transaction.commit();
    return SaveOutcome::Done;
}

Deletion deleteStudent(YearDatabase &year, qint64 aut)
{
    const Database &db = year.withCards();
    Transaction transaction(db);
    const auto stored = studentByKey(db, aut);
    if (!stored || !isLive(*stored))
        return {};
    // His report card and identity rows are found by his serial.
    if (stored->ser.isEmpty())
        return {DeleteOutcome::NoSerial};
    const long long deleted = nextDeletedNumber(db);
    const QString deletedText = QString::number(deleted);
    setNextDeletedNumber(db, deleted + 1);
    setStudentNumber(db, aut, deletedText);
    const long long number = classes::leadingWholeNumber(stored->num);
    rekeyMarksAndAbsences(db, stored->cla, number, deletedText);
    removeReportCardsAndIdentity(db, stored->ser, stored->cla, number);
    transaction.commit();
    return {DeleteOutcome::Done, deleted};
}

} // namespace qalvor::students::record
