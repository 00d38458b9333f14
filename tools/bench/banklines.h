#pragma once

#include "timing.h"

#include <functional>

namespace qalvor {
class AppContext;
}

namespace qalvor::bench {

namespace floor {
class PlainConnection;
}

// The bank tab: one operation saved and one taken back, each held against the bare synced commit
// `commit`, and the whole bank history as the tab lists it, through the functions the tab calls.
void measureBank(AppContext &context, floor::PlainConnection &plain, Lines &lines, const Measured &commit,
                 const std::function<void()> &beforeCold);

} // namespace qalvor::bench
