/*
 * Opens a new year: its databases are built from the templates under working names, the past
 * year's database is renamed to its archived name, the year list is made to name the new year, and
 * the new files take their final names. `openNewYear` makes the checks and runs `prepare`, then
 * `switchYears`. The year list's commit divides the work: before it `finishNewYear` puts
 * everything back, after it the same function carries the opening to its end. The pending work is
 * recorded before the first copy and cleared only once `finishNewYear` has succeeded, so a start
 * after a crash can do the same from the record.
 */
#include "years/newyear.h"

#include "bank/bankbooking.h"
#include "core/appcontext.h"
#include "core/coefficientstorage.h"
#include "core/database.h"
#include "core/displaytext.h"
#include "core/pendingwork.h"
#include "core/prompter.h"
#include "core/rightcheck.h"
#include "core/schema.h"
#include "core/settingsstorage.h"
#include "core/userstorage.h"
#include "core/yeardatabase.h"
#include "core/yearfiles.h"
#include "core/yearfolder.h"
#include "core/yearliststorage.h"
#include "ledger/codestorage.h"
#include "ledger/yearopening.h"
#include "years/newyeartexts.h"
#include "years/yearlistaccess.h"
#include "years/yearstexts.h"

#include <QFileInfo>
#include <QStorageInfo>

