#pragma once

#include <QByteArray>

#include <optional>

class QSqlDatabase;
class QString;
struct sqlite3;

namespace qalvor {

class Database;

// SQLite's own connection under a Qt connection, for what the Qt driver does not offer (bulk reads,
// functions added to the connection); null when the connection is not an open SQLite one.
sqlite3 *sqliteHandle(const QSqlDatabase &db);
sqlite3 *sqliteHandle(const Database &db);

// Bytes of a file of the connection ("main" or an attached alias), read through the connection's own
// open file: a descriptor of our own on the file, once closed, would drop every lock the process holds
// on it. Nothing when the file cannot be read there.
std::optional<QByteArray> readThroughConnection(sqlite3 *connection, const QString &schema, qint64 offset, int length);

// The system's words for the last call on a file of the connection ("main" or an attached alias) that
// the system refused, from the error number SQLite's file layer keeps for the file; else SQLite's words
// when `result` (a result code) is an I/O error; empty when neither. SQLite tells a read the disk refused
// with EIO as damage (SQLITE_CORRUPT): this tells it apart.
QString refusedReadWords(sqlite3 *connection, const QString &schema, int result);

} // namespace qalvor
