#pragma once

namespace qalvor {
class AppContext;
}

namespace qalvor::classes {

// The working year's cards database cannot be opened, so nothing was changed.
void reportCardsUnavailable(AppContext &context);

} // namespace qalvor::classes
