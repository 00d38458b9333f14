#include "years/backup.h"

#include "core/appcontext.h"
#include "core/displaytext.h"
#include "core/onlinebackup.h"
#include "core/openconnections.h"
#include "core/prompter.h"
#include "core/yearfiles.h"
#include "core/yearfolder.h"
#include "years/yearlistaccess.h"
#include "years/yearstexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cstdlib>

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

// The hidden folder a backup makes its copies in, beside the place chosen: `.<name>.partial-` and six
// characters mkdtemp chooses.
QString stagingPrefix(const QFileInfo &place)
{
    return u'.' + place.fileName() + QStringLiteral(".partial-");
}
constexpr int kStagingSuffix = 6;

// Holds nothing but what a backup writes: the program's files and copies in progress.
bool holdsOnlyCopies(const QString &staging)
{
    const QFileInfoList entries =
        QDir(staging).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return std::all_of(entries.cbegin(), entries.cend(), [](const QFileInfo &entry) {
        return entry.isFile() && !entry.isSymLink()
            && (familyOf(entry.fileName()) != Family::Unknown || entry.fileName().startsWith(filesteps::kTemporaryPrefix));
    });
}

// A backup killed half way leaves its hidden folder of partial copies behind; the next backup to the
// same place removes it.
void removeKilledStaging(const QFileInfo &place)
{
    const QString prefix = stagingPrefix(place);
    const QDir beside(place.absolutePath());
    for (const QFileInfo &entry : beside.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        const QString name = entry.fileName();
        if (name.startsWith(prefix) && name.size() == prefix.size() + kStagingSuffix && holdsOnlyCopies(entry.filePath()))
            QDir(entry.filePath()).removeRecursively();
    }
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
    const QFileInfo place(target);
    const Place chosen = placeOf(target);
    if (chosen == Place::Taken)
        return Result::failure(Status::Exists, target);
    removeKilledStaging(place);
    QByteArray staging =
        QFile::encodeName(QDir(place.absolutePath()).filePath(stagingPrefix(place)) + QString(kStagingSuffix, u'X'));
    if (!::mkdtemp(staging.data()))
        return Result::failure(Status::Failed, target, QStringLiteral("no folder beside the backup's place"));
    const QString stagingPath = QFile::decodeName(staging);
    const auto abandon = [&stagingPath](const Result &result) {
        QDir(stagingPath).removeRecursively();
        return result;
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
    if (const Result r = filesteps::renameNew(stagingPath, target); !r.ok())
        return abandon(r);
    return Result::done();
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
        prompter.message(withReason(texts::kBackupFailed, texts::kBackupFolderTaken.arg(leftToRightPath(target))),
                         Prompter::Icon::Warning);
        break;
    default:
        prompter.message(withReason(texts::kBackupFailed, result), Prompter::Icon::Warning);
        break;
    }
}

} // namespace qalvor::years
