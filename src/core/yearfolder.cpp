/*
 * Turns the names of the program's own files into paths inside one folder, then copies, renames,
 * moves or deletes those files. A name passes path() first, and an empty path from there is
 * reported as Outside. For a file of the folder itself, released() then closes connections and
 * settles the journal before a filesteps function acts; discard() alone skips the rollback. The
 * only state kept is the folder's path, so progress across a crash is read from the files present.
 */
#include "core/yearfolder.h"

#include "core/database.h"
#include "core/openconnections.h"
#include "core/yearfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qalvor::yearfiles {
namespace {

using Status = Result::Status;

// Put in front of a complete file name, so that cutting it off gives the name to check:
// .qalvor-work-2012-2013.mdb is checked as 2012-2013.mdb.
const QString kWorkingPrefix = QStringLiteral(".qalvor-work-");

bool isProgramName(const QString &name)
{
    if (familyOf(name) != Family::Unknown)
        return true;
    return name.startsWith(kWorkingPrefix) && familyOf(name.mid(kWorkingPrefix.size())) != Family::Unknown;
}

QString journalOf(const QString &path)
{
    // SQLite adds the suffix to the whole file name, extension included: 2012-2013.mdb-journal.
    return path + QStringLiteral("-journal");
}

// A journal beside a database that no connection has open was left by a crash. SQLite rolls it back
// only when its header is whole: a commit that was killed after it zeroed the header left nothing to
// roll back, and such a journal is never removed by SQLite.
bool hasHotJournal(const QString &path)
{
    QFile journal(journalOf(path));
    if (!journal.open(QIODevice::ReadOnly))
        return false;
    // One byte decides: an empty journal and a zeroed header both count as nothing to roll back.
    const QByteArray first = journal.read(1);
    return !first.isEmpty() && first.at(0) != 0;
}

} // namespace

YearFolder::YearFolder(const QString &folder)
    : m_folder(QDir(folder).absolutePath())
{
}

QString YearFolder::workingName(const QString &name)
{
    return kWorkingPrefix + name;
}

QString YearFolder::path(const QString &name) const
{
    if (!isProgramName(name))
        return {};
    const QString path = QDir(m_folder).filePath(name);
    if (QFileInfo(path).isSymLink())
        return {};
    return path;
}

bool YearFolder::exists(const QString &name) const
{
    const QString p = path(name);
    // A refused name counts as absent, so removeIfPresent() returns done for it and touches
    // nothing.
    return !p.isEmpty() && QFileInfo::exists(p);
}

QString YearFolder::path(const QString &name, const QString &subfolder) const
{
    if (subfolder.isEmpty())
        return path(name);
    // Only familyOf() is asked here, so working names are accepted in the folder itself but not in
    // the restore's folders.
    if (familyOf(name) == Family::Unknown || (subfolder != kRestoreStaging && !isAsideFolderName(subfolder)))
        return {};
    const QString folder = QDir(m_folder).filePath(subfolder);
    const QString path = QDir(folder).filePath(name);
    // Both levels are checked: a linked subfolder leads elsewhere even when the file in it is a
    // plain one.
    if (QFileInfo(folder).isSymLink() || QFileInfo(path).isSymLink())
        return {};
    return path;
}

bool YearFolder::exists(const QString &name, const QString &subfolder) const
{
    const QString p = path(name, subfolder);
    return !p.isEmpty() && QFileInfo::exists(p);
}

Result YearFolder::move(const QString &name, const QString &fromSubfolder, const QString &toSubfolder) const
{
    // Checked before the source is released, so a refused target closes no connection.
    const QString target = path(name, toSubfolder);
    if (target.isEmpty())
        return Result::failure(Status::Outside, name);
    QString source;
    if (fromSubfolder.isEmpty()) {
        if (const Result r = released(name, source); !r.ok())
            return r;
    } else {
        source = path(name, fromSubfolder);
        if (source.isEmpty())
            return Result::failure(Status::Outside, name);
    }
    return filesteps::renameNew(source, target);
}

// The connections close before the journal is judged, because a transaction still running has a
// journal that looks the same as one left by a crash. The path is filled in even when a later step
// fails, so callers use it only after done.
Result YearFolder::released(const QString &name, QString &path) const
{
    path = this->path(name);
    if (path.isEmpty())
        return Result::failure(Status::Outside, name);
    if (!openconnections::release(path))
        return Result::failure(Status::InUse, path, QStringLiteral("a connection stays open"));
    if (hasHotJournal(path)) {
        // Opening the file rolls the interrupted transaction back; the connection closes at once.
        try {
            Database::open(path);
        } catch (const DatabaseError &error) {
            return Result::failure(Status::InUse, path, error.text());
        }
        // A journal that is still hot holds what is needed to restore the database, so it must not
        // reach the removal below.
        if (hasHotJournal(path))
            return Result::failure(Status::InUse, path, QStringLiteral("the journal stays"));
    }
    // A journal with nothing to roll back goes before the file is copied or renamed away from it.
    if (QFile::exists(journalOf(path)) && !QFile::remove(journalOf(path)))
        return Result::failure(Status::InUse, path, QStringLiteral("the journal stays"));
    return Result::done();
}

Result YearFolder::release(const QString &name) const
{
    QString p;
    return released(name, p);
}

Result YearFolder::paths(const QString &from, const QString &to, QString &source, QString &target) const
{
    if (const Result r = released(from, source); !r.ok())
        return r;
    target = path(to);
    return target.isEmpty() ? Result::failure(Status::Outside, to) : Result::done();
}

Result YearFolder::copy(const QString &from, const QString &to, const filesteps::Progress &progress) const
{
    QString source, target;
    const Result r = paths(from, to, source, target);
    return r.ok() ? filesteps::copyNew(source, target, progress) : r;
}

Result YearFolder::rename(const QString &from, const QString &to) const
{
    QString source, target;
    const Result r = paths(from, to, source, target);
    return r.ok() ? filesteps::renameNew(source, target) : r;
}

Result YearFolder::remove(const QString &name) const
{
    QString p;
    if (const Result r = released(name, p); !r.ok())
        return r;
    return filesteps::removeFile(p);
}

Result YearFolder::removeIfPresent(const QString &name) const
{
    return exists(name) ? remove(name) : Result::done();
}

Result YearFolder::discard(const QString &working) const
{
    const QString p = path(working);
    // path() also accepts the real files, so the prefix test is what keeps this from deleting one.
    if (p.isEmpty() || !working.startsWith(kWorkingPrefix))
        return Result::failure(Status::Outside, working);
    if (!openconnections::release(p))
        return Result::failure(Status::InUse, p, QStringLiteral("a connection stays open"));
    // The journal goes first: left alone after a crash between the two deletions, it could be
    // rolled back into the next working copy of the same name.
    for (const QString &file : {p + QStringLiteral("-journal"), p}) {
        if (QFileInfo::exists(file)) {
            if (const Result r = filesteps::removeFile(file); !r.ok())
                return r;
        }
    }
    return Result::done();
}

Result YearFolder::swapIn(const QString &working, const QString &name) const
{
    // This test must come before the deletion: on a second run after a finished swap, the file
    // under the final name is the new one and would be lost. After a crash between deletion and
    // rename, the working copy is still there and only the rename is left to do.
    if (!exists(working))
        return Result::done();
    if (const Result r = removeIfPresent(name); !r.ok())
        return r;
    return rename(working, name);
}

} // namespace qalvor::yearfiles
