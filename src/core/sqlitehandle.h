#pragma once

class QSqlDatabase;
struct sqlite3;

namespace qalvor {

// SQLite's own connection under a Qt connection, for what the Qt driver does not offer (bulk reads,
// functions added to the connection); null when the connection is not an open SQLite one.
sqlite3 *sqliteHandle(const QSqlDatabase &db);

} // namespace qalvor
