#pragma once

#include "core/filesteps.h"

namespace qalvor {
class Database;
}

namespace qalvor::onlinebackup {

// Copies the database a connection has open under `schema` ("main" or an attached alias) into the
// new file `target` with SQLite's online backup: a consistent copy although the connection stays
// open. Written under a temporary name, synced, then renamed to `target` (Exists when it is taken).
filesteps::Result copyInUse(const Database &db, const QString &schema, const QString &target,
                            const filesteps::Progress &progress = {});

} // namespace qalvor::onlinebackup
