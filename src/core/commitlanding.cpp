#include "core/commitlanding.h"

#include "core/database.h"
#include "core/sqlitehandle.h"

namespace qalvor::commitlanding {
namespace {

// Bytes 24 to 27 of a SQLite file, big-endian.
std::optional<quint32> counterOf(const QByteArray &bytes)
{
    if (bytes.size() != 4)
        return std::nullopt;
    quint32 counter = 0;
    for (const char byte : bytes)
        counter = (counter << 8) | static_cast<quint8>(byte);
    return counter;
}

std::optional<quint32> changeCounter(sqlite3 *connection, const QString &schema)
{
    const std::optional<QByteArray> bytes = readThroughConnection(connection, schema, 24, 4);
    return bytes ? counterOf(*bytes) : std::nullopt;
}

} // namespace

QList<FileMark> markFiles(const QSqlDatabase &db, const QList<OpenFile> &files)
{
    sqlite3 *const connection = sqliteHandle(db);
    QList<FileMark> marks;
    for (const OpenFile &file : files)
        marks.append({file.path, changeCounter(connection, file.schema)});
    return marks;
}

bool landedSince(const QList<FileMark> &marks)
{
    for (const FileMark &mark : marks) {
        try {
            // Opening runs a first read, which settles a journal left behind.
            // The counter is read through that connection too, so that no descriptor of ours drops a lock.
            const auto fresh = Database::open(mark.path);
            if (changeCounter(sqliteHandle(*fresh), QStringLiteral("main")) != mark.counter)
                return true;
        } catch (const DatabaseError &error) {
            qWarning("not checked after a failed commit: %s", error.what());
        }
    }
    return false;
}

} // namespace qalvor::commitlanding
