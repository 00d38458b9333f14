/*
 * Reaches beneath Qt's SQL layer to the SQLite connection, so that file bytes and system error
 * numbers come through the file SQLite itself holds open. Both handle lookups end in one type
 * check, and the two file functions accept the null it may give.
 */
#include "core/sqlitehandle.h"

#include "core/filesteps.h"

#include "core/database.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace qalvor {
namespace {

sqlite3 *fromNative(const QVariant &native)
{
    // The variant holds a bare pointer, so the cast below is right only for this type name.
    if (!native.isValid() || qstrcmp(native.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(native.constData());
}

} // namespace

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    return fromNative(db.driver()->handle());
}

sqlite3 *sqliteHandle(const Database &db)
{
    return fromNative(db.driverHandle());
}

std::optional<QByteArray> readThroughConnection(sqlite3 *connection, const QString &schema, qint64 offset, int length)
{
    sqlite3_file *file = nullptr;
    if (!connection
        || sqlite3_file_control(connection, schema.toUtf8().constData(), SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK
        || !file || !file->pMethods)
        return std::nullopt;
    QByteArray bytes(length, '\0');
    // A range reaching past the end of the file gives SQLITE_IOERR_SHORT_READ, hence nothing
    // rather than zero-padded bytes.
    if (file->pMethods->xRead(file, bytes.data(), length, offset) != SQLITE_OK)
        return std::nullopt;
    return bytes;
}

QString refusedReadWords(sqlite3 *connection, const QString &schema, int result)
{
    int error = 0;
    if (connection && sqlite3_file_control(connection, schema.toUtf8().constData(), SQLITE_FCNTL_LAST_ERRNO, &error) == SQLITE_OK
        && error != 0)
        return filesteps::systemWords(error);
    // The low byte of an extended code is its primary code: SQLITE_IOERR_READ, 266, masks to 10,
    // SQLITE_IOERR.
    return (result & 0xff) == SQLITE_IOERR ? QString::fromUtf8(sqlite3_errstr(result)) : QString();
}

} // namespace qalvor
