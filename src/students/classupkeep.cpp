/*
 * Connects class and subject changes to the student records: state changes, averages recomputed
 * for the class whose coefficient changed, and report card gaps closed after a subject's removal.
 */
#include "students/classupkeep.h"

#include "students/recomputation.h"
#include "students/reportcardstorage.h"
#include "students/studentstorage.h"

namespace qalvor::students {

classes::StudentUpkeep classUpkeep()
{
    classes::StudentUpkeep upkeep;
    upkeep.classStateChanged = storage::setClassStudentsState;
    upkeep.coefficientChanged = [](const Database &db, const QString &className) { recomputeAverages(db, className); };
    upkeep.subjectRemoved = closeReportCardGap;
    return upkeep;
}

} // namespace qalvor::students
