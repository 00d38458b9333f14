#pragma once

class QString;

namespace qalvor {
class Database;
}

// What a restore asks of a database file from a backup before it takes it in.
namespace qalvor::years {

// SQLite's quick check finds nothing wrong with the file's structure.
bool passesQuickCheck(const Database &db);
// SQLite's full integrity check finds nothing wrong: the file's structure, and every index entry
// against its table's rows. On a read-only connection of its own, so that files can be checked side by
// side, one thread each; false when the file cannot be opened or read.
bool passesIntegrityCheck(const QString &path);

} // namespace qalvor::years
