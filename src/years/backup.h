#pragma once

#include "core/filesteps.h"

#include <QString>

namespace qalvor {
class AppContext;
}

namespace qalvor::years {

// The place the save dialog proposes for a backup: a folder named after the main window's caption in
// the user's documents folder.
QString proposedBackupPlace();

// Copies every database of the data folder (and the erased years' files on request) into the new
// folder `target`: a file a connection holds open through SQLite's online backup, any other byte for
// byte. The copies are made in a hidden folder beside `target` (see backupstaging.h), synced, and that
// folder takes the name `target` at the end, so a backup is whole or absent: a backup that fails
// removes that folder, and the next start removes one a killed backup left. Unconfirmed when the
// backup took its place whole but the disk did not confirm the rename. `target` must not exist, or be
// an empty folder (Exists otherwise). The backup is readable by its owner only.
filesteps::Result backUpFolder(const QString &folder, const QString &target, bool withErased,
                               const filesteps::Progress &progress = {});

// The backup button: refuses a user who no longer holds the archives right, asks where, copies with
// progress, and tells the office how it ended.
void backUp(AppContext &context, bool withErased, const filesteps::Progress &progress);

} // namespace qalvor::years
