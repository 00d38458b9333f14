#pragma once

#include "years/filework.h"

#include <QString>

namespace qalvor::years {

inline const QString kEraseWork = QStringLiteral("erase");

enum class Erasure {
    Erased,
    Refused,     // nothing changed; the choice stays
    YearInUse,   // refused: the year in use; the choice is emptied
    Failed,      // a step failed: everything was put back
};

// Erases the chosen archived year after the office confirms: its archived database is copied to the
// erased year's file, the copy checked, the database deleted, then the year list marks the year
// erased and records the erasure in one transaction. All or nothing; the office is told the outcome.
// Refused, with the message of each case: no year chosen, the working year, the year in use, a year
// whose archived database is missing, a user who lost the archives right, an unreadable year list.
Erasure eraseYear(AppContext &context, const QString &chosen);

// Undoes an erasure the year list did not record (the archived database is put back, the erased file
// goes) or finishes one it did; runs again at start after a crash.
filesteps::Result finishErase(const yearfiles::YearFolder &folder, const yearfiles::PendingWork &work);

} // namespace qalvor::years
