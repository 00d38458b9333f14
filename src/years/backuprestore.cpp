#include "years/backuprestore.h"

#include "core/appcontext.h"
#include "core/database.h"
#include "core/displaytext.h"
#include "core/pendingwork.h"
#include "core/prompter.h"
#include "core/session.h"
#include "core/yearfiles.h"
#include "core/yearfolder.h"
#include "core/yearliststorage.h"
#include "years/backupinspection.h"
#include "years/yearlistaccess.h"
#include "years/yearstexts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qalvor::years {
namespace {

using namespace yearfiles;
using filesteps::Result;
using Kind = RestoreOutcome::Kind;

const QString kAside = QStringLiteral("aside");
const QString kLeaving = QStringLiteral("leaving");
const QString kSwapping = QStringLiteral("swapping");
// Joins the names of the files that leave in the record: no file name holds it.
const QChar kNameSeparator = u'/';

RestoreOutcome refused(const QString &reason)
{
    return {Kind::Refused, reason, {}};
}

bool makePrivateFolder(const QString &path)
{
    return QDir().mkdir(path) && QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Copies the backup into the staging folder and checks every copy; the staging folder stays only
// when everything passed.
RestoreOutcome stage(const YearFolder &folder, const QString &source, const BackupInspection &backup,
                     const filesteps::Progress &progress)
{
    const QStringList &names = backup.names;
    const QString staging = QDir(folder.folder()).filePath(kRestoreStaging);
    QDir(staging).removeRecursively();
    if (!makePrivateFolder(staging))
        return refused(Result::failure(Result::Status::Failed, staging, QStringLiteral("no staging folder")).userText());
    const auto abandon = [&staging](RestoreOutcome outcome) {
        QDir(staging).removeRecursively();
        return outcome;
    };
    qint64 total = 0;
    for (const QString &name : names)
        total += QFileInfo(QDir(source).filePath(name)).size();
    qint64 before = 0;
    for (const QString &name : names) {
        const qint64 size = QFileInfo(QDir(source).filePath(name)).size();
        const auto step = [&](qint64 done, qint64) { return !progress || progress(before + done, total); };
        const Result copied = filesteps::copyNew(QDir(source).filePath(name), folder.path(name, kRestoreStaging), step);
        if (copied.status == Result::Status::Cancelled)
            return abandon({Kind::Cancelled, {}, {}});
        if (!copied.ok())
            return abandon(refused(copied.userText()));
        const bool changed = stampOf(QDir(source).filePath(name)) != backup.found.value(name);
        if (const QString problem = stagedCopyProblem(folder.path(name, kRestoreStaging), changed); !problem.isEmpty())
            return abandon(refused(problem));
        before += size;
    }
    return {};
}

// The year databases of the folder that the backup does not hold: they go aside with the files it
// replaces, so that the year list the backup brings names exactly the years present. The templates
// stay, since new and cleared years are made from them; the erased years' files stay unless the
// erased years are restored.
QStringList leavingFiles(const YearFolder &folder, const QStringList &names, bool withErased)
{
    QStringList leaving;
    for (const QString &name : QDir(folder.folder()).entryList(QDir::Files | QDir::NoSymLinks, QDir::Name)) {
        const Family family = familyOf(name);
        const bool yearFile = family == Family::Year || family == Family::Cards || family == Family::Archived
            || family == Family::StampedYear || family == Family::StampedCards || (family == Family::Erased && withErased);
        if (yearFile && !names.contains(name))
            leaving << name;
    }
    return leaving;
}

Result swapFiles(const YearFolder &folder, const PendingWork &work, const RestoreFault &fault)
{
    const QString aside = work.values.value(kAside);
    if (!isAsideFolderName(aside))
        return Result::failure(Result::Status::Outside, aside);
    // The staging folder goes only once every staged file took its place: without it the swap is over,
    // or never began, and no file of the folder may leave.
    const QString staging = QDir(folder.folder()).filePath(kRestoreStaging);
    if (!QFileInfo(staging).isDir())
        return Result::done();
    const auto moved = [&fault](const QString &name) {
        return !fault || fault(name) ? Result::done() : Result::failure(Result::Status::Failed, name, QStringLiteral("made to fail"));
    };
    // A file already moved aside is no longer in the folder.
    for (const QString &name : work.values.value(kLeaving).split(kNameSeparator, Qt::SkipEmptyParts)) {
        if (!folder.exists(name))
            continue;
        if (const Result r = folder.move(name, QString(), aside); !r.ok())
            return r;
        if (const Result r = moved(name); !r.ok())
            return r;
    }
    for (const QString &name : work.files) {
        // A file still staged has not taken its place: what stands there is the file it replaces.
        if (!folder.exists(name, kRestoreStaging))
            continue;
        if (folder.exists(name)) {
            if (const Result r = folder.move(name, QString(), aside); !r.ok())
                return r;
        }
        if (const Result r = folder.move(name, kRestoreStaging, QString()); !r.ok())
            return r;
        if (const Result r = moved(name); !r.ok())
            return r;
    }
    QDir(staging).removeRecursively();
    return Result::done();
}

// The year the folder's year list has in use, which the backup's data replace; the working year
// when the list cannot be read.
QString yearInUse(AppContext &context)
{
    try {
        for (const YearListRow &row : readYearList(context.folder())) {
            if (row.inUse == QLatin1String("1") && row.erased != QLatin1String("1"))
                return row.year;
        }
    } catch (const DatabaseError &error) {
        qWarning("restore: year list: %s", error.what());
    }
    return context.session().workingYear();
}

QString shownMoment(const QDateTime &moment)
{
    return shownDay(moment.date().toString(Qt::ISODate)) + u' ' + moment.time().toString(QStringLiteral("HH:mm"));
}

} // namespace

Result finishRestore(const YearFolder &folder, const PendingWork &work)
{
    return swapFiles(folder, work, {});
}

RestoreOutcome restoreFolder(const QString &folder, const QString &source, bool withErased, const QDateTime &now,
                             const filesteps::Progress &progress, const RestoreQuestion &question, const RestoreFault &fault)
{
    const YearFolder data(folder);
    const BackupInspection backup = inspectBackup(source, withErased);
    if (!backup.refusal.isEmpty())
        return refused(backup.refusal);
    if (question && !question(backup.taken))
        return {Kind::Declined, {}, {}};
    if (const RestoreOutcome staged = stage(data, source, backup, progress); staged.kind != Kind::Restored)
        return staged;
    const auto abandon = [&data](const Result &result) {
        QDir(QDir(data.folder()).filePath(kRestoreStaging)).removeRecursively();
        return refused(result.userText());
    };
    // Every file to move is released before the first moves, so the swap never stops half way on a
    // file still open.
    const QStringList leaving = leavingFiles(data, backup.names, withErased);
    for (const QString &name : backup.names + leaving) {
        if (const Result r = data.release(name); !r.ok())
            return abandon(r);
    }
    const QString aside = asideFolderName(clearStamp(now));
    const QString asidePath = QDir(data.folder()).filePath(aside);
    if (QFileInfo::exists(asidePath))
        return abandon(Result::failure(Result::Status::Exists, asidePath));
    if (!makePrivateFolder(asidePath))
        return abandon(Result::failure(Result::Status::Failed, asidePath, QStringLiteral("no folder for the replaced files")));
    const PendingWork work{kRestoreWork, kSwapping, {{kAside, aside}, {kLeaving, leaving.join(kNameSeparator)}}, backup.names};
    // A record that reached the folder is one the next start would act on, though the disk did not
    // confirm it: the swap it names goes on, and its own syncs make the record durable.
    if (const Result r = recordPendingWork(data.folder(), work); !r.ok() && !isRecorded(data.folder(), work)) {
        QDir(asidePath).removeRecursively();
        return abandon(r);
    }
    // From here on the restore goes to its end, now or at the next start.
    if (const Result r = swapFiles(data, work, fault); !r.ok())
        return {Kind::Unfinished, r.userText(), asidePath};
    // A record that stays names a swap that is over: the next start finds nothing to move and removes it.
    if (const Result r = clearPendingWork(data.folder()); !r.ok())
        qWarning("restore: record left for the next start: %s", qPrintable(r.detail));
    return {Kind::Restored, {}, asidePath};
}

bool restoreBackup(AppContext &context, const QString &source, bool withErased, const filesteps::Progress &progress,
                   const RestoreFault &fault)
{
    Prompter &prompter = context.prompter();
    if (source.isEmpty() || !QFileInfo(source).isDir()) {
        prompter.message(texts::kRestoreFailed, Prompter::Icon::Warning);
        return false;
    }
    if (!archivesRightHeldOrTell(context))
        return false;
    const QString replaced = yearInUse(context);
    const RestoreQuestion question = [&prompter, &replaced](const QDateTime &taken) {
        return prompter.askYesNo(texts::kConfirmRestore.arg(leftToRight(shownMoment(taken)), leftToRight(replaced)),
                                 Prompter::Icon::Information, Prompter::Answer::No);
    };
    const RestoreOutcome outcome = restoreFolder(context.folder(), source, withErased, context.now(), progress, question, fault);
    switch (outcome.kind) {
    case Kind::Declined:
        return false;
    case Kind::Cancelled:
        prompter.message(texts::kRestoreCancelled, Prompter::Icon::Warning);
        return false;
    case Kind::Refused:
        prompter.message(withReason(texts::kRestoreFailed, outcome.reason), Prompter::Icon::Warning);
        return false;
    case Kind::Unfinished:
        prompter.error(withReason(texts::kRestoreUnfinished, outcome.reason));
        context.startAgain();
        return false;
    case Kind::Restored:
        break;
    }
    prompter.information(texts::kSucceeded + u'\n' + texts::kRestoreKeptAside.arg(leftToRightPath(outcome.aside)));
    context.startAgain();
    return true;
}

} // namespace qalvor::years
