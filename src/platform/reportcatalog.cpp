#include "platform/reportregistry.h"

#include "students/classlistreport.h"

// The one list of the program's printed documents; each area writes its layouts beside its data.
namespace qalvor::reports {

const Registry &standardReports()
{
    static const Registry registry = [] {
        Registry reports;
        reports.add(students::classListReport());
        return reports;
    }();
    return registry;
}

} // namespace qalvor::reports
