#pragma once

#include "platform/reportregistry.h"
#include "students/classlistprint.h"

namespace qalvor {
class AppContext;
}

// The printed class list: the report "Tetudiants" drawn from the cards database's print table.
namespace qalvor::students {

inline const QString kClassListReport = QStringLiteral("Tetudiants");

reports::Definition classListReport();

// Institution, year and class, then number in class, name, serial, phone and national number of
// every row in the order written, and the count at the end.
reports::Document classListLayout(const QString &name, const reports::ReportInput &input);

// Refills the print table with the rows the class list shows and opens the report. A print table
// that cannot be written, or a report that cannot be built, is told to the office; false then.
bool printClassList(AppContext &context, const QString &cla, const ClassListPrintRows &rows);

} // namespace qalvor::students
