#pragma once

#include "classes/subjectstorage.h"

#include <QString>

namespace qalvor {
class YearDatabase;
}

// The subjects of a class with their coefficients and the class's number of subjects. Each
// operation that writes is one transaction; an outcome other than Done wrote nothing.
namespace qalvor::classes {

struct StudentUpkeep;

enum class SubjectOutcome {
    Done,
    NoClass,           // no class chosen, or the chosen class is no longer stored
    NoName,            // the subject name is empty
    NoCoefficient,     // the coefficient is empty
    NoCount,           // the class's number of subjects is empty
    CountReached,      // the class already has as many subjects as its count allows
    CountAbove20,      // a class has at most 20 subjects
    NameTaken,         // another subject of the class bears the name
    SubjectsAboveCount,// the new count is below the number of subjects the class has
    NotFound,          // the subject is no longer stored
    CardsUnavailable,  // the report cards must follow, and the cards database cannot be opened
    Ignored,           // a count answer that is no positive number: nothing to do
};

// What the subjects panel holds when the user saves.
struct SubjectEntry {
    QString className;   // empty when no class is chosen
    QString name;        // trimmed
    QString coefficient; // trimmed
    QString count;       // the class's number of subjects
    qint64 key = 0;      // the subject picked in the grid; 0 adds a new subject
};

// The whole number a text begins with, blanks anywhere ignored, as a count is read: "12", " 3 ", "4abc"
// and "2.5" give 12, 3, 4 and 2; a text with no leading number gives 0. Very long numbers saturate.
long long leadingWholeNumber(const QString &text);

// The subjects in the subjects grid's order: the grid's generic ascending order of names.
QList<SubjectRow> inGridOrder(QList<SubjectRow> subjects);

// The entry as the office typed it, without blanks at either end of the name and the coefficient.
SubjectEntry trimmed(SubjectEntry entry);

// Adds a subject to the class, or changes the picked one; a changed name follows into the class's
// marks rows and report-card blocks, a changed coefficient into them too, with the class's totals and
// averages recomputed.
SubjectOutcome saveSubject(YearDatabase &year, const SubjectEntry &entry, const StudentUpkeep &upkeep);
// Deletes a subject; the class's report-card blocks after it move one place towards the front.
SubjectOutcome deleteSubject(YearDatabase &year, qint64 key, const StudentUpkeep &upkeep);

struct CountChange {
    SubjectOutcome outcome = SubjectOutcome::Ignored;
    int count = 0; // the count written, when Done
};
// Gives every subject of the class the number of subjects the answer names.
CountChange changeSubjectCount(YearDatabase &year, const QString &className, const QString &answer);

} // namespace qalvor::classes
