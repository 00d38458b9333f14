/*
 * Clears the working year by putting prepared template files in place of its two databases, after
 * keeping stamped copies of both. clearWorkingYear() checks, records the work on disk, prepares
 * the files, then records that swapping begins. finishClear() either completes the swap or removes
 * what was prepared, depending on the recorded phase. Since it needs only the folder and the
 * record, it can also finish work left by an earlier run. The live files are not replaced before
 * the swapping phase.
 */
#include "years/yearclearing.h"

#include "core/appcontext.h"
#include "core/database.h"
#include "core/displaytext.h"
#include "core/pendingwork.h"
#include "core/prompter.h"
#include "core/schema.h"
#include "core/settingsstorage.h"
#include "core/userstorage.h"
#include "core/yearfiles.h"
#include "core/yearfolder.h"
#include "years/yearlistaccess.h"
#include "years/yearstexts.h"

namespace qalvor::years {
namespace {

using namespace yearfiles;
using Status = Result::Status;

// These keys and the phase names below are written into the pending record, so changing one would
// make a record already on disk unreadable to finishClear().
const QString kYear = QStringLiteral("year");
const QString kStamp = QStringLiteral("stamp");
const QString kPreparing = QStringLiteral("preparing");
const QString kSwapping = QStringLiteral("swapping");
// Name under which the kept copy is attached to the cleared database, and by which the copy
// functions find it.
const QString kKept = QStringLiteral("kept");

// The year goes on with the users, counters and settings of the copy kept of it.
Result carryIntoClearedYear(const YearFolder &folder, const QString &cleared, const QString &kept)
{
    try {
        const auto db = Database::open(folder.path(cleared));
        // The template is upgraded before anything is copied into it.
        schema::upgrade(*db, schema::Kind::Year);
        db->attach(folder.path(kept), kKept);
        Transaction transaction(*db);
        copyUsers(*db, kKept);
        copyCounters(*db, kKept);
        copyYearSettings(*db, kKept);
        // Reached only when users, counters and settings have all been copied; an error in one of
        // them skips the commit and becomes a failed Result.
        transaction.commit();
    } catch (const DatabaseError &error) {
        return Result::failure(Status::Failed, folder.path(cleared), error.text());
    }
    return Result::done();
}

Result prepare(const YearFolder &folder, const QString &year, const QString &stamp)
{
    const QString yearFile = yearDatabaseName(year);
    const QString cardsFile = cardsDatabaseName(year);
    const QString clearedYear = YearFolder::workingName(yearFile);
    const QString clearedCards = YearFolder::workingName(cardsFile);
    // The live files are copied to their stamped names first, then the templates to working names.
    // The first failure stops the loop, and the files already made are left for finishClear() to
    // remove.
    for (const auto &[from, to] : {std::pair{yearFile, stampedYearName(stamp)}, std::pair{cardsFile, stampedCardsName(stamp)},
                                   std::pair{kClearedYearTemplate, clearedYear}, std::pair{kClearedCardsTemplate, clearedCards}}) {
        if (const Result r = folder.copy(from, to); !r.ok())
            return r;
    }
    // Reads from the stamped copy made above, so this step does not open the live year.
    return carryIntoClearedYear(folder, clearedYear, stampedYearName(stamp));
}

} // namespace

Result finishClear(const YearFolder &folder, const PendingWork &work)
{
    const QString year = work.values.value(kYear);
    const QString stamp = work.values.value(kStamp);
    // Both values become parts of file names that are swapped or deleted below, so a record with
    // an invalid year or stamp is refused before a file is touched.
    if (!isValidYearName(year) || !isClearStamp(stamp))
        return Result::failure(Status::Outside, year);
    const QStringList files = {yearDatabaseName(year), cardsDatabaseName(year)};
    if (work.phase == kSwapping) {
        for (const QString &file : files) {
            // A failure on the cards file comes after the year file has been swapped, so the
            // caller must keep the record until this function succeeds.
            if (const Result r = folder.swapIn(YearFolder::workingName(file), file); !r.ok())
                return r;
        }
        return Result::done();
    }
    // Still preparing: the kept copies and the prepared files are all the clearing made so far.
    for (const QString &made : {YearFolder::workingName(files[0]), YearFolder::workingName(files[1]),
                                stampedYearName(stamp), stampedCardsName(stamp)}) {
        // Files that were never made are no error, so the undo works from wherever the preparation
        // stopped.
        if (const Result r = folder.removeIfPresent(made); !r.ok())
            return r;
    }
    return Result::done();
}

bool clearWorkingYear(AppContext &context)
{
    Prompter &prompter = context.prompter();
    if (!prompter.askYesNo(texts::kConfirmClear, Prompter::Icon::Information, Prompter::Answer::No, Prompter::kMainCaption))
        return false;
    if (!archivesRightHeldOrTell(context))
        return false;
    const QString year = context.session().panel(Session::Year);
    // Taken once, so the kept copies, the record and the messages all carry the same stamp.
    const QString stamp = clearStamp(context.now());
    const YearFolder folder(context.folder());
    const QString failed = texts::kClearFailed.arg(leftToRight(year));
    // This and the checks after it come before the record is written, so leaving here needs no
    // undo.
    if (!isValidYearName(year) || !folder.exists(yearDatabaseName(year)) || !folder.exists(cardsDatabaseName(year))) {
        prompter.message(texts::kYearFileMissing, Prompter::Icon::Warning);
        return false;
    }
    for (const QString &needed : {kClearedYearTemplate, kClearedCardsTemplate}) {
        if (!folder.exists(needed)) {
            prompter.error(withReason(failed, Result::failure(Status::Missing, folder.path(needed))));
            return false;
        }
    }
    for (const QString &taken : {stampedYearName(stamp), stampedCardsName(stamp)}) {
        // The undo deletes files by these names, so a file already there would be lost if the
        // preparation failed; the clearing stops instead.
        if (folder.exists(taken)) {
            prompter.error(texts::kFileTaken.arg(leftToRight(taken)));
            return false;
        }
    }

    PendingWork work{kClearWork, kPreparing, {{kYear, year}, {kStamp, stamp}}, {}};
    // Recorded before the first copy is made, so an interruption during the preparation can still
    // be undone.
    Result result = recordPendingWork(folder.folder(), work);
    if (result.ok())
        result = prepare(folder, year, stamp);
    // Carries the same year and stamp as the first record; only the phase differs.
    const PendingWork swapping{kClearWork, kSwapping, work.values, {}};
    if (result.ok())
        result = recordPendingWork(folder.folder(), swapping);
    // The record on the disk decides, as it will at the next start: once it says the files are being
    // swapped the year is cleared, now or then; before that the preparation is undone.
    work.phase = isRecorded(folder.folder(), swapping) ? kSwapping : kPreparing;
    const Result finished = finishClear(folder, work);
    // The record is dropped only after the swap or the undo has succeeded. If dropping it fails,
    // that is only logged and does not change the outcome.
    if (finished.ok()) {
        if (const Result cleared = clearPendingWork(folder.folder()); !cleared.ok())
            qWarning("clear: record left for the next start: %s", qPrintable(cleared.detail));
    }
    if (work.phase != kSwapping) {
        // The first failure is the one reported: when a copy fails and the undo fails too, the
        // user sees the reason of the copy.
        prompter.error(withReason(failed, result.ok() ? finished : result));
        return false;
    }
    if (!finished.ok()) {
        prompter.error(withReason(texts::kClearUnfinished.arg(leftToRight(year), leftToRight(stamp)), finished));
        // The swap has begun but not ended, and the record is still on disk, so the program is
        // started again to let the work be finished.
        context.startAgain();
        return false;
    }
    prompter.message(texts::kClearDonePrefix + leftToRight(stamp), Prompter::Icon::None);
    return true;
}

} // namespace qalvor::years
