#pragma once

#include "students/marksstorage.h"
#include "students/marksview.h"
#include "students/reportcardstorage.h"

// The report-card row of a student, written in one go from the class's current subjects: block k is
// the k-th subject's row of the marks grid, the blocks after the last subject are emptied, so a class
// that lost subjects never prints or counts a stale block.
namespace qalvor::students {

ReportCardFigures reportCardFigures(const QList<MarksRow> &rows, const GeneralFigures &general);
// One block: the subject, its coefficient, the tests average, exams 1 to 3 and the subject average.
ReportCardBlock reportCardBlock(const QString &subject, const QString &coefficient, const QString &testsAverage,
                                const std::array<QString, kExamCount> &exams, const QString &subjectAverage);

// The student's total absence hours from the stored absences; an hour count that is not a number
// adds nothing.
QString absenceTotal(const QStringList &hours);

} // namespace qalvor::students
