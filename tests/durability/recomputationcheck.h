#pragma once

#include <QStringList>

namespace qalvor {
class Database;
}

// Whether the stored averages are where the marks put them: a recomputation of all averages, run in a
// transaction that is rolled back, may give a marks row another total only where the row holds a mark
// entry's total (the rounded subject average times the coefficient; the recomputation rounds the
// product of the exact average, so the two may differ in the last decimals). It may change no tests
// average, subject average or coefficient, and no report card.
namespace qalvor::crashtest {

// What the recomputation changed that it may not, one line each; empty when the averages agree.
QStringList recomputationChanges(const Database &db);

} // namespace qalvor::crashtest
