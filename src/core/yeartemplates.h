#pragma once

#include <QString>

// The empty databases the year-file operations start from, made from the one schema definition: the
// new year's and the cleared year's templates, the cards template and the first year list. Each is
// written into a new file in one transaction; each throws DatabaseError when it cannot be written.
namespace qalvor::yeartemplates {

// "ANNEEVIDE.mdb": every table of a year empty but the calendar (the year before `firstYear` to eight
// years after it, in year order) and the default coefficients row.
void makeYearTemplate(const QString &path, int firstYear);
// "AAI.mdb": the year template with the single settings row (start date not set, counters at their
// start) and the current coefficients row, so that a cleared year is used again at once. No user and
// no password: a cleared year takes its users from the year it replaces.
void makeClearedYearTemplate(const QString &path, int firstYear, const QString &institution, const QString &year);
// "CARTESVIDES.mdb" and "AAC.mdb": every table of a cards database empty but the single card sheet row.
void makeCardsTemplate(const QString &path);
// "ANNEES.mdb" with the one year in use.
void makeYearList(const QString &path, const QString &yearInUse);

} // namespace qalvor::yeartemplates
