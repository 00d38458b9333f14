#include "years/backuprestore.h"

#include "core/appcontext.h"
#include "core/database.h"
#include "core/displaytext.h"
#include "core/pendingwork.h"
#include "core/prompter.h"
#include "core/schema.h"
#include "core/yearfiles.h"
#include "core/yearfolder.h"
#include "core/yearliststorage.h"
#include "years/backupcheckstorage.h"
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
const QString kSwapping = QStringLiteral("swapping");

RestoreOutcome refused(const QString &reason)
{
    return {Kind::Refused, reason};
}

// The backup's files to take in, or why the backup is refused.
std::pair<QStringList, QString> backupFiles(const QString &source, bool withErased)
{
    const QDir dir(source);
    if (!dir.exists())
        return {{}, Result::failure(Result::Status::Missing, source).userText()};
    QStringList names;
    for (const QFileInfo &entry :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        const Family family = familyOf(entry.fileName());
        if (family == Family::Unknown || entry.isSymLink() || !entry.isFile())
            return {{}, texts::kNotOurFile.arg(leftToRight(entry.fileName()))};
        if (family != Family::Erased || withErased)
            names << entry.fileName();
    }
    if (!names.contains(kYearList))
        return {{}, texts::kNoYearList.arg(leftToRight(kYearList))};
    return {names, QString()};
}

schema::Kind kindOf(Family family)
{
    if (family == Family::YearList)
        return schema::Kind::YearList;
    return holdsYearTables(family) ? schema::Kind::Year : schema::Kind::Cards;
}

// Why a staged file cannot be taken in; empty when it can.
QString problemOf(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    try {
        const auto db = Database::open(path);
        if (!passesQuickCheck(*db))
            return DatabaseError::aboutFile(DatabaseError::Reason::NotOurs, path, QStringLiteral("quick check")).userText();
        if (triggersAndViews(*db) > 0)
            return texts::kForeignContent.arg(leftToRight(name));
        schema::upgrade(*db, kindOf(familyOf(name)));
    } catch (const DatabaseError &error) {
        qWarning("restore: %s", error.what());
        return userMessage(error, texts::kNotOurFile.arg(leftToRight(name)));
    }
    return {};
}

// The staged year list names a year in use whose two databases the backup holds.
QString yearInUseProblem(const QString &yearList, const QStringList &names)
{
    QString inUse;
    try {
        const auto db = Database::open(yearList);
        for (const YearListRow &row : yearListRows(*db)) {
            if (row.erased == QLatin1String("0") && row.inUse == QLatin1String("1"))
                inUse = row.year;
        }
    } catch (const DatabaseError &error) {
        return userMessage(error, texts::kNoYearInUse);
    }
    if (!isValidYearName(inUse))
        return texts::kNoYearInUse;
    if (!names.contains(yearDatabaseName(inUse)) || !names.contains(cardsDatabaseName(inUse)))
        return texts::kYearFilesMissing.arg(leftToRight(inUse));
    return {};
}

// Copies the backup into the staging folder and checks every file; the staging folder stays only
// when everything passed.
RestoreOutcome stage(const YearFolder &folder, const QString &source, const QStringList &names,
                     const filesteps::Progress &progress)
{
    const QString staging = QDir(folder.folder()).filePath(kRestoreStaging);
    QDir(staging).removeRecursively();
    if (!QDir().mkdir(staging) || !QFile::setPermissions(staging, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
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
            return abandon({Kind::Cancelled, QString()});
        if (!copied.ok())
            return abandon(refused(copied.userText()));
        if (const QString problem = problemOf(folder.path(name, kRestoreStaging)); !problem.isEmpty())
            return abandon(refused(problem));
        before += size;
    }
    if (const QString problem = yearInUseProblem(folder.path(kYearList, kRestoreStaging), names); !problem.isEmpty())
        return abandon(refused(problem));
    return {};
}

} // namespace

Result finishRestore(const YearFolder &folder, const PendingWork &work)
{
    const QString aside = work.values.value(kAside);
    if (!isAsideFolderName(aside))
        return Result::failure(Result::Status::Outside, aside);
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
    }
    QDir(QDir(folder.folder()).filePath(kRestoreStaging)).removeRecursively();
    return Result::done();
}

RestoreOutcome restoreFolder(const QString &folder, const QString &source, bool withErased, const QDateTime &now,
                             const filesteps::Progress &progress)
{
    const YearFolder data(folder);
    const auto [names, problem] = backupFiles(source, withErased);
    if (!problem.isEmpty())
        return refused(problem);
    if (const RestoreOutcome staged = stage(data, source, names, progress); staged.kind != Kind::Restored)
        return staged;
    const auto abandon = [&data](const Result &result) {
        QDir(QDir(data.folder()).filePath(kRestoreStaging)).removeRecursively();
        return refused(result.userText());
    };
    // Every file to replace is released before the first moves, so the swap never stops half way on
    // a file still open.
    for (const QString &name : names) {
        if (const Result r = data.release(name); !r.ok())
            return abandon(r);
    }
    const QString aside = asideFolderName(clearStamp(now));
    const QString asidePath = QDir(data.folder()).filePath(aside);
    if (QFileInfo::exists(asidePath))
        return abandon(Result::failure(Result::Status::Exists, asidePath));
    if (!QDir().mkdir(asidePath) || !QFile::setPermissions(asidePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return abandon(Result::failure(Result::Status::Failed, asidePath, QStringLiteral("no folder for the replaced files")));
    const PendingWork work{kRestoreWork, kSwapping, {{kAside, aside}}, names};
    if (const Result r = recordPendingWork(data.folder(), work); !r.ok()) {
        QDir(asidePath).removeRecursively();
        return abandon(r);
    }
    // From here on the restore goes to its end, now or at the next start.
    if (const Result r = finishRestore(data, work); !r.ok())
        return {Kind::Unfinished, r.userText()};
    clearPendingWork(data.folder());
    return {};
}

bool restoreBackup(AppContext &context, const QString &source, bool withErased, const filesteps::Progress &progress)
{
    Prompter &prompter = context.prompter();
    if (source.isEmpty() || !QFileInfo(source).isDir()) {
        prompter.message(texts::kRestoreFailed, Prompter::Icon::Warning);
        return false;
    }
    if (!archivesRightHeldOrTell(context))
        return false;
    const RestoreOutcome outcome = restoreFolder(context.folder(), source, withErased, context.now(), progress);
    switch (outcome.kind) {
    case Kind::Cancelled:
        prompter.message(texts::kRestoreCancelled, Prompter::Icon::Warning);
        return false;
    case Kind::Refused:
        prompter.message(withReason(texts::kRestoreFailed, outcome.reason), Prompter::Icon::Warning);
        return false;
    case Kind::Unfinished:
        prompter.message(withReason(texts::kRestoreFailed, outcome.reason), Prompter::Icon::Warning);
        context.startAgain();
        return false;
    case Kind::Restored:
        break;
    }
    prompter.information(texts::kSucceeded);
    context.startAgain();
    return true;
}

} // namespace qalvor::years
