/*
 * Pairs five class revenue calculations with plain queries for the same classes and dates, each
 * with its time limit as text. Apart from looking up the class names, nothing is calculated here:
 * the returned actions do their work when they are called. They hold references to the context and
 * the plain connection, so both must outlive them.
 */
#include "revenuelines.h"

#include "benchstorage.h"
#include "schoolgenerator.h"

#include "accounting/classrevenue.h"
#include "classes/classstorage.h"
#include "core/appcontext.h"
#include "core/yeardatabase.h"

#include <stdexcept>

namespace qalvor::bench {

std::vector<TimedAction> revenueActions(AppContext &context, floor::PlainConnection &plain)
{
    using namespace accounting;
    const QStringList classNames = classes::activeClassNames(context.year().cont1());
    if (classNames.isEmpty())
        throw std::runtime_error("revenue: the school has no class");
    // The one-class actions all use the first active class, so both sides of each pair read the
    // same one.
    const QString cla = classNames.constFirst();
    const Period year{yearStart(), schoolToday()};
    const Period november = schoolMonthPeriod(11, year.from.year(), year.from.year() + 1);
    const ExactNumber percent(30);
    // The database is asked for again at each call; the copies of this lambda in the actions still
    // refer to the caller's context.
    const auto dbOf = [&context]() -> const Database & { return context.year().cont1(); };
    return {
        {"class revenue: every class over the year",
         [=] { allClassesOverYear(dbOf(), percent, year); },
         [&plain, year] { plain.classRevenue(QString(), {}, year.from, year.to); }, "< 150 ms"},
        {"class revenue: every class in a month",
         [=] { allClassesInMonth(dbOf(), percent, 11, november); },
         [&plain, november] { plain.classRevenue(QString(), {11}, november.from, november.to); }, "< 50 ms"},
        {"class revenue: one class over the months",
         [=] { oneClassOverMonths(dbOf(), percent, cla, year); },
         [&plain, cla, year] { plain.classRevenue(cla, {}, year.from, year.to); }, "< 50 ms"},
        {"class revenue: one class in a month",
         [=] { oneClassInMonth(dbOf(), percent, cla, 11, year); },
         [&plain, cla, year] { plain.classRevenue(cla, {11}, year.from, year.to); }, "< 50 ms"},
        {"income statement class summary",
         [=] { classSummary(dbOf(), percent, year); },
         [&plain, year] { plain.classRevenue(QString(), {}, year.from, year.to); }, "< 150 ms"},
    };
}

} // namespace qalvor::bench
