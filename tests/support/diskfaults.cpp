/*
 * Puts a copy of SQLite's default file layer in front of the real one, with opening, deleting and
 * syncing replaced. Deletions whose folder was not synced are remembered with their content, so
 * that a power cut can write them back. SQLite calls plain functions here, so everything shares
 * one static state and only one DiskFaults may live at a time.
 */
#include "diskfaults.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace qalvor::test {
namespace {

struct State {
    sqlite3_vfs *real = nullptr;
    sqlite3_vfs vfs{};
    const sqlite3_io_methods *realMethods = nullptr;
    sqlite3_io_methods methods{};
    QMap<QString, QByteArray> unsyncedDeletions;
    bool failFileSyncs = false;
    bool failFolderSyncs = false;
    int folderSyncs = 0;
};

State state;

int faultySync(sqlite3_file *file, int flags)
{
    if (state.failFileSyncs)
        return SQLITE_IOERR_FSYNC;
    return state.realMethods->xSync(file, flags);
}

int faultyOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    const int rc = state.real->xOpen(state.real, name, file, flags, outFlags);
    if (rc != SQLITE_OK || !file->pMethods)
        return rc;
    // The method table is copied from the first file opened, and only its sync is replaced.
    if (!state.realMethods) {
        state.realMethods = file->pMethods;
        state.methods = *file->pMethods;
        state.methods.xSync = &faultySync;
    }
    // A file with a different method table keeps it, and its syncs are not made to fail.
    if (file->pMethods == state.realMethods)
        file->pMethods = &state.methods;
    return rc;
}

int faultyDelete(sqlite3_vfs *, const char *name, int syncFolder)
{
    const QString path = QString::fromUtf8(name);
    QByteArray content;
    // The content has to be read before the deletion, as it is gone afterwards.
    if (QFile file(path); file.open(QIODevice::ReadOnly))
        content = file.readAll();
    // The real layer is told not to sync the folder, since that step is counted and made to fail
    // here.
    const int rc = state.real->xDelete(state.real, name, 0);
    if (rc != SQLITE_OK)
        return rc;
    if (!syncFolder) {
        state.unsyncedDeletions.insert(path, content);
        return SQLITE_OK;
    }
    ++state.folderSyncs;
    if (state.failFolderSyncs)
        return SQLITE_IOERR_DIR_FSYNC;
    const QString folder = QFileInfo(path).absolutePath();
    // Syncing a folder settles the earlier deletions in it too, so they are forgotten; those in
    // other folders can still come back.
    for (auto it = state.unsyncedDeletions.begin(); it != state.unsyncedDeletions.end();)
        it = QFileInfo(it.key()).absolutePath() == folder ? state.unsyncedDeletions.erase(it) : std::next(it);
    return SQLITE_OK;
}

} // namespace

DiskFaults::DiskFaults()
{
    state = State();
    state.real = sqlite3_vfs_find(nullptr);
    state.vfs = *state.real;
    state.vfs.zName = "qalvor-disk-faults";
    state.vfs.xOpen = &faultyOpen;
    state.vfs.xDelete = &faultyDelete;
    sqlite3_vfs_register(&state.vfs, 1);
}

DiskFaults::~DiskFaults()
{
    // The real layer becomes the default again before this one goes, so new connections find it.
    sqlite3_vfs_register(state.real, 1);
    sqlite3_vfs_unregister(&state.vfs);
}

void DiskFaults::cutPower()
{
    for (auto it = state.unsyncedDeletions.cbegin(); it != state.unsyncedDeletions.cend(); ++it) {
        QFile file(it.key());
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
            qFatal("the power cut could not bring back %s", qPrintable(it.key()));
    }
    state.unsyncedDeletions.clear();
}

void DiskFaults::failFileSyncs(bool fail)
{
    state.failFileSyncs = fail;
}

void DiskFaults::failFolderSyncs(bool fail)
{
    state.failFolderSyncs = fail;
}

int DiskFaults::folderSyncs() const
{
    return state.folderSyncs;
}

} // namespace qalvor::test
