/*
 * Applies the rules for a class's subjects and its subject count. saveSubject changes the picked
 * row or hands over to addSubject; deletions and changes of name or coefficient also reach marks
 * and report cards, through renameSubjectReferences and the StudentUpkeep hooks. Those paths
 * attach the cards database before they open the transaction, and the change is committed together
 * with its follow-ups.
 */
#include "classes/subjects.h"

#include "classes/classstorage.h"
#include "classes/studentupkeep.h"
#include "classes/subjectreferencestorage.h"
#include "classes/subjectstorage.h"
#include "core/database.h"
#include "core/exactnumber.h"
#include "core/gridsort.h"
#include "core/yeardatabase.h"

#include <algorithm>

namespace qalvor::classes {
namespace {

// Far above any count, far below overflow.
constexpr long long kSaturation = 1'000'000'000LL;

bool attachCards(YearDatabase &year)
{
    // Before any transaction: SQLite attaches no file inside one.
    try {
        year.withCards();
        return true;
    } catch (const DatabaseError &error) {
        qWarning("cards database unavailable: %s", error.what());
        return false;
    }
}

SubjectOutcome addSubject(const Database &db, const SubjectEntry &entry, int count)
{
    // The count entered with the new subject must exceed the number already stored: with 5
    // subjects, 5 is refused and 6 passes. Together with the next test this keeps the new subject
    // at position 20 or lower.
    if (count <= subjectCount(db, entry.className))
        return SubjectOutcome::CountReached;
    if (count > kMaxSubjects)
        return SubjectOutcome::CountAbove20;
    const auto owner = classByName(db, entry.className);
    if (!owner)
        return SubjectOutcome::NoClass;
    Transaction transaction(db);
    if (subjectNameTaken(db, entry.className, entry.name))
        return SubjectOutcome::NameTaken;
    insertSubject(db, entry.className, entry.name, numberText(entry.coefficient), count, owner->number);
    transaction.commit();
    return SubjectOutcome::Done;
}

} // namespace

long long leadingWholeNumber(const QString &text)
{
    // The limits are applied before the conversion, so the result fits an int, as the cast in
    // saveSubject needs. A typed 99999999999 gives 1000000000, which the limit of 20 then refuses.
    const ExactNumber value = ExactNumber::readLeading(text);
    if (value > kSaturation)
        return kSaturation;
    if (value < -kSaturation)
        return -kSaturation;
    return *value.wholePart();
}

QList<SubjectRow> inGridOrder(QList<SubjectRow> subjects)
{
    std::sort(subjects.begin(), subjects.end(),
              [](const SubjectRow &a, const SubjectRow &b) { return gridsort::lessThan(a.name, b.name); });
    return subjects;
}

SubjectEntry trimmed(SubjectEntry entry)
{
    entry.name = entry.name.trimmed();
    entry.coefficient = entry.coefficient.trimmed();
    return entry;
}

SubjectOutcome saveSubject(YearDatabase &year, const SubjectEntry &entry, const StudentUpkeep &upkeep)
{
    if (entry.className.isEmpty())
        return SubjectOutcome::NoClass;
    if (entry.name.isEmpty())
        return SubjectOutcome::NoName;
    if (entry.coefficient.isEmpty())
        return SubjectOutcome::NoCoefficient;
    if (entry.count.isEmpty())
        return SubjectOutcome::NoCount;
    const int count = int(leadingWholeNumber(entry.count));
    const Database &db = year.cont1();
    // A picked subject that is gone, or that belongs to another class than the one now chosen, is
    // not changed; the entry is added to the chosen class as a new subject.
    const auto picked = entry.key != 0 ? subjectByKey(db, entry.key) : std::nullopt;
    if (!picked || picked->className != entry.className)
        return addSubject(db, entry, count);

    if (count > kMaxSubjects)
        return SubjectOutcome::CountAbove20;
    if (subjectNameTaken(db, entry.className, entry.name, entry.key))
        return SubjectOutcome::NameTaken;
    const bool nameChanges = picked->name != entry.name;
    // Converted before the comparison, so the typed coefficient is judged in the form in which it
    // would be stored.
    const QString coefficient = numberText(entry.coefficient);
    const bool coefficientChanges = picked->coefficient != coefficient;
    if ((nameChanges || coefficientChanges) && !attachCards(year))
        return SubjectOutcome::CardsUnavailable;
    Transaction transaction(db);
    // Written before the follow-ups: picked still holds the old name by which references are
    // found, and the coefficient hook gets just the class name, so the new value has to be in the
    // table by then.
    updateSubject(db, entry.key, entry.name, coefficient, count);
    if (nameChanges)
        renameSubjectReferences(db, entry.className, picked->name, entry.name);
    // The class's marks rows and report cards take the new coefficient, with their totals and averages.
    if (coefficientChanges)
        upkeep.coefficientChanged(db, entry.className);
    transaction.commit();
    return SubjectOutcome::Done;
}

SubjectOutcome deleteSubject(YearDatabase &year, qint64 key, const StudentUpkeep &upkeep)
{
    const Database &db = year.cont1();
    const auto subject = subjectByKey(db, key);
    if (!subject)
        return SubjectOutcome::NotFound;
    if (!attachCards(year))
        return SubjectOutcome::CardsUnavailable;
    Transaction transaction(db);
    // Counted from the stored keys: the third of five subjects gives 3, which tells the hook which
    // place on the report cards to close.
    const int position = subjectPosition(db, *subject);
    removeSubject(db, key);
    upkeep.subjectRemoved(db, subject->className, position);
    transaction.commit();
    return SubjectOutcome::Done;
}

CountChange changeSubjectCount(YearDatabase &year, const QString &className, const QString &answer)
{
    const Database &db = year.cont1();
    const long long value = leadingWholeNumber(answer);
    // Answers such as "abc", "0" or "-2" yield the default CountChange, which is Ignored with
    // count 0.
    if (value <= 0)
        return {};
    // A class with 8 subjects refuses 6 here but accepts 8.
    if (subjectCount(db, className) > value)
        return {SubjectOutcome::SubjectsAboveCount};
    if (value > kMaxSubjects)
        return {SubjectOutcome::CountAbove20};
    const int count = int(value);
    Transaction transaction(db);
    setClassSubjectCount(db, className, count);
    transaction.commit();
    return {SubjectOutcome::Done, count};
}

} // namespace qalvor::classes
