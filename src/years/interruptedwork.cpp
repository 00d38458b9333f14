#include "years/interruptedwork.h"

#include "core/database.h"
#include "core/filesteps.h"
#include "core/pendingwork.h"
#include "core/superjournals.h"
#include "core/yearfiles.h"
#include "core/yearfolder.h"
#include "core/yearliststorage.h"
#include "years/backuprestore.h"
#include "years/backupstaging.h"
#include "years/erasedyears.h"
#include "years/newyear.h"
#include "years/yearclearing.h"
#include "years/yearerasure.h"
#include "years/yearview.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace qalvor::years {
namespace {

using namespace yearfiles;

filesteps::Result finish(const YearFolder &folder, const PendingWork &work)
{
    const std::pair<const QString &, Finisher> finishers[] = {
        {kViewWork, finishView},   {kEraseWork, finishErase},     {kUneraseWork, finishUnerase},
        {kClearWork, finishClear}, {kRestoreWork, finishRestore}, {kNewYearWork, finishNewYear},
    };
    for (const auto &[name, run] : finishers) {
        if (work.operation == name)
            return run(folder, work);
    }
    return filesteps::Result::failure(filesteps::Result::Status::Outside, work.operation, QStringLiteral("unknown operation"));
}

// Temporary copies only ever live while a step runs. Prepared files and the restore's staging
// folder live while an operation runs: they stay for the operation a start could not finish.
void removeLeftovers(const QString &folder, bool workPending)
{
    const QDir dir(folder);
    QStringList patterns = {filesteps::kTemporaryPrefix + u'*'};
    if (!workPending)
        patterns << YearFolder::workingName(QStringLiteral("*"));
    for (const QString &name : dir.entryList(patterns, QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(dir.filePath(name));
    if (!workPending)
        QDir(dir.filePath(kRestoreStaging)).removeRecursively();
}

// An archived year's working copy, made when it was viewed or read for a bring-over, is made afresh
// from its archived database whenever it is needed again: one that still holds exactly those bytes
// carries nothing of its own. One that differs may hold work done on the viewed year, and stays.
void removeIdleWorkingCopies(const QString &folder)
{
    QList<YearListRow> rows;
    try {
        rows = readYearList(folder);
    } catch (const DatabaseError &error) {
        qWarning("working copies kept: %s", error.what());
        return;
    }
    QStringList inUse;
    for (const YearListRow &row : rows) {
        if (row.inUse == QLatin1String("1"))
            inUse << row.year;
    }
    const YearFolder files(folder);
    for (const YearListRow &row : rows) {
        const QString copy = yearDatabaseName(row.year);
        const QString archived = archivedYearName(row.year);
        if (inUse.contains(row.year) || copy.isEmpty() || !files.exists(copy) || !files.exists(archived)
            || !filesteps::sameContent(files.path(copy), files.path(archived)))
            continue;
        if (const filesteps::Result r = files.remove(copy); !r.ok())
            qWarning("working copy %s kept: %s", qPrintable(copy), qPrintable(r.detail));
    }
}

// A restore cut short between making the folder for the files it replaces and recording its work
// leaves that folder empty; one that holds files keeps them for the office, and the one a pending
// restore names waits for its files.
void removeEmptyAsideFolders(const QString &folder, const std::optional<PendingWork> &pending)
{
    QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        if (isAsideFolderName(name) && !(pending && pending->values.values().contains(name)))
            dir.rmdir(name); // only an empty folder goes
    }
}

// A commit over a year and its cards database that a crash cut short leaves a journal beside each file,
// and SQLite keeps its super-journal while any of them names it, even one it will never roll back (its
// header not yet written). Each file is rolled back here, as its next opening would do, and a journal
// with nothing to roll back goes: no journal names the super-journal any more.
void rollBackInterruptedCommits(const QString &folder)
{
    const YearFolder files(folder);
    const QString suffix = QStringLiteral("-journal");
    for (const QString &journal : QDir(folder).entryList({u'*' + suffix}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QString name = journal.chopped(suffix.size());
        if (!files.exists(name))
            continue;
        if (const filesteps::Result r = files.release(name); !r.ok())
            qWarning("journal of %s kept: %s", qPrintable(name), qPrintable(r.detail));
    }
}

} // namespace

void finishInterruptedWork(const QString &folder)
{
    rollBackInterruptedCommits(folder);
    superjournals::removeOrphans(folder);
    removeKilledBackupStaging(folder);
    std::optional<PendingWork> pending = pendingWork(folder);
    if (pending) {
        const filesteps::Result result = finish(YearFolder(folder), *pending);
        if (result.ok()) {
            // What the folder holds decides: a removal the disk did not confirm has still removed it.
            const filesteps::Result cleared = clearPendingWork(folder);
            if (!pendingWork(folder))
                pending.reset();
            else
                qWarning("interrupted %s finished, its record stays: %s", qPrintable(pending->operation),
                         qPrintable(cleared.detail));
        } else {
            qWarning("interrupted %s not finished: %s", qPrintable(pending->operation), qPrintable(result.detail));
        }
    }
    removeLeftovers(folder, pending.has_value());
    removeEmptyAsideFolders(folder, pending);
    if (!pending)
        removeIdleWorkingCopies(folder);
}

} // namespace qalvor::years
