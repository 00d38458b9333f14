#pragma once

#include "years/filework.h"

#include <QString>

namespace qalvor::years {

// The name a view records while its fresh copy takes the place of the year's working copy.
inline const QString kViewWork = QStringLiteral("view");

// Views the chosen year in place of the working year: an archived year through a fresh copy of its
// archived database, the year in use through its own. Writes the working year (the start label and
// panel 9) and its kind (panel 10) and tells the office. Refuses, with its message and nothing
// changed, an empty choice, the working year itself, a user who no longer holds the archives right, a
// year whose file is missing, an unreadable year list and a copy that fails. True when the year is
// viewed.
bool viewYear(AppContext &context, const QString &chosen);

// Makes the year's working copy afresh from its archived database, through a copy beside it that then
// takes its place.
filesteps::Result refreshWorkingCopy(const yearfiles::YearFolder &folder, const QString &year);

// Puts the fresh copy in the place of the working copy; runs again at start after a crash.
filesteps::Result finishView(const yearfiles::YearFolder &folder, const yearfiles::PendingWork &work);

} // namespace qalvor::years
