#include "years/interruptedwork.h"

#include "core/database.h"
#include "core/filesteps.h"
#include "core/pendingwork.h"
#include "core/superjournals.h"
#include "core/yearfiles.h"
#include "core/yearfolder.h"
#include "core/yearliststorage.h"
#include "years/backuprestore.h"
#include "years/erasedyears.h"
#include "years/newyear.h"
#include "years/yearclearing.h"
#include "years/yearerasure.h"
#include "years/yearview.h"

#include <QDir>
#include <QFile>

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

// Temporary copies and prepared files only ever live while an operation runs.
void removeLeftovers(const QString &folder)
{
    const QDir dir(folder);
    const QStringList patterns = {filesteps::kTemporaryPrefix + u'*', YearFolder::workingName(QStringLiteral("*"))};
    for (const QString &name : dir.entryList(patterns, QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(dir.filePath(name));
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
// leaves that folder empty; one that holds files keeps them for the office.
void removeEmptyAsideFolders(const QString &folder)
{
    QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        if (isAsideFolderName(name))
            dir.rmdir(name); // only an empty folder goes
    }
}

} // namespace

void finishInterruptedWork(const QString &folder)
{
    superjournals::removeOrphans(folder);
    if (const auto work = pendingWork(folder)) {
        const filesteps::Result result = finish(YearFolder(folder), *work);
        if (!result.ok()) {
            qWarning("interrupted %s not finished: %s", qPrintable(work->operation), qPrintable(result.detail));
            return;
        }
        clearPendingWork(folder);
    }
    removeLeftovers(folder);
    removeEmptyAsideFolders(folder);
    removeIdleWorkingCopies(folder);
}

} // namespace qalvor::years
