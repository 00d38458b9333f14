#pragma once

namespace qalvor {
class Database;
}

// What a restore asks of a database file from a backup before it takes it in.
namespace qalvor::years {

// SQLite's quick check finds nothing wrong with the file's structure.
bool passesQuickCheck(const Database &db);

} // namespace qalvor::years
