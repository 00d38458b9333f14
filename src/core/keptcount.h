#pragma once

#include <QByteArray>

#include <optional>

class QString;

namespace qalvor {

class Database;

// The record count of a year file kept between runs, so that the start panel need not read the whole
// year again when nothing changed since it was last counted. Each count is kept with the file's state
// as it was counted: the change counter and page count of its header, which every commit moves, its
// length and its time of change. A file whose state differs, or beside which a journal or log lies, matches nothing.
// The counts live in a small file of the year file's folder that no backup carries.
namespace keptcount {

// Where the counts of the year files of a folder are kept.
QString storeIn(const QString &folder);
// The state of the connection's main file; nothing when it cannot be read or a write may be under way.
std::optional<QByteArray> stateOf(const Database &db);
// The count kept for the connection's main file when it still stands as it was counted; nothing when
// none was kept, the kept counts cannot be read, or the file changed since.
std::optional<long long> keptFor(const Database &db);
// Keeps `count` for the file in `state`, replacing what was kept for it; false when it cannot be
// written (the next start then counts).
bool keep(const QString &yearFile, const QByteArray &state, long long count);
// Counts the records of the connection's year file and keeps the count when the file did not move
// while it was counted. Throws DatabaseError when a table cannot be read.
long long countAndKeep(const Database &db);

} // namespace keptcount
} // namespace qalvor
