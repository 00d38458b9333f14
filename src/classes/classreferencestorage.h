#pragma once

class QString;

namespace qalvor {
class Database;
}

// The rows of other tables that name a class: every table refers to a class by its name.
namespace qalvor::classes {

// Carries a new class name into every row that names the class: students, subjects, marks,
// timetable, absences, teachers' registers, fee rows and receipts of the year database, report cards
// and identity rows of the cards database. The connection must have the cards database attached
// as "cards".
void renameClassReferences(const Database &db, const QString &oldName, const QString &newName);

// Gives every student row of the class, deleted students included, the class's state.
void setStudentsState(const Database &db, const QString &className, const QString &act);

} // namespace qalvor::classes
