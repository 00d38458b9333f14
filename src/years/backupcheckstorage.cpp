#include "years/backupcheckstorage.h"

#include "core/database.h"
#include "core/sqlitehandle.h"

#include <QFile>
#include <QScopeGuard>
#include <QSqlQuery>

#include <sqlite3.h>

namespace qalvor::years {

// Each check gives the single row "ok", or stops at its first finding.
bool passesQuickCheck(const Database &db)
{
    QSqlQuery query = db.run(QStringLiteral("PRAGMA quick_check(1)"));
    return query.next() && query.value(0).toString() == QLatin1String("ok") && !query.next();
}

FileCheck integrityCheck(const QString &path)
{
    // SQLite's own interface: the program's connections live on its one thread, this one on the thread
    // that checks the file.
    sqlite3 *db = nullptr;
    sqlite3_stmt *check = nullptr;
    const auto close = qScopeGuard([&db, &check] {
        sqlite3_finalize(check);
        sqlite3_close(db);
    });
    int result = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (result == SQLITE_OK)
        result = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &check, nullptr);
    if (result == SQLITE_OK)
        result = sqlite3_step(check);
    if (result != SQLITE_ROW) {
        qWarning("restore: %s: %s", qPrintable(path), db ? sqlite3_errmsg(db) : "no connection");
        return {false, refusedReadWords(db, QStringLiteral("main"), result)};
    }
    // A page the system would not read is a finding too.
    const auto *finding = reinterpret_cast<const char *>(sqlite3_column_text(check, 0));
    if (qstrcmp(finding, "ok") != 0) {
        qWarning("restore: %s: integrity check: %s", qPrintable(path), finding ? finding : "no finding");
        return {false, refusedReadWords(db, QStringLiteral("main"), SQLITE_OK)};
    }
    result = sqlite3_step(check);
    return {result == SQLITE_DONE, result == SQLITE_DONE ? QString() : refusedReadWords(db, QStringLiteral("main"), result)};
}

QString refusedRead(const Database &db)
{
    return refusedReadWords(sqliteHandle(db), QStringLiteral("main"), SQLITE_OK);
}

} // namespace qalvor::years
