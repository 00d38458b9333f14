#pragma once

#include <QString>

namespace qalvor {
class Database;
}

// What a restore asks of a database file from a backup before it takes it in.
namespace qalvor::years {

// How a check of a file ended. When the system refused a read of the file meanwhile, `refusedRead`
// holds its words: the check then says nothing of the file, which may well be sound.
struct FileCheck {
    bool passed = false;
    QString refusedRead;
};

// SQLite's quick check finds nothing wrong with the file's structure.
bool passesQuickCheck(const Database &db);
// SQLite's full integrity check of the file: its structure, and every index entry against its table's
// rows. On a read-only connection of its own, so that files can be checked side by side, one thread
// each; not passed when the file cannot be opened or read.
FileCheck integrityCheck(const QString &path);
// The system's words for a read of the connection's file that it refused; empty when it refused none.
QString refusedRead(const Database &db);

} // namespace qalvor::years
