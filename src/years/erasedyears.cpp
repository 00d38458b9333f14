/*
 * Lists the erased years and brings one back as an archived year. `unerase` makes its checks,
 * records the pending work, then has `runRestoration` copy the files and write the year list.
 * `finishUnerase` runs after success and failure alike, and reads from the year list alone which
 * of the two it was. All three share the values of one `PendingWork`, so a start after a crash can
 * take up the same step from the record.
 */
#include "years/erasedyears.h"

#include "core/appcontext.h"
#include "core/database.h"
#include "core/displaytext.h"
#include "core/gridsort.h"
#include "core/pendingwork.h"
#include "core/prompter.h"
#include "core/settingsstorage.h"
#include "core/yeardatabase.h"
#include "core/yearfiles.h"
#include "core/yearfolder.h"
#include "years/yearlistaccess.h"
#include "years/yearstexts.h"

#include <QDate>

#include <algorithm>

namespace qalvor::years {
namespace {

using namespace yearfiles;
using Status = Result::Status;

// Keys of the values in the pending work's record. A record left by a crash is read back with them
// at the next start, so a renamed key would find nothing in it.
const QString kErasure = QStringLiteral("erasure");
const QString kYear = QStringLiteral("year");
const QString kCardsFrom = QStringLiteral("cardsFrom");

// Files first, year list last: the commit is the point after which the restoration counts. The
// erased file is copied and not moved, so undoing needs only the new files removed. An early
// return leaves its copies behind for `finishUnerase`.
Result runRestoration(const YearFolder &folder, const Database &list, const PendingWork &work)
{
    const QString erasure = work.values.value(kErasure);
    const QString year = work.values.value(kYear);
    const QString cardsFrom = work.values.value(kCardsFrom);
    if (const Result r = folder.copy(erasedYearFileName(erasure), archivedYearName(year)); !r.ok())
        return r;
    // Empty when the cards database keeps its name or there is none to move.
    if (!cardsFrom.isEmpty()) {
        if (const Result r = folder.copy(cardsDatabaseName(cardsFrom), cardsDatabaseName(year)); !r.ok())
            return r;
    }
    try {
        Transaction transaction(list);
        recordRestoration(list, erasure, year);
        transaction.commit();
    } catch (const DatabaseError &error) {
        // Turned into a `Result` so that `unerase` still reaches `finishUnerase`, which removes
        // the copies.
        return Result::failure(Status::Failed, list.path(), error.text());
    }
    return Result::done();
}

// Only a row whose `erased` is "0" holds its name. A year "2022" listed as erased does not block
// "2022", so a year can come back under its own name.
bool nameHeldByLiveYear(const QList<YearListRow> &rows, const QString &name)
{
    return std::any_of(rows.cbegin(), rows.cend(), [&name](const YearListRow &row) {
        return row.year == name && row.erased == QLatin1String("0");
    });
}

} // namespace

std::optional<QList<ErasureRow>> listErasedYears(AppContext &context)
{
    if (archiveModeRefused(context))
        return std::nullopt;
    const auto list = openYearListOrTell(context);
    if (!list)
        return std::nullopt;
    QList<ErasureRow> rows;
    try {
        rows = erasures(*list);
    } catch (const DatabaseError &error) {
        qWarning("erased years: %s", error.what());
        context.prompter().error(yearListProblem(error));
        return std::nullopt;
    }
    // Stable, so that rows with the same year name keep the order `erasures` gave them.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ErasureRow &a, const ErasureRow &b) { return gridsort::lessThan(a.year, b.year); });
    return rows;
}

QString shownDate(const ErasureRow &erasure)
{
    // A stored "2024-03-05" shows as "05/03/2024"; text that is no ISO date is shown as it is
    // stored.
    const QDate date = QDate::fromString(erasure.date, Qt::ISODate);
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : erasure.date;
}

QStringList calendarNames(AppContext &context)
{
    QStringList names;
    try {
        for (const CalendarYear &year : readCalendar(context.year().cont1()))
            names << year.name;
    } catch (const DatabaseError &error) {
        // Only logged: the caller gets an empty list and the office sees no message from here.
        qWarning("calendar: %s", error.what());
    }
    return names;
}

Result finishUnerase(const YearFolder &folder, const PendingWork &work)
{
    const QString erasure = work.values.value(kErasure);
    const QString year = work.values.value(kYear);
    const QString cardsFrom = work.values.value(kCardsFrom);
    // The values may come from a record on disk, and file names to remove are built from them, so
    // they are checked first.
    if (!isErasureName(erasure) || !isValidYearName(year) || (!cardsFrom.isEmpty() && !isValidYearName(cardsFrom)))
        return Result::failure(Status::Outside, erasure);
    bool recorded = false;
    try {
        // An erasure the list no longer names was restored: `recordRestoration` and its commit
        // went through.
        recorded = !erasureNamed(*openYearList(folder.folder()), erasure).has_value();
    } catch (const DatabaseError &error) {
        // Without the list there is no telling whether to finish or undo, so no file is touched
        // and the record stays for another run.
        return Result::failure(Status::Failed, kYearList, error.text());
    }
    if (recorded)
        return folder.removeIfPresent(erasedYearFileName(erasure));
    // The new files were refused when they were there before: what stands under their names is ours.
    if (const Result r = folder.removeIfPresent(archivedYearName(year)); !r.ok())
        return r;
    // With no `cardsFrom` nothing was copied to this name: a cards database there may be the
    // year's own and must stay.
    return cardsFrom.isEmpty() ? Result::done() : folder.removeIfPresent(cardsDatabaseName(year));
}

bool unerase(AppContext &context, const QString &erasure, const QString &erasedYear, const QString &newName)
{
    Prompter &prompter = context.prompter();
    if (erasedYear.isEmpty()) {
        prompter.error(texts::kChooseErasedYear);
        return false;
    }
    if (newName.isEmpty()) {
        prompter.error(texts::kChooseNewName);
        return false;
    }
    if (!prompter.askYesNo(texts::kConfirmUnerase, Prompter::Icon::Information, Prompter::Answer::No))
        return false;
    // Checked after the question, since the right can be lost while it waits for its answer.
    if (!archivesRightHeldOrTell(context))
        return false;
    const auto list = openYearListOrTell(context);
    if (!list)
        return false;

    const YearFolder folder(context.folder());
    std::optional<ErasureRow> row;
    try {
        // A name that is not valid gets the same message as one already held.
        if (nameHeldByLiveYear(yearListRows(*list), newName) || !isValidYearName(newName)) {
            prompter.error(texts::kNameTaken);
            return false;
        }
        row = erasureNamed(*list, erasure);
    } catch (const DatabaseError &error) {
        qWarning("unerase: year list: %s", error.what());
        prompter.error(yearListProblem(error));
        return false;
    }
    // Both are needed: the list's row gives the year's stored name, the file its contents.
    if (!row || !folder.exists(erasedYearFileName(erasure))) {
        prompter.error(texts::kErasedFileMissing);
        return false;
    }
    // Nothing of another year is ever written over: a file already under the new name refuses.
    const bool cardsMove = row->year != newName && isValidYearName(row->year) && folder.exists(cardsDatabaseName(row->year));
    // Bringing "2022" back as "2023" with its cards checks both new names; as "2022" the cards
    // stay where they are, the second entry is empty and is skipped. `finishUnerase` depends on
    // this check when it removes what stands under these names.
    for (const QString &taken : {archivedYearName(newName), cardsMove ? cardsDatabaseName(newName) : QString()}) {
        if (!taken.isEmpty() && folder.exists(taken)) {
            prompter.error(texts::kFileTaken.arg(leftToRight(taken)));
            return false;
        }
    }

    const PendingWork work{kUneraseWork, QString(),
                           {{kErasure, erasure}, {kYear, newName}, {kCardsFrom, cardsMove ? row->year : QString()}}, {}};
    // Written before the first copy, so a crash at any later point finds the record.
    Result result = recordPendingWork(folder.folder(), work);
    if (result.ok())
        result = runRestoration(folder, *list, work);
    // The erased file goes once the year list recorded the restoration, and a failed restoration is
    // undone, by the step that does both after a crash; should it fail, the next start runs it again.
    if (const Result finished = finishUnerase(folder, work); finished.ok())
        clearPendingWork(folder.folder());
    else
        qWarning("unerase not finished: %s", qPrintable(finished.detail));
    // The restoration's own result decides the answer: an erased file that could not be removed
    // yet leaves the record for the next start, and the year is still back.
    if (!result.ok()) {
        prompter.error(withReason(texts::kUneraseFailed.arg(leftToRight(newName)), result));
        return false;
    }
    return true;
}

} // namespace qalvor::years
