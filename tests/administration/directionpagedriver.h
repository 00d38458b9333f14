#pragma once

#include <memory>

namespace qalvor {
class AppContext;
class DirectionPage;
} // namespace qalvor

namespace qalvor::test {

// The administration page shown at 1366×768, active, on the tab of that panel.
std::unique_ptr<DirectionPage> openDirectionPage(AppContext &context, const char *tab);

} // namespace qalvor::test
