#pragma once

class QString;

namespace qalvor {
class Database;
}

// The rows of other tables that name a subject of a class, in the columns the schema marks: marks,
// absences, marks print rows, and the 20 subject blocks of the report cards, block k holding the
// class's subject at position k.
// The connection must have the cards database attached as "cards".
namespace qalvor::classes {

constexpr int kMaxSubjects = 20;

// Carries a subject's new name into the class's rows that name it; on a row with several subject
// columns (a report card) only the first that holds the old name takes the new one.
void renameSubjectReferences(const Database &db, const QString &className, const QString &oldName,
                             const QString &newName);

} // namespace qalvor::classes
