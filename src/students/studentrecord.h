#pragma once

#include "students/identitystorage.h"
#include "students/studentstorage.h"

#include <QDate>

namespace qalvor {
class Database;
class YearDatabase;
}

// One stored student's record: opened by serial, corrected (a move to another class or number
// included) and soft-deleted. The marks, absences and report card filed under his class and number
// follow him. Each operation that writes is one transaction over the year and cards databases: an
// outcome other than Done wrote nothing. Database failures throw DatabaseError, also with nothing
// written.
namespace qalvor::students::record {

struct OpenedStudent {
    storage::StudentRow row;
    // None for students that came without identity row (imported or brought from a past year) until
    // their record is saved.
    std::optional<storage::IdentityRow> identity;
};

// The live student of an active class whose serial is the typed text or has its value as a number
// ("123" opens "0000123"); none for an empty text, a deleted student or one of a disabled class.
std::optional<OpenedStudent> openStudent(YearDatabase &year, const QString &typedSerial);

// Choosing a class on the record panel proposes the number after the class's highest live number
// and gives the class's number (none when the class is not stored).
struct ClassChoice {
    QString proposedNumber;
    std::optional<qint64> classNumber;
};
ClassChoice chooseClass(YearDatabase &year, const QString &cla);

// What the record panel holds when the user saves; texts already trimmed.
struct RecordEntry {
    QString cla;
    QString num;
    QString nom;
    QString sex;
    QString tel;
    QString nni;
    QString liu;
    QString birth;
    QDate enrolled;
    QByteArray photo; // picture bytes, or "01" for none
};

enum class SaveOutcome {
    Done,
    NoClass,        // no class chosen, or the class is not stored
    NoNumber,       // the number is empty
    ZeroNumber,     // the number reads as 0
    NumberTooLarge, // the number reads above 999999
    NoName,
    NoSex,          // no sex chosen, or not one of the two
    NumberTaken,    // another student has the class and number
    NotStored,      // the opened student is no longer a live student
};

// The check's message, in the order the checks run; empty for Done.
QString messageFor(SaveOutcome outcome);

SaveOutcome saveRecord(YearDatabase &year, qint64 aut, const RecordEntry &entry);

enum class DeleteOutcome {
    Done,
    NotStored, // the student is no longer a live student
    NoSerial,  // the student has no serial to find his report card and identity rows by
};

struct Deletion {
    DeleteOutcome outcome = DeleteOutcome::NotStored;
    long long number = 0; // the deleted number the student received
};

// Gives the student the next deleted number, refiles his marks, absences and identity rows under it
// and removes his report cards.
Deletion deleteStudent(YearDatabase &year, qint64 aut);

} // namespace qalvor::students::record
