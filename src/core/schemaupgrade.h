#pragma once

#include "core/schema.h"

#include <vector>

namespace qalvor::schema {

// One step from the version before to `version`, run inside its own transaction.
struct UpgradeStep {
    int version;
    void (*apply)(const Database &db, const QString &schemaName);
};

// The steps of a kind of file, numbered from 2 without a gap; a new file starts at the last.
const std::vector<UpgradeStep> &upgradeSteps(Kind kind);

} // namespace qalvor::schema
