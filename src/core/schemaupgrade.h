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

// Whether the index, unique in a new file, may stay plain in an upgraded one: where rows carrying
// money repeat its key, the upgrade keeps them and the index as it was.
bool mayStayPlain(Kind kind, const QString &index);

} // namespace qalvor::schema
