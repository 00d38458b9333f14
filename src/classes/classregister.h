#pragma once

#include "classes/classstorage.h"

namespace qalvor {
class YearDatabase;
}

// The class register: adding, renaming, enabling and disabling classes. Each operation is one
// transaction; an outcome other than Done wrote nothing.
namespace qalvor::classes {

struct StudentUpkeep;

enum class RegisterOutcome {
    Done,
    NameTaken,        // another class, active or disabled, bears the name
    NotFound,         // the picked class is no longer stored
    CardsUnavailable, // a rename needs the cards database, which cannot be opened
};

// "تشغيل" for act exactly "1", "تعطيل" for anything else.
QString stateWord(const QString &act);
// The state a class takes when the user switches it from the state its grid row shows.
QString switchedState(const QString &shownWord);

// The classes in the class grid's order: the grid's generic ascending order of names.
QList<ClassRow> inGridOrder(QList<ClassRow> rows);

// The name box's text as the register takes it: no blanks at either end; empty when none was given.
QString typedClassName(const QString &typed);

RegisterOutcome addClass(YearDatabase &year, const QString &name);
// Renames the class with the given key and carries the new name into every row naming the class.
RegisterOutcome renameClass(YearDatabase &year, qint64 key, const QString &name);
// Writes the state on the class and on all of its students.
RegisterOutcome setClassActive(YearDatabase &year, qint64 key, const QString &act, const StudentUpkeep &upkeep);

} // namespace qalvor::classes
