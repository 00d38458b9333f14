#pragma once

#include <QString>

namespace qalvor::years {

// Run at start, before the year list is read: finishes or undoes the year-file operation a crash
// interrupted (a view, an erasure, a restoration of an erased year, a clearing, a restore of a
// backup), so the program starts on the files as they were before it or as it left them, never on a
// mixture; then removes what copies in progress left behind, the empty folder for replaced files of a
// restore cut short before it recorded its work, and the archived years' working copies that hold
// nothing but their archived database's bytes. An operation it cannot finish yet (the year list
// unreadable) is logged and keeps its record and the files it still needs (prepared files, the
// restore's staging folder and its folder for replaced files, the archived years' working copies) for
// the next start; the rest of the tidy-up is done all the same. First the journals a crash left beside
// the program's files are rolled back, then SQLite's super-journals that no journal will read go, and
// so does the hidden folder of copies a killed or failed backup left.
void finishInterruptedWork(const QString &folder);

} // namespace qalvor::years
