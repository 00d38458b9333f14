#pragma once

#include "core/money.h"
#include "years/filework.h"
#include "years/newyearpanel.h"

#include <functional>

// Opening the next school year: the past year's users, codes, settings and coefficients carried into
// the new year's databases made from the templates, its capital, bank and cash booked as the new
// year's opening entries, the past year archived and the program switched to the new year.
namespace qalvor::years {

inline const QString kNewYearWork = QStringLiteral("newyear");

// The past year's closing figures, from the balance sheet over the whole past school year.
struct CarriedBalances {
    Money capital;
    Money bank;
    Money cash;
};

enum class NewYearOutcome {
    Opened,
    Refused,  // a check refused; nothing written
    Declined, // the office answered No to the other-year question; nothing written
    Failed,   // a step failed: the past year stays in use, as it was
};

// The long part of an opening, each reported as it begins; Finished before the outcome is told.
enum class NewYearPhase { Balances, Building, Booking, Archiving, Listing, Finished };
using NewYearProgress = std::function<void(NewYearPhase)>;
// The past year's closing figures, read once the office has confirmed. Throws DatabaseError when
// they cannot be read.
using BalancesSource = std::function<CarriedBalances()>;

// The steps after which a test may make the opening fail.
enum class NewYearStep { TemplatesCopied, DatabaseBuilt, PastArchived, YearListWritten, FilesSwapped };
using NewYearFault = std::function<bool(NewYearStep)>; // false: the step fails

// Checks that the user still holds the accounting right (read again from the year's users), runs the
// checks in their order, then the checks that the files allow the opening (templates there,
// the past year's settings and coefficients rows, no archived file of the past year yet, the names
// free, room on the disk), tells `waiting` that the long part begins, asks about a year other than
// the expected one, and opens the year. All or nothing: the new databases are built under working
// names in one transaction; then the past year is renamed to its archived name, the year list is
// written in one transaction, the new files take their names and an erased file of the new name goes.
// The office is told every refusal, failure and the success.
NewYearOutcome openNewYear(AppContext &context, const NewYearChoice &choice, const BalancesSource &balances,
                           const std::function<void()> &waiting = {}, const NewYearFault &fault = {},
                           const NewYearProgress &progress = {});
// The same with closing figures already known.
inline NewYearOutcome openNewYear(AppContext &context, const NewYearChoice &choice, const CarriedBalances &balances,
                                  const std::function<void()> &waiting = {}, const NewYearFault &fault = {})
{
    return openNewYear(context, choice, BalancesSource([balances] { return balances; }), waiting, fault);
}

// Before the year list names the new year, undoes an opening; after, finishes it. Runs again at start
// after a crash.
filesteps::Result finishNewYear(const yearfiles::YearFolder &folder, const yearfiles::PendingWork &work);

} // namespace qalvor::years
