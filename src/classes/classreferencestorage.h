#pragma once

class QString;

namespace qalvor {
class Database;
}

// The rows of other tables that name a class: every table refers to a class by its name. The schema
// marks the columns that do.
namespace qalvor::classes {

// Carries a new class name into every column the schema marks as naming a class, in the year
// database and in the cards database. The connection must have the cards database attached as
// "cards".
void renameClassReferences(const Database &db, const QString &oldName, const QString &newName);

} // namespace qalvor::classes
