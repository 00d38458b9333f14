#pragma once

#include "core/yearliststorage.h"

#include <QStringList>

namespace qalvor::years {

// What the archives page's year lists show, in the year list's order.
struct ArchiveLists {
    QStringList liveYears;     // every year not erased, archived or in use: the view's list
    QStringList archivedYears; // the years not erased and not in use: the erase list and the sources
    QString yearInUse;         // the year that receives data brought from the archive
};

// Erased rows are left out; a row in use is any live row whose act is not "0" (the last one wins).
ArchiveLists archiveListsOf(const QList<YearListRow> &rows);

// The page's reading of the year list; `problem` says, for the user, why it could not be read (the
// lists are then empty).
struct ArchiveListsReading {
    ArchiveLists lists;
    QString problem;
};
ArchiveListsReading readArchiveLists(const QString &folder);

} // namespace qalvor::years
