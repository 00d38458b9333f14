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

// The expenses and partners tabs of the cash desk: an expense and a partner's movement recorded and
// taken back, each held against the bare synced commit `commit`, and each tab's full listing as the
// office opens it.
void measureCashTabs(AppContext &context, floor::PlainConnection &plain, Lines &lines, const Measured &commit,
                     const std::function<void()> &beforeCold);

} // namespace qalvor::bench
