#pragma once

#include "core/filesteps.h"

namespace qalvor {
class AppContext;
namespace yearfiles {
class YearFolder;
struct PendingWork;
} // namespace yearfiles
} // namespace qalvor

namespace qalvor::years {

// How an operation on the year files that records its work finishes or undoes it from that record:
// once it failed, and again at start after a crash. It can run any number of times.
using Finisher = filesteps::Result (*)(const yearfiles::YearFolder &folder, const yearfiles::PendingWork &work);

} // namespace qalvor::years
