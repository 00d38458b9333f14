#pragma once

#include <QStringList>

namespace qalvor {
class Database;
}

// What a restore asks of a database file from a backup before it takes it in.
namespace qalvor::years {

// SQLite's quick check of the file's structure finds nothing wrong.
bool passesQuickCheck(const Database &db);
// Triggers, views and virtual tables: the program makes none, so a file that holds one is not as it
// left it.
int triggersAndViews(const Database &db);
// The file's tables, without SQLite's own (sqlite_sequence and the like).
QStringList tableNames(const Database &db);

} // namespace qalvor::years
