#pragma once

#include "years/filework.h"

#include <QString>

#include <functional>

class QDateTime;

namespace qalvor::years {

inline const QString kRestoreWork = QStringLiteral("restore");

struct RestoreOutcome {
    enum class Kind {
        Restored,
        Cancelled,
        Declined,   // the office answered No: nothing copied
        Refused,    // the backup is not one the program can take in, or a step failed: nothing changed
        Unfinished, // the swap stopped half way: the next start finishes it
    };
    Kind kind = Kind::Restored;
    QString reason; // why it was refused or stopped, for the user
    QString aside;  // once restored: the folder that keeps the files the backup replaced
};

// Asked once the backup passed its checks, with the backup's date; false leaves everything as it is.
using RestoreQuestion = std::function<bool(const QDateTime &taken)>;
// Told each file the swap has moved, aside or into place; false makes the swap fail there, as a
// failing disk would (for tests).
using RestoreFault = std::function<bool(const QString &file)>;

// Brings a backup into the data folder. Its files are checked where they lie (see inspectBackup) and
// the whole backup refused at the first that fails; then `question` is asked; then they are copied
// into a staging folder of the data folder and checked again there. Then every connection to the files
// of the folder closes, and in one step that the next start finishes if it is cut short, the files
// the backup replaces and the year databases of the folder that it does not hold move aside into a
// folder named after the moment, and the backup's files take their place: the folder then holds the
// backup's years and nothing else. The templates stay when the backup lacks them; the erased years'
// files travel, and move aside, only on request.
RestoreOutcome restoreFolder(const QString &folder, const QString &source, bool withErased, const QDateTime &now,
                             const filesteps::Progress &progress = {}, const RestoreQuestion &question = {},
                             const RestoreFault &fault = {});

// The restore button: asks the office, naming what the backup replaces, restores from the chosen
// folder and tells how it ended and where the replaced files are kept. Once the files are in place,
// or once a swap stopped half way, the program runs its start sequence again, which finishes the swap.
// True when restored.
bool restoreBackup(AppContext &context, const QString &source, bool withErased, const filesteps::Progress &progress,
                   const RestoreFault &fault = {});

// Puts the rest of the backup's files in place, the folder's files it does not hold aside, and removes
// the staging folder; runs again at start after a crash in the middle of the swap.
filesteps::Result finishRestore(const yearfiles::YearFolder &folder, const yearfiles::PendingWork &work);

} // namespace qalvor::years
