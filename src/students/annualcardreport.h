#pragma once

#include "platform/reportregistry.h"

// The printed annual report cards, one A4 page per student: the institution, the year, the date, the
// class, number, name and serial, one line per subject (coefficient, tests average, exams, subject
// average), the general average, the appreciation in both languages, the rank and the absence hours.
// "notes7" holds up to 12 subjects, "Bulletin20" up to 20; a semester card "Bulletin" + semester +
// size shows the semester's exam in place of the averages of the year.
namespace qalvor::students {

reports::Definition smallAnnualCardReport();
reports::Definition largeAnnualCardReport();

// The six semester cards, Bulletin107 to Bulletin220: one layout, the semester's exam as the mark.
QList<reports::Definition> semesterCardReports();

reports::Document annualCardLayout(const QString &name, const reports::ReportInput &input);

} // namespace qalvor::students
