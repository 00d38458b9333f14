/*
 * Builds a DirectionPage at a fixed size for the page tests, waits for it to become active and
 * turns SSTab1 to the panel the caller names; the caller owns the page.
 */
#include "directionpagedriver.h"

#include "administration/widgets/directionpage.h"
#include "support/widgetdriver.h"

#include <QTabWidget>
#include <QTest>

namespace qalvor::test {

std::unique_ptr<DirectionPage> openDirectionPage(AppContext &context, const char *tab)
{
    auto page = std::make_unique<DirectionPage>(context, nullptr);
    page->resize(1366, 768);
    page->show();
    page->activateWindow();
    // A failed activation only warns, so a later focus check is what may fail.
    if (!QTest::qWaitForWindowActive(page.get()))
        qWarning("the page did not become active");
    control<QTabWidget>(page.get(), "SSTab1")->setCurrentWidget(control<QWidget>(page.get(), tab));
    return page;
}

} // namespace qalvor::test
