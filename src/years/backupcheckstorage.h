#pragma once

namespace qalvor {
class Database;
}

// What a restore asks of a database file from a backup before it takes it in.
namespace qalvor::years {

// SQLite's quick check of the file's structure finds nothing wrong.
bool passesQuickCheck(const Database &db);
// Triggers and views: the program makes none, so a file that holds one is not as it left it.
int triggersAndViews(const Database &db);

} // namespace qalvor::years
