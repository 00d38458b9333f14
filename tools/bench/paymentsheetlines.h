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

// The accounting page's annual payments and receipt checks tabs, clicked as the office clicks them: a
// class's payment sheet shown, that sheet exported to its workbook, and the receipt lists of the whole
// school year.
void measurePaymentSheet(AppContext &context, floor::PlainConnection &plain, Lines &lines,
                         const std::function<void()> &beforeCold);

} // namespace qalvor::bench
