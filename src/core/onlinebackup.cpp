/*
 * Copies an open database page by page into a temporary file beside the target, then closes, syncs
 * and renames it, in that order, so that the target's name is given only to a finished copy. Once
 * the temporary file exists, each failure or cancellation leaves through abandon(), which deletes
 * it.
 */
#include "core/onlinebackup.h"

#include "core/database.h"
#include "core/sqlitehandle.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace qalvor::onlinebackup {
namespace {

using filesteps::Result;
using Status = Result::Status;

// Between two steps SQLite lets go of the source and the progress callback can cancel, so a larger
// step means fewer chances for both.
constexpr int kPagesPerStep = 1024;

bool syncFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    // close() stands first so that it runs even when the sync failed.
    return ::close(fd) == 0 && synced;
}

// Runs the backup into an open destination; the SQLite result code.
int runBackup(sqlite3 *source, const QString &schema, sqlite3 *destination, const filesteps::Progress &progress,
              bool &cancelled)
{
    sqlite3_backup *backup = sqlite3_backup_init(destination, "main", source, schema.toUtf8().constData());
    if (!backup)
        return sqlite3_errcode(destination);
    int rc = SQLITE_OK;
    do {
        // Busy and locked are passing states: the step is tried again, and progress is asked after
        // each try, so a waiting copy can still be cancelled.
        rc = sqlite3_backup_step(backup, kPagesPerStep);
        const qint64 total = sqlite3_backup_pagecount(backup);
        if (progress && !progress(total - sqlite3_backup_remaining(backup), total)) {
            cancelled = true;
            break;
        }
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    // Needed on every way out of the loop, since it frees the backup; its own result counts only
    // when all pages were copied.
    const int finished = sqlite3_backup_finish(backup);
    return rc == SQLITE_DONE ? finished : rc;
}

} // namespace

Result copyInUse(const Database &db, const QString &schema, const QString &target, const filesteps::Progress &progress)
{
    // exists() follows links, so a link whose target is gone has to be asked for separately.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return Result::failure(Status::Exists, target);
    sqlite3 *source = sqliteHandle(db);
    if (!source)
        return Result::failure(Status::Failed, db.fileOf(schema), QStringLiteral("no SQLite handle"));
    // In the target's own folder, so the rename does not cross file systems. mkostemp() writes the
    // real name over the X's in this buffer, which is why it is used again below.
    QByteArray name = QFile::encodeName(QFileInfo(target).absolutePath() + u'/' + filesteps::kTemporaryPrefix
                                        + QStringLiteral("XXXXXX"));
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return Result::failure(Status::Failed, target, QStringLiteral("no temporary file"));
    ::close(fd);
    const QString temporary = QFile::decodeName(name);
    const auto abandon = [&temporary](Status status, const QString &path, const QString &detail) {
        ::unlink(QFile::encodeName(temporary).constData());
        return Result::failure(status, path, detail);
    };

    sqlite3 *destination = nullptr;
    int rc = sqlite3_open_v2(name.constData(), &destination, SQLITE_OPEN_READWRITE, nullptr);
    bool cancelled = false;
    QString words;
    if (rc == SQLITE_OK)
        rc = runBackup(source, schema, destination, progress, cancelled);
    if (rc != SQLITE_OK)
        words = QString::fromUtf8(sqlite3_errstr(rc));
    // Closed even when opening failed, since SQLite may hand out a handle then too; closing a null
    // one does nothing.
    if (sqlite3_close(destination) != SQLITE_OK && words.isEmpty())
        words = QStringLiteral("destination not closed");
    // Asked before the words: a cancelled copy may carry SQLITE_OK or a busy code, and must be
    // reported as neither done nor failed.
    if (cancelled)
        return abandon(Status::Cancelled, target, QString());
    if (!words.isEmpty())
        return abandon(Status::Failed, db.fileOf(schema), words);
    if (!syncFile(temporary))
        return abandon(Status::Failed, target, QStringLiteral("not synced"));
    const Result renamed = filesteps::renameNew(temporary, target);
    if (!renamed.ok())
        return abandon(renamed.status, target, renamed.detail);
    return Result::done();
}

} // namespace qalvor::onlinebackup
