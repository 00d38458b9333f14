#pragma once

#include "years/filework.h"

#include <QString>

namespace qalvor::years {

inline const QString kClearWork = QStringLiteral("clear");

// Empties the working year after the office confirms: its two databases are kept byte for byte under
// the stamp of the moment, then replaced by the cleared-year templates, the year keeping its users, the
// counters that keep serials and receipt numbers unique, and its name, institution and percent (its
// start date unset, so that the office confirms its dates first). All or nothing; the office is told the
// stamp, or why nothing changed (a user who lost the archives right, a missing file or template,
// stamped copies of that moment already there, a failed step). Once the record of the operation says
// that the files are being swapped there is no way back: a step that fails then is told as work that
// the next start finishes, and the program starts again at once so that it does. True when the year is
// cleared.
bool clearWorkingYear(AppContext &context);

// Undoes a clearing still preparing its files, or puts the prepared files in place once it was
// swapping them; runs again at start after a crash.
filesteps::Result finishClear(const yearfiles::YearFolder &folder, const yearfiles::PendingWork &work);

} // namespace qalvor::years
