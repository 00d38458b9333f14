#pragma once

#include "teachers/registerstorage.h"
#include "teachers/registerview.h"

#include <QDate>
#include <QString>

#include <optional>

namespace qalvor {
class Database;
class YearDatabase;
}

// Entering a register line: adding one, rewriting the line chosen in the grid, changing or deleting
// at once every line of the teacher and kind that holds the chosen cell's value. Each save and deletion
// is one transaction; an outcome other than Done wrote nothing. Database failures throw DatabaseError,
// also with nothing written.
namespace qalvor::teachers::registers {

// The opened teacher, whose lines a tab works on.
struct Teacher {
    QString serial;
    QString name;
};

// What a tab's boxes hold at a save; texts already trimmed.
struct Entry {
    QDate date;
    QString from;  // hourly
    QString to;    // hourly
    QString month; // monthly and percentage: the month name
    QString cla;
    QString value; // the rate, the month's amount or the teaching hours, as typed
    QString bonus;
    QString arrears;
};

// The column a grid click offers for apply-to-all (the amount column means the rate, the month's
// amount or the hours, by kind), with the clicked line's stored value.
using Selection = storage::Selection;
using Column = storage::Column;

// A tab's edit state: the line chosen in its grid, and the selection while the apply-to-all box is
// ticked.
struct EditState {
    std::optional<qint64> chosen;
    std::optional<Selection> applyToAll;
};

enum class Outcome {
    Done,
    NoTeacher,
    NoFrom,
    NoTo,
    NoMonth,
    NoClass,
    NoValue,
    NoBonus,
    NoArrears,
    ValueBeyond,      // the rate or the month's amount is larger than the program accepts
    BonusBeyond,
    ArrearsBeyond,
    BeforeYearStart,
    AfterToday,
    EndBeforeStart,
    TeacherHourTaken,
    ClassHourTaken,
    MonthTaken,
    NoneChosen,       // a delete with no line chosen
    TodayBeforeStart, // a delete before the school year has begun
    Gone,             // the chosen line is no longer a line of this teacher and kind: nothing is said
};
// The refusal's message for the kind; empty for Done and Gone.
QString messageFor(Kind kind, Outcome outcome);

// Checks the entry and writes it: a new line when none is chosen, the chosen line in edit mode, the
// selected lines in apply-to-all mode. `today` is the machine's date.
Outcome saveLine(YearDatabase &year, Kind kind, const Teacher &teacher, const EditState &state, const Entry &entry,
                 const QDate &today);
// Deletes the chosen line, or every selected line in apply-to-all mode (asked before, once).
Outcome deleteLines(YearDatabase &year, Kind kind, const Teacher &teacher, const EditState &state,
                    const QDate &today);

// The hours of an hourly line between two hours of the lists ("00" counting as 24); none when an hour
// is not one of the lists or the end is not after the start.
std::optional<int> lessonHours(const QString &from, const QString &to);

} // namespace qalvor::teachers::registers
