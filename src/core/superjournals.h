#pragma once

#include <QStringList>

// The super-journals SQLite writes beside the main database of a commit over several attached files
// (`<file>-mj…`). SQLite removes one once the commit or its rollback is over; a process killed at the
// wrong moment leaves it behind, and SQLite never reads it again. SQLite's own rule tells which are
// live: a super-journal is live while one of the journals it lists is there and names it, and then the
// rollback of that journal needs it.
namespace qalvor::superjournals {

// Removes the super-journals of the folder that no journal names; a super-journal that cannot be read
// whole, or whose journals cannot be read, stays. Returns the names removed. Only while no commit runs
// on the folder's files, and best once their journals are rolled back: SQLite keeps a super-journal
// after rolling back one file's journal as long as another journal names it, even one it never reads.
QStringList removeOrphans(const QString &folder);

} // namespace qalvor::superjournals
