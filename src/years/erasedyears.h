#pragma once

#include "core/yearliststorage.h"
#include "years/filework.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace qalvor::years {

inline const QString kUneraseWork = QStringLiteral("unerase");

// The erased years for their list: refused, with its message, while an archived year is viewed;
// sorted with the grids' ascending order on the year's name. Nothing when refused or unreadable
// (the office is told).
std::optional<QList<ErasureRow>> listErasedYears(AppContext &context);
// The day of an erasure as the grids show dates.
QString shownDate(const ErasureRow &erasure);

// The names an erased year can come back under: the working year's calendar, in stored order.
QStringList calendarNames(AppContext &context);

// Brings the erased year back as an archived year under `newName`, after the office confirms: its
// erased file is copied to the new name's archived database (and, under another name, its cards
// database to the new name's), the year list records it in one transaction, then the erased file
// goes. All or nothing. Refused, with the message of each case: no erased year or no name chosen, a
// name a live year holds, an archived database or cards database of that name already there, an
// erased file that is gone, a user who lost the archives right. True when the year is back.
bool unerase(AppContext &context, const QString &erasure, const QString &erasedYear, const QString &newName);

// Finishes a restoration the year list recorded (the erased file goes) or undoes one it did not (the
// new files go); runs again at start after a crash.
filesteps::Result finishUnerase(const yearfiles::YearFolder &folder, const yearfiles::PendingWork &work);

} // namespace qalvor::years
