#pragma once

#include <functional>

class QTabWidget;
class QWidget;

namespace qalvor::test {

// Brings forward the tabs that hold the control, as a user does before using it.
void bringForward(QWidget *control, const QWidget *page);

// Shows each enabled tab of each of the page's visible tab strips in turn (a strip inside a tab when
// its turn comes and it is shown) and runs `visit` on it; each strip is left on the tab it showed
// before.
void forEveryTab(QWidget *page, const std::function<void(QTabWidget *strip, int index)> &visit);

} // namespace qalvor::test
