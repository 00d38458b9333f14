/*
 * Sorts the year list's rows into the lists the archives page shows, and turns a database failure
 * while reading them into words for the user.
 */
#include "years/archivelists.h"

#include "core/database.h"
#include "years/yearlistaccess.h"

namespace qalvor::years {

ArchiveLists archiveListsOf(const QList<YearListRow> &rows)
{
    ArchiveLists lists;
    for (const YearListRow &row : rows) {
        // Only an exact "0" keeps a row: an empty mark drops it too.
        if (row.erased != QLatin1String("0"))
            continue;
        lists.liveYears << row.year;
        if (row.inUse == QLatin1String("0"))
            lists.archivedYears << row.year;
        else
            lists.yearInUse = row.year;
    }
    return lists;
}

ArchiveListsReading readArchiveLists(const QString &folder)
{
    ArchiveListsReading reading;
    try {
        // A throw from the read skips the assignment, so no half-filled lists stand beside a
        // problem.
        reading.lists = archiveListsOf(readYearList(folder));
    } catch (const DatabaseError &error) {
        qWarning("archives: year list: %s", error.what());
        reading.problem = yearListProblem(error);
    }
    return reading;
}

} // namespace qalvor::years
