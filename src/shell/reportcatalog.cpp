/*
 * Gathers the report definitions of all areas into a single registry. Some areas give one
 * definition, others a list that is added item by item, and callers receive the finished registry
 * as const.
 */
#include "shell/reportcatalog.h"

#include "administration/decisionreport.h"
#include "cashdesk/movementreport.h"
#include "fees/feesreports.h"
#include "students/annualcardreport.h"
#include "students/averagesreport.h"
#include "students/classlistreport.h"
#include "students/entrycardreport.h"
#include "students/subjectresults.h"
#include "teachers/teacherprint.h"

// The one list of the program's printed documents; each area writes its layouts beside its data.
namespace qalvor::reports {

const Registry &standardReports()
{
    // The lambda runs once, on the first call, and C++ makes other threads wait until it is done.
    // Later calls return the same object, so references to it stay valid.
    static const Registry registry = [] {
        Registry reports;
        reports.add(students::classListReport());
        reports.add(cashdesk::movementReport());
        reports.add(students::cards::cardReport());
        reports.add(students::cards::sheetReport());
        reports.add(students::subjectResultsReport());
        reports.add(students::smallAnnualCardReport());
        reports.add(students::largeAnnualCardReport());
        reports.add(students::averagesReport());
        reports.add(administration::decisionReport());
        // Each definition is taken by value so that it can be moved into the registry; a const
        // reference would force a copy there.
        for (reports::Definition definition : students::semesterCardReports())
            reports.add(std::move(definition));
        for (reports::Definition definition : teachers::print::reports())
            reports.add(std::move(definition));
        for (reports::Definition definition : fees::feesReports())
            reports.add(std::move(definition));
        return reports;
    }();
    return registry;
}

} // namespace qalvor::reports