namespace qalvor::years {
namespace {

using namespace yearfiles;
using Status = Result::Status;

// Keys of the pending work's values, read back after a crash. `kPast` is also the name under which
// `buildNewYear` attaches the past database.
const QString kPast = QStringLiteral("past");
const QString kNew = QStringLiteral("new");
const QString kErasure = QStringLiteral("erasure");
// Room for the new databases beyond the templates' own size: the transaction's journal and growth.
constexpr qint64 kSpareBytes = 8 * 1024 * 1024;

Result failed(const QString &path, const QString &detail)
{
    return Result::failure(Status::Failed, path, detail);
}

// `progress` may be empty; then the phases go unreported.
void report(const NewYearProgress &progress, NewYearPhase phase)
{
    if (progress)
        progress(phase);
}

// Lets the caller make a chosen step fail: a `fault` that returns false gives a `Result` that
// takes the same way back as a real failure. An empty `fault` lets every step pass.
Result stepFault(const NewYearFault &fault, NewYearStep step)
{
    if (fault && !fault(step))
        return failed(QStringLiteral("new year"), QStringLiteral("step %1 made to fail").arg(int(step)));
    return Result::done();
}

// The checks that the files allow the opening; the message of the first that fails.
std::optional<QString> filesRefusal(const YearFolder &folder, const Database &past, const NewYearChoice &choice)
{
    for (const QString &needed : {kYearTemplate, kCardsTemplate}) {
        if (!folder.exists(needed))
            return newyeartexts::kTemplateMissing.arg(leftToRight(needed));
    }
    // The settings are read only to see that they can be: what `readSettings` returns is dropped,
    // and its exception becomes the refusal. Missing coefficients give the same message.
    try {
        readSettings(past);
        if (!coefficientBoxes(past, Coefficients::Current))
            return newyeartexts::kPastRowsMissing;
    } catch (const DatabaseError &error) {
        qWarning("new year: past settings: %s", error.what());
        return newyeartexts::kPastRowsMissing;
    }
    // `finishNewYear` depends on these names being free: it takes a file under the archived name
    // for the renamed past year, and discards what stands under the working names.
    for (const QString &taken : {archivedYearName(choice.pastYear), YearFolder::workingName(yearDatabaseName(choice.newYear)),
                                 YearFolder::workingName(cardsDatabaseName(choice.newYear))}) {
        if (folder.exists(taken))
            return texts::kFileTaken.arg(leftToRight(taken));
    }
    // Templates of 2 MiB and 1 MiB ask for 11 MiB with the spare 8. The past year's database is
    // renamed and not copied, so it needs no room.
    const qint64 needed = QFileInfo(folder.path(kYearTemplate)).size() + QFileInfo(folder.path(kCardsTemplate)).size() + kSpareBytes;
    if (QStorageInfo(folder.folder()).bytesAvailable() < needed)
        return newyeartexts::kNoDiskSpace;
    return std::nullopt;
}

// The new year's database, under its working name: the carried tables and the opening entries, in
// one transaction.
Result buildNewYear(const YearFolder &folder, const QString &pastFile, const NewYearChoice &choice,
                    const CarriedBalances &balances, const QString &time, const NewYearFault &fault,
                    const NewYearProgress &progress)
{
    const QString working = YearFolder::workingName(yearDatabaseName(choice.newYear));
    try {
        const auto db = Database::open(folder.path(working));
        // The template's copy is brought to the program's schema before rows are carried into it.
        schema::upgrade(*db, schema::Kind::Year);
        // The past year is read through this connection while the context still has its database
        // open; it is closed only after the build.
        db->attach(pastFile, kPast);
        {
            // The inner block ends the transaction before `detach`, which SQLite refuses in the
            // middle of one.
            Transaction transaction(*db);
            carrySettings(*db, kPast, choice.newYear, choice.firstDay.toString(Qt::ISODate),
                          lastDayOf(choice.firstDay).toString(Qt::ISODate));
            copyCurrentCoefficients(*db, kPast);
            ledger::copyCodes(*db, kPast);
            copyUsers(*db, kPast);
            report(progress, NewYearPhase::Booking);
            // Filled by position: capital, bank, cash. The balances were worked out before the
            // build started, and the time was taken once by `openNewYear`.
            const ledger::YearOpening opening{choice.pastYear, choice.firstDay, time, balances.capital, balances.bank,
                                              balances.cash};
            bank::bookOpening(*db, opening);
            // Comes before the commit, so a fault here leaves the carried rows and opening entries
            // uncommitted.
            if (const Result r = stepFault(fault, NewYearStep::DatabaseBuilt); !r.ok())
                return r;
            transaction.commit();
        }
        db->detach(kPast);
    } catch (const DatabaseError &error) {
        return failed(folder.path(working), error.text());
    }
    return Result::done();
}

// Works only on files under working names, so until `switchYears` neither the past year nor the
// new year's final names are touched. A failure part way leaves its files for `finishNewYear` to
// discard.
Result prepare(const YearFolder &folder, const QString &pastFile, const NewYearChoice &choice,
               const CarriedBalances &balances, const QString &time, const NewYearFault &fault,
               const NewYearProgress &progress)
{
    report(progress, NewYearPhase::Building);
    for (const auto &[from, to] : {std::pair{kYearTemplate, yearDatabaseName(choice.newYear)},
                                   std::pair{kCardsTemplate, cardsDatabaseName(choice.newYear)}}) {
        if (const Result r = folder.copy(from, YearFolder::workingName(to)); !r.ok())
            return r;
    }
    if (const Result r = stepFault(fault, NewYearStep::TemplatesCopied); !r.ok())
        return r;
    return buildNewYear(folder, pastFile, choice, balances, time, fault, progress);
}

// From the archiving of the past year to the new files in place; the year list's transaction decides.
Result switchYears(const YearFolder &folder, const NewYearChoice &choice, const PendingWork &work, const NewYearFault &fault,
                   const NewYearProgress &progress)
{
    // The caller must have closed the past year's database before this rename.
    if (const Result r = folder.rename(yearDatabaseName(choice.pastYear), archivedYearName(choice.pastYear)); !r.ok())
        return r;
    if (const Result r = stepFault(fault, NewYearStep::PastArchived); !r.ok())
        return r;
    report(progress, NewYearPhase::Listing);
    try {
        const auto list = openYearList(folder.folder());
        Transaction transaction(*list);
        // From this commit on the new year is the one in use, and a failure is finished forwards,
        // no longer undone.
        recordNewYear(*list, choice.pastYear, choice.newYear);
        transaction.commit();
    } catch (const DatabaseError &error) {
        return failed(kYearList, error.text());
    }
    if (const Result r = stepFault(fault, NewYearStep::YearListWritten); !r.ok())
        return r;
    // The list now names the new year, so this takes the finishing branch and moves the working
    // files to their final names.
    if (const Result r = finishNewYear(folder, work); !r.ok())
        return r;
    return stepFault(fault, NewYearStep::FilesSwapped);
}

} // namespace

// Finishes or undoes an opening from its record alone. It runs as the last step of a good opening,
// again after a failed one, and at start after a crash, so each rename looks first at which files
// are there.
Result finishNewYear(const YearFolder &folder, const PendingWork &work)
{
    const QString past = work.values.value(kPast);
    const QString year = work.values.value(kNew);
    const QString erasure = work.values.value(kErasure);
    // File names are built from these values, so they are checked first. `erasure` may be empty:
    // the new year's name then has no earlier erasure.
    if (!isValidYearName(past) || !isValidYearName(year) || (!erasure.isEmpty() && !isErasureName(erasure)))
        return Result::failure(Status::Outside, year);
    bool listed = false;
    try {
        listed = isYearInUse(*openYearList(folder.folder()), year);
    } catch (const DatabaseError &error) {
        // With the list unreadable neither direction can be chosen, and no file is touched.
        return failed(kYearList, error.text());
    }
    const QString pastFile = yearDatabaseName(past);
    const QString archived = archivedYearName(past);
    const QStringList newFiles = {yearDatabaseName(year), cardsDatabaseName(year)};
    // Undoing. After a stop just past the archiving, only the archived name exists and is renamed
    // back; after a stop during the build the past file is still in its place, and only the
    // working files go.
    if (!listed) {
        // The archived name was free before the opening: a file under it is the past year renamed.
        if (!folder.exists(pastFile) && folder.exists(archived)) {
            if (const Result r = folder.rename(archived, pastFile); !r.ok())
                return r;
        }
        for (const QString &file : newFiles) {
            if (const Result r = folder.discard(YearFolder::workingName(file)); !r.ok())
                return r;
        }
        return Result::done();
    }
    // `switchYears` renames before it writes the list, so this usually finds the past year already
    // archived.
    if (folder.exists(pastFile) && !folder.exists(archived)) {
        if (const Result r = folder.rename(pastFile, archived); !r.ok())
            return r;
    }
    for (const QString &file : newFiles) {
        if (const Result r = folder.swapIn(YearFolder::workingName(file), file); !r.ok())
            return r;
    }
    // The erased file of an earlier year with the new name goes last, once the new files are in
    // place.
    return erasure.isEmpty() ? Result::done() : folder.removeIfPresent(erasedYearFileName(erasure));
}

// `Refused` and `Declined` are returned before the pending work is recorded, so they leave nothing
// to undo. `Failed` covers both an opening that was put back and one the next start must end; the
// message tells them apart.
NewYearOutcome openNewYear(AppContext &context, const NewYearChoice &choice, const BalancesSource &balances,
                           const std::function<void()> &waiting, const NewYearFault &fault, const NewYearProgress &progress)
{
    Prompter &prompter = context.prompter();
    // The opening is the accounting page's: a right taken away while it was open stops it.
    if (!rightHeldOrTell(context, Session::RightAccounting))
        return NewYearOutcome::Refused;
    const YearFolder folder(context.folder());
    std::optional<CalendarYear> chosen;
    QString pastFile;
    try {
        const Database &past = context.year().cont1();
        chosen = calendarYearNamed(past, choice.newYear);
        pastFile = past.path();
    } catch (const DatabaseError &error) {
        qWarning("new year: past year: %s", error.what());
        prompter.error(userMessage(error, newyeartexts::kPastRowsMissing));
        return NewYearOutcome::Refused;
    }
    // Stays empty when the list cannot be read. The loop over `*rows` below relies on
    // `choiceRefusal` having refused that case.
    std::optional<QList<YearListRow>> rows;
    QString erasure;
    try {
        const auto list = openYearList(folder.folder());
        rows = yearListRows(*list);
        // Looked up before `recordNewYear` changes the list, and kept in the record for
        // `finishNewYear`.
        erasure = lastErasureOf(*list, choice.newYear);
    } catch (const DatabaseError &error) {
        qWarning("new year: year list: %s", error.what());
    }
    if (const auto refusal = choiceRefusal(choice, chosen, rows)) {
        prompter.error(*refusal);
        return NewYearOutcome::Refused;
    }
    // Only the year in use is closed: an archived year shown in its place never is.
    bool pastInUse = false;
    for (const YearListRow &row : *rows)
        pastInUse = pastInUse || (row.year == choice.pastYear && row.inUse == QLatin1String("1") && row.erased == QLatin1String("0"));
    // The open database must also be the past year's own file, which it is not while an archived
    // year is shown.
    if (!pastInUse || !isValidYearName(choice.pastYear) || QFileInfo(pastFile).fileName() != yearDatabaseName(choice.pastYear)) {
        prompter.error(texts::kArchiveMode);
        return NewYearOutcome::Refused;
    }
    if (const auto refusal = filesRefusal(folder, context.year().cont1(), choice)) {
        prompter.error(*refusal);
        return NewYearOutcome::Refused;
    }
    if (waiting)
        waiting();
    // Asked only for a year other than the expected one: with "2025" expected, choosing "2026"
    // asks and "2025" does not.
    if (choice.newYear != choice.expectedYear
        && !prompter.askYesNo(otherYearQuestion(choice), Prompter::Icon::Information, Prompter::Answer::No)) {
        return NewYearOutcome::Declined;
    }
    report(progress, NewYearPhase::Balances);
    CarriedBalances carried;
    try {
        // Computed while the past year is still open and before anything is recorded, so an error
        // here needs no undoing. `Finished` is reported all the same, to close the progress that
        // `Balances` began.
        carried = balances();
    } catch (const DatabaseError &error) {
        qWarning("new year: closing balances: %s", error.what());
        report(progress, NewYearPhase::Finished);
        prompter.error(userMessage(error, newyeartexts::kBalancesUnread));
        return NewYearOutcome::Refused;
    }

    const PendingWork work{kNewYearWork, QString(), {{kPast, choice.pastYear}, {kNew, choice.newYear}, {kErasure, erasure}}, {}};
    const QString time = context.now().time().toString(QStringLiteral("HH:mm:ss"));
    // When the record cannot be written, neither the build nor the switch starts.
    Result result = recordPendingWork(folder.folder(), work);
    if (result.ok())
        result = prepare(folder, pastFile, choice, carried, time, fault, progress);
    if (result.ok()) {
        report(progress, NewYearPhase::Archiving);
        // Closed only after the build succeeded, and just before the rename that needs it: a
        // failed build leaves the working year open.
        context.year().close();
        result = switchYears(folder, choice, work, fault, progress);
    }
    if (!result.ok()) {
        // Before the year list named the new year this puts the past year back; after, it ends the opening.
        if (const Result finished = finishNewYear(folder, work); finished.ok())
            clearPendingWork(folder.folder());
        else
            qWarning("new year not finished: %s", qPrintable(finished.detail));
    } else {
        // `switchYears` has already run `finishNewYear`, so the record has no more use.
        clearPendingWork(folder.folder());
    }
    report(progress, NewYearPhase::Finished);
    // The year list decides the outcome, not `result`. If a step fails just after the list's
    // commit, `finishNewYear` above can still end the work: the year is listed, no record is left,
    // and the answer is `Opened`. A list that cannot be read counts as not listed.
    bool listed = false;
    try {
        listed = isYearInUse(*openYearList(folder.folder()), choice.newYear);
    } catch (const DatabaseError &error) {
        qWarning("new year: year list after: %s", error.what());
    }
    if (!listed) {
        prompter.error(withReason(newyeartexts::kNewYearFailed.arg(leftToRight(choice.newYear), leftToRight(choice.pastYear)), result));
        return NewYearOutcome::Failed;
    }
    // The year list names the new year but its files are not all in place: the next start ends the work.
    if (pendingWork(folder.folder())) {
        prompter.error(withReason(newyeartexts::kNewYearUnfinished.arg(leftToRight(choice.newYear)), result));
        return NewYearOutcome::Failed;
    }
    // The session moves to the new year only here, with the year listed and no pending record
    // left.
    context.session().setStartYear(choice.newYear);
    context.session().setPanel(Session::Year, choice.newYear);
    prompter.information(newyeartexts::kNewYearOpened);
    return NewYearOutcome::Opened;
}

} // namespace qalvor::years
