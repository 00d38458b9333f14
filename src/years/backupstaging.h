#pragma once

#include "core/filesteps.h"

#include <QString>

// The hidden folder a backup makes its copies in, beside the place the office chose, so that the
// backup takes that place whole or not at all. The folder lies outside the data folder, so the data
// folder keeps a note naming it, written before the folder is made and removed once it is gone: a
// start after a backup that was killed or failed removes the folder the note names, and nothing else.
namespace qalvor::years {

// Makes the staging folder beside `place`, owner-only, named `.<place's name>.partial-` and six
// random characters, after noting it in the data folder `folder` (Failed, and nothing made, when the
// note cannot be written). Its path in `staging`. The folder an earlier note names goes first.
filesteps::Result makeBackupStaging(const QString &folder, const QString &place, QString &staging);
// Removes the staging folder, when it is still there, and then the note.
void dropBackupStaging(const QString &folder, const QString &staging);
// Run at start: removes the staging folder the note names, when it holds nothing but a backup's
// copies, and the note.
void removeKilledBackupStaging(const QString &folder);

} // namespace qalvor::years
