/*
 * Times the annual report through three actions: writing the decisions, reading one class's grid
 * and exporting that grid. One reader serves the last two, and it throws when the grid has no
 * rows, so no figure is given for empty work. A refused write throws as well.
 */
#include "annualreportlines.h"

#include "benchstorage.h"

#include "administration/annualdecisions.h"
#include "administration/annualreport.h"
#include "core/appcontext.h"
#include "core/yeardatabase.h"

#include <stdexcept>

namespace qalvor::bench {

std::vector<TimedAction> annualReportActions(AppContext &context, floor::PlainConnection &plain)
{
    using namespace administration;
    const QString cla = QStringLiteral("قسم 1");
    // The closure holds the class name by value because the returned actions outlive this
    // function; the context is held by reference and must outlive them.
    const auto grid = [&context, cla] {
        const AnnualGrid shown = annualGrid(context.year(), cla);
        if (shown.rows.isEmpty())
            throw std::runtime_error("annual report: the class has no report card");
        return QList<QStringList>{shown.header} + shown.rows;
    };
    return {
        {"annual decisions of every report card",
         [&context] {
             if (writeAnnualDecisions(context, QStringLiteral("10"), QStringLiteral("5")))
                 throw std::runtime_error("annual report: the marks were refused");
         },
         {}, Goal{500, 0}},
        {"a class's annual report grid", [grid] { grid(); }, [&plain, cla] { plain.classRoster(cla); }, Goal{50, 0}},
        {"export a class's annual report",
         [&context, grid, cla] {
             if (writeAnnualSheet(context.path(kAnnualSheetFile), cla, grid()) != students::SheetOutcome::Done)
                 throw std::runtime_error("annual report: the export failed");
         },
         [&plain, cla] { plain.classRoster(cla); }, Goal{200, 0}},
    };
}

} // namespace qalvor::bench
