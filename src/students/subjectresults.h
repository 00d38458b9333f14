#pragma once

#include "platform/reportregistry.h"
#include "students/classmarks.h"
#include "students/subjectresultsstorage.h"

namespace qalvor {
class AppContext;
}

// The printed results of one subject for a class: the report "Tnotesmat" drawn from its staging
// table, which holds the grid as shown when it was printed.
namespace qalvor::students {

inline const QString kSubjectResultsReport = QStringLiteral("Tnotesmat");

reports::Definition subjectResultsReport();

// Class, subject and teacher, then per student number, name, coefficient, tests, tests average,
// exams, subject average and total, in the order written.
reports::Document subjectResultsLayout(const QString &name, const reports::ReportInput &input);

// The staging rows of the grid's student rows, as they show.
QList<SubjectResultsRow> subjectResultsRows(const QList<ClassMarksRow> &grid);

// Refills the staging table from the grid; false, and the office told, when it cannot be written.
bool stageSubjectResults(AppContext &context, const QString &cla, const QString &mat, const QString &pro,
                         const QList<ClassMarksRow> &grid);
// Opens the report on what was staged.
bool openSubjectResults(AppContext &context);

} // namespace qalvor::students
