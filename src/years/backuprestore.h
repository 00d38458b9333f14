#pragma once

#include "years/filework.h"

#include <QString>

class QDateTime;

namespace qalvor::years {

inline const QString kRestoreWork = QStringLiteral("restore");

struct RestoreOutcome {
    enum class Kind {
        Restored,
        Cancelled,
        Refused,    // the backup is not one the program can take in, or a step failed: nothing changed
        Unfinished, // the swap stopped half way: the next start finishes it
    };
    Kind kind = Kind::Restored;
    QString reason; // why it was refused, for the user
};

// Brings a backup into the data folder. Its files are copied into a staging folder of the data folder
// and checked, the whole backup refused at the first that fails: a name that is not one of the
// program's files, a damaged file, a file with a trigger or a view, a file of a newer program, a
// missing table; a backup without the year list or without the two databases of its year in use. Then
// every connection to the files it replaces closes, those files move aside into a folder named after
// the moment, and the backup's files take their place. Files of the folder that the backup does not
// hold stay. The erased years' files travel only on request.
RestoreOutcome restoreFolder(const QString &folder, const QString &source, bool withErased, const QDateTime &now,
                             const filesteps::Progress &progress = {});

// The restore button: restores from the chosen folder and tells the office how it ended; once the
// files are in place, or once a swap stopped half way, the program runs its start sequence again,
// which finishes the swap. True when restored.
bool restoreBackup(AppContext &context, const QString &source, bool withErased, const filesteps::Progress &progress);

// Puts the rest of the backup's files in place and removes the staging folder; runs again at start
// after a crash in the middle of the swap.
filesteps::Result finishRestore(const yearfiles::YearFolder &folder, const yearfiles::PendingWork &work);

} // namespace qalvor::years
