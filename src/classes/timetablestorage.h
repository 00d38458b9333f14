#pragma once

#include "classes/timetable.h"

namespace qalvor {
class Database;
}

// The timetable table Templois: one row per class, its weekly cells in col11 … col74. The table's
// older three-slot and hourly cells are neither read nor written.
namespace qalvor::classes::timetable {

// Every row in stored order; a cell without a value reads as an empty text.
QList<ClassWeek> storedWeeks(YearDatabase &year);
void removeAllWeeks(const Database &db);
// Adds a row for the week; its 28 cells take the week's texts (missing ones the empty text).
void insertWeek(const Database &db, const ClassWeek &week);

} // namespace qalvor::classes::timetable
