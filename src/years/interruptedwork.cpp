#include "years/interruptedwork.h"

#include "core/filesteps.h"
#include "core/pendingwork.h"
#include "core/yearfiles.h"
#include "core/yearfolder.h"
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
}

} // namespace qalvor::years
