#pragma once

#include "timing.h"

#include <QString>

#include <functional>
#include <vector>

namespace qalvor {
class AppContext;
}

namespace qalvor::bench {

namespace floor {
class PlainConnection;
}

// One everyday action of the teachers page and its plain-SQLite floor; a save's floor is the bare
// synced commit, given by the caller.
struct TimedAction {
    const char *name;
    std::function<void()> action;
    std::function<void()> floor; // empty: the bare synced commit of the year file
    Goal goal;
};

// Opening an hourly teacher of the school with his three registers, saving a lesson into his
// register, and the whole year's view of it, through the functions the teachers page calls.
std::vector<TimedAction> teacherActions(AppContext &context, floor::PlainConnection &plain);

} // namespace qalvor::bench
