#pragma once

#include "core/schema.h"

#include <QString>

namespace qalvor {
class Database;
}

namespace qalvor::schema {

// How a file's schema stands against the one the program makes.
struct Mismatch {
    enum class Kind {
        None,
        Foreign,      // a table, index, trigger or view the program never makes
        MissingTable, // a table of the program is not there
        Differs,      // a table's columns or constraints, or an index, are not the program's, or an index is missing
    };
    Kind kind = Kind::None;
    QString object; // the table, index, trigger or view concerned, for the log

    bool found() const { return kind != Kind::None; }
};

// Compares the file's schema as a whole (tables with their columns and constraints, indexes, triggers,
// views) with the one the program makes for a file of the kind. A file of the current version must
// hold exactly a new file's schema; an older one exactly what the upgrade makes of its tables and
// indexes, tried on an empty copy of them so that the file is never written. The one freedom is the
// plain index an upgrade keeps where rows carrying money repeat a key that a new file keeps unique.
// Throws DatabaseError when the file's version is newer than the program's or missing.
Mismatch compareWithProgram(const Database &db, Kind kind);

} // namespace qalvor::schema
