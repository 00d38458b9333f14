/*
 * Moves an archived year out of the archive in steps that a crash may interrupt. eraseYear makes
 * its checks, asks, writes a pending-work record and lets runErasure copy the archived database,
 * delete it and enter the erasure in the year list, in that order. The list entry comes last and
 * decides the outcome: finishErase, called with the same record after a failed step, goes forward
 * when the list knows the erasure and puts the archived database back when it does not.
 */
#include "years/yearerasure.h"

#include "core/appcontext.h"
#include "core/database.h"
#include "core/displaytext.h"
#include "core/pendingwork.h"
#include "core/prompter.h"
#include "core/yearfiles.h"
#include "core/yearfolder.h"
#include "core/yearliststorage.h"
#include "years/yearlistaccess.h"
#include "years/yearstexts.h"

namespace qalvor::years {
namespace {

using namespace yearfiles;
using Status = Result::Status;

// Keys of the pending-work record, written by eraseYear and looked up by finishErase; a renamed
// key would leave a record already on disk without its year or erasure.
const QString kYear = QStringLiteral("year");
const QString kErasure = QStringLiteral("erasure");

// The live archived row of the year, if the list has one.
bool isLiveArchived(const QList<YearListRow> &rows, const QString &year)
{
    // Goes on past rows that do not match, so an erased row of the same year does not hide a live
    // one further down.
    for (const YearListRow &row : rows) {
        if (row.year == year && row.erased == QLatin1String("0") && row.inUse != QLatin1String("1"))
            return true;
    }
    return false;
}

Result runErasure(const YearFolder &folder, const Database &list, const ErasureRow &erasure)
{
    if (const Result r = folder.copy(archivedYearName(erasure.year), erasedYearFileName(erasure.name)); !r.ok())
        return r;
    // The original goes only after the copy has succeeded, so one of the two files holds the year
    // at each moment.
    if (const Result r = folder.remove(archivedYearName(erasure.year)); !r.ok())
        return r;
    try {
        Transaction transaction(list);
        recordErasure(list, erasure);
        transaction.commit();
    } catch (const DatabaseError &error) {
        return Result::failure(Status::Failed, list.path(), error.text());
    }
    return Result::done();
}

} // namespace

Result finishErase(const YearFolder &folder, const PendingWork &work)
{
    const QString year = work.values.value(kYear);
    const QString erasure = work.values.value(kErasure);
    // Both values become file names below, so a record that fails these checks is turned down
    // before a file is touched.
    if (!isValidYearName(year) || !isErasureName(erasure))
        return Result::failure(Status::Outside, erasure);
    bool recorded = false;
    try {
        // Without an answer from the list neither direction can be chosen, so an unreadable one
        // ends here with both files as they are.
        recorded = erasureNamed(*openYearList(folder.folder()), erasure).has_value();
    } catch (const DatabaseError &error) {
        return Result::failure(Status::Failed, kYearList, error.text());
    }
    const QString archived = archivedYearName(year);
    const QString erased = erasedYearFileName(erasure);
    if (recorded)
        return folder.removeIfPresent(archived);
    // No erased file means that the copy did not get that far, or that an earlier undo already
    // renamed it back.
    if (!folder.exists(erased))
        return Result::done();
    // The erased file was renamed in only once complete and checked: it can take the place back.
    return folder.exists(archived) ? folder.remove(erased) : folder.rename(erased, archived);
}

Erasure eraseYear(AppContext &context, const QString &chosen)
{
    Prompter &prompter = context.prompter();
    if (chosen.isEmpty()) {
        prompter.error(texts::kChooseYearToErase);
        return Erasure::Refused;
    }
    // Every refusal comes before the question: a Yes is only asked for an erase that can be done.
    if (chosen == context.session().panel(Session::Year)) {
        prompter.information(texts::kYearBeingViewed);
        return Erasure::Refused;
    }
    if (!archivesRightHeldOrTell(context))
        return Erasure::Refused;
    const auto list = openYearListOrTell(context);
    if (!list)
        return Erasure::Refused;

    const YearFolder folder(context.folder());
    ErasureRow erasure;
    try {
        const QList<YearListRow> rows = yearListRows(*list);
        for (const YearListRow &row : rows) {
            if (row.year == chosen && row.inUse == QLatin1String("1")) {
                prompter.information(texts::kYearInUse);
                return Erasure::YearInUse;
            }
        }
        if (!isLiveArchived(rows, chosen) || !folder.exists(archivedYearName(chosen))) {
            prompter.message(texts::kYearFileMissing, Prompter::Icon::Warning);
            return Erasure::Refused;
        }
        const qint64 number = nextErasureNumber(*list);
        erasure = {number, chosen, erasureName(chosen, number), QString(), QString()};
    } catch (const DatabaseError &error) {
        qWarning("erase: year list: %s", error.what());
        prompter.error(yearListProblem(error));
        return Erasure::Refused;
    }
    // finishErase takes a file under this name for the copy made here and would remove or rename
    // it in an undo, so a taken name is refused before the first step.
    if (folder.exists(erasedYearFileName(erasure.name))) {
        prompter.error(texts::kFileTaken.arg(leftToRight(erasedYearFileName(erasure.name))));
        return Erasure::Refused;
    }
    if (!prompter.askYesNo(texts::kConfirmEraseQuestion, Prompter::Icon::Information, Prompter::Answer::No,
                           Prompter::kMainCaption))
        return Erasure::Refused;
    // Recorded at the moment of the erase, once the office has answered.
    const QDateTime now = context.now();
    erasure.date = now.date().toString(Qt::ISODate);
    erasure.time = now.time().toString(QStringLiteral("HH:mm:ss"));

    const PendingWork work{kEraseWork, QString(), {{kYear, chosen}, {kErasure, erasure.name}}, {}};
    Result result = recordPendingWork(folder.folder(), work);
    if (result.ok())
        result = runErasure(folder, *list, erasure);
    if (!result.ok()) {
        // The record is cleared only when the undo succeeded; otherwise it stays for the next
        // start to try again.
        if (const Result undone = finishErase(folder, work); !undone.ok())
            qWarning("erase not undone: %s", qPrintable(undone.detail));
        else
            clearPendingWork(folder.folder());
        prompter.error(withReason(texts::kEraseFailed.arg(leftToRight(chosen)), result));
        return Erasure::Failed;
    }
    clearPendingWork(folder.folder());
    prompter.information(texts::kEraseDonePrefix + leftToRight(chosen) + texts::kEraseDoneSuffix);
    return Erasure::Erased;
}

} // namespace qalvor::years
