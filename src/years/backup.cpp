#include "years/backup.h"

#include "core/appcontext.h"
#include "core/displaytext.h"
#include "core/onlinebackup.h"
#include "core/openconnections.h"
#include "core/prompter.h"
#include "core/yearfiles.h"
#include "core/yearfolder.h"
#include "years/backupinspection.h"
#include "years/backupstaging.h"
#include "years/yearlistaccess.h"
#include "years/yearstexts.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace qalvor::years {
namespace {

using namespace yearfiles;
using filesteps::Result;
using Status = Result::Status;

// The program's files of the folder that a backup carries, in name order.
QStringList filesToBackUp(const QString &folder, bool withErased)
{
    QStringList names;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name)) {
        const Family family = familyOf(name);
        if (family != Family::Unknown && (family != Family::Erased || withErased))
            names << name;
    }
    return names;
}

// Whether nothing stands at the target, or an empty folder the backup may take.
enum class Place { Free, EmptyFolder, Taken };

Place placeOf(const QString &target)
{
    const QFileInfo info(target);
    if (info.isSymLink())
        return Place::Taken;
    if (!info.exists())
        return Place::Free;
    return info.isDir() && QDir(target).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
        ? Place::EmptyFolder
        : Place::Taken;
}

Result copyOne(const YearFolder &folder, const QString &name, const QString &to, const filesteps::Progress &progress)
{
    const QString from = folder.path(name);
    const QList<openconnections::Use> uses = openconnections::usesOf(from);
    if (!uses.isEmpty())
        return onlinebackup::copyInUse(*uses.first().db, uses.first().schema, to, progress);
    // Not open: a journal a crash left is rolled back first, so the copy holds what was committed.
    if (const Result r = folder.release(name); !r.ok())
        return r;
    return filesteps::copyNew(from, to, progress);
}

} // namespace

QString proposedBackupPlace()
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty() || !QDir(documents).exists())
        documents = QDir::homePath();
    return QDir(documents).filePath(Prompter::kMainCaption);
}

Result backUpFolder(const QString &folder, const QString &target, bool withErased, const filesteps::Progress &progress)
{
    const YearFolder data(folder);
    const QStringList names = filesToBackUp(data.folder(), withErased);
    const Place chosen = placeOf(target);
    if (chosen == Place::Taken)
        return Result::failure(Status::Exists, target);
    QString stagingPath;
    if (const Result r = makeBackupStaging(data.folder(), target, stagingPath); !r.ok())
        return r;
    // Nothing of the backup stands at its place: a copy the disk did not confirm fails it all the same.
    const auto abandon = [&data, &stagingPath](const Result &result) {
        dropBackupStaging(data.folder(), stagingPath);
        return result.status == Status::Unconfirmed ? Result::failure(Status::Failed, result.file, result.detail) : result;
    };

    qint64 total = 0;
    for (const QString &name : names)
        total += QFileInfo(data.path(name)).size();
    qint64 before = 0;
    for (const QString &name : names) {
        const qint64 size = QFileInfo(data.path(name)).size();
        const auto step = [&](qint64 done, qint64 whole) {
            return !progress || progress(before + (whole > 0 ? size * done / whole : 0), total);
        };
        if (const Result r = copyOne(data, name, QDir(stagingPath).filePath(name), step); !r.ok())
            return abandon(r);
        before += size;
    }
    if (!filesteps::syncFolder(stagingPath))
        return abandon(Result::failure(Status::Failed, target, QStringLiteral("backup folder not synced")));
    // The empty folder the user chose gives way to the backup only now, so a backup that stops
    // earlier leaves the place as it found it.
    if (chosen == Place::EmptyFolder && !QDir().rmdir(target))
        return abandon(Result::failure(Status::Exists, target));
    const Result renamed = filesteps::renameNew(stagingPath, target);
    // Once the copies took the place, the backup is whole there whatever the rename said: only the
    // disk's confirmation may be missing.
    const bool inPlace = !QFileInfo::exists(stagingPath) && QFileInfo(target).isDir();
    dropBackupStaging(data.folder(), stagingPath);
    if (renamed.ok() || !inPlace)
        return renamed;
    return Result::failure(Status::Unconfirmed, target, renamed.detail);
}

void backUp(AppContext &context, bool withErased, const filesteps::Progress &progress)
{
    Prompter &prompter = context.prompter();
    if (!archivesRightHeldOrTell(context))
        return;
    const QString target = prompter.saveFile(texts::kChooseBackupPlace, proposedBackupPlace());
    if (target.isEmpty()) {
        prompter.message(texts::kBackupFailed, Prompter::Icon::Warning);
        return;
    }
    const Result result = backUpFolder(context.folder(), target, withErased, progress);
    switch (result.status) {
    case Status::Done:
        prompter.information(texts::kSucceeded);
        break;
    case Status::Cancelled:
        prompter.message(texts::kBackupCancelled, Prompter::Icon::Warning);
        break;
    case Status::Exists:
        // A backup whole at the place is no error: the office keeps it and chooses another place.
        if (holdsWholeBackup(target))
            prompter.information(texts::kPlaceHoldsBackup.arg(leftToRightPath(target)));
        else
            prompter.message(withReason(texts::kBackupFailed, texts::kBackupFolderTaken.arg(leftToRightPath(target))),
                             Prompter::Icon::Warning);
        break;
    case Status::Unconfirmed:
        prompter.message(texts::kBackupUnconfirmed.arg(leftToRightPath(target)), Prompter::Icon::Warning);
        break;
    default:
        prompter.message(withReason(texts::kBackupFailed, result), Prompter::Icon::Warning);
        break;
    }
}

} // namespace qalvor::years
