#pragma once

#include "core/schema.h"

#include <vector>

namespace qalvor::schema {

// One step from the version before to `version`, run inside its own transaction. A step that deletes
// rows names them beforehand through `repeats`, so that the file is copied before it runs and the
// office is told what went where.
struct UpgradeStep {
    int version;
    void (*apply)(const Database &db, const QString &schemaName);
    std::vector<RepeatedRows> (*repeats)(const Database &db, const QString &schemaName) = nullptr;
};

// The steps of a kind of file, numbered from 2 without a gap; a new file starts at the last.
const std::vector<UpgradeStep> &upgradeSteps(Kind kind);

} // namespace qalvor::schema
