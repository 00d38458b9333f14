#pragma once

#include <QString>

namespace qalvor::schema {
struct UpgradeReport;
}

namespace qalvor {

// What the office is told after an upgrade that set rows aside or kept repeated rows carrying money:
// how many rows of which table, and where the copy of the file as it was lies. Empty when the
// upgrade changed no row.
QString upgradeNotice(const schema::UpgradeReport &report);

} // namespace qalvor
