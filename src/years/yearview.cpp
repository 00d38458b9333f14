/*
 * Opens a year for viewing, through a copy when the year is archived, so that the archived
 * database itself is not opened for it. viewYear checks the choice, has refreshWorkingCopy renew
 * the copy and then moves the session to the year. The renewal copies under a working name,
 * records the pending work and lets finishView swap the copy in; finishView can repeat that swap
 * from the record alone.
 */
#include "years/yearview.h"

#include "core/appcontext.h"
#include "core/database.h"
#include "core/displaytext.h"
#include "core/pendingwork.h"
#include "core/prompter.h"
#include "core/sharedtexts.h"
#include "core/yearfiles.h"
#include "core/yearfolder.h"
#include "core/yearliststorage.h"
#include "years/yearlistaccess.h"
#include "years/yearstexts.h"

namespace qalvor::years {

using namespace yearfiles;

Result refreshWorkingCopy(const YearFolder &folder, const QString &year)
{
    const QString copy = YearFolder::workingName(yearDatabaseName(year));
    // Clears away what an interrupted run may have left under the working name.
    if (const Result r = folder.removeIfPresent(copy); !r.ok())
        return r;
    if (const Result r = folder.copy(archivedYearName(year), copy); !r.ok())
        return r;
    // Recorded only once the copy has succeeded, because the record means that a swap may be
    // finished from this file.
    const PendingWork work{kViewWork, QString(), {{QStringLiteral("year"), year}}, {}};
    if (const Result r = recordPendingWork(folder.folder(), work); !r.ok()) {
        folder.removeIfPresent(copy);
        return r;
    }
    const Result swapped = finishView(folder, work);
    // A swap that failed before the old copy went changed nothing; one that failed after it is finished
    // at the next start.
    if (!swapped.ok() && folder.exists(yearDatabaseName(year)))
        folder.removeIfPresent(copy);
    // The record stays in just one case, a failed swap with no year database left: the working
    // copy is then what the next start puts in place.
    if (swapped.ok() || folder.exists(yearDatabaseName(year)))
        clearPendingWork(folder.folder());
    return swapped;
}

Result finishView(const YearFolder &folder, const PendingWork &work)
{
    const QString year = work.values.value(QStringLiteral("year"));
    if (!isValidYearName(year))
        return Result::failure(Result::Status::Outside, year);
    return folder.swapIn(YearFolder::workingName(yearDatabaseName(year)), yearDatabaseName(year));
}

bool viewYear(AppContext &context, const QString &chosen)
{
    Prompter &prompter = context.prompter();
    Session &session = context.session();
    if (chosen.isEmpty()) {
        prompter.error(texts::kChooseYearToView);
        return false;
    }
    if (chosen == session.panel(Session::Year)) {
        prompter.error(texts::kAlreadyWorkingOn + leftToRight(chosen));
        return false;
    }
    if (!archivesRightHeldOrTell(context))
        return false;
    const auto list = openYearListOrTell(context);
    if (!list)
        return false;
    bool archived = false;
    try {
        for (const YearListRow &row : yearListRows(*list)) {
            if (row.year == chosen) {
                // Anything but "1" counts as archived; a year that the list does not hold leaves
                // the flag false and is looked for under its own database name.
                archived = row.inUse != QLatin1String("1");
                break;
            }
        }
    } catch (const DatabaseError &error) {
        qWarning("view: year list: %s", error.what());
        prompter.error(yearListProblem(error));
        return false;
    }

    const YearFolder folder(context.folder());
    if (!folder.exists(archived ? archivedYearName(chosen) : yearDatabaseName(chosen))) {
        prompter.message(texts::kYearFileMissing, Prompter::Icon::Warning);
        return false;
    }
    if (archived) {
        if (const Result r = refreshWorkingCopy(folder, chosen); !r.ok()) {
            prompter.error(withReason(texts::kViewFailed.arg(leftToRight(chosen)), r));
            return false;
        }
    }
    // The session changes last, after the steps that can be refused, so a refusal leaves the user
    // in the year already open.
    session.setPanel(Session::YearKind, archived ? sharedtexts::kYearKindArchive : sharedtexts::kYearKindInUse);
    session.setStartYear(chosen);
    session.setPanel(Session::Year, chosen);
    prompter.information(texts::kViewDonePrefix + leftToRight(chosen) + texts::kViewDoneSuffix);
    return true;
}

} // namespace qalvor::years
