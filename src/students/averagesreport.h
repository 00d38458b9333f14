#pragma once

#include "platform/reportregistry.h"

// The results of a class by averages: the report "Tmoyennes" over the class's report cards, one line
// per student ordered by rank as a number (unranked students last), with number in class, name,
// general average and appreciation.
namespace qalvor {
class AppContext;
}

namespace qalvor::students {

inline const QString kAveragesReport = QStringLiteral("Tmoyennes");

reports::Definition averagesReport();

// Opens the report on the class of that number; a text that is no number shows no student.
bool openAverages(AppContext &context, const QString &classNumber);

reports::Document averagesLayout(const QString &name, const reports::ReportInput &input);

} // namespace qalvor::students
