/*
 * Switches tab strips for the tests, either outwards from one control or through a page's tabs in
 * turn.
 */
#include "pagetabs.h"

#include <QCoreApplication>
#include <QTabWidget>

namespace qalvor::test {

void bringForward(QWidget *control, const QWidget *page)
{
    for (QWidget *inner = control; inner && inner != page; inner = inner->parentWidget()) {
        // A tab's widget sits in the strip's inner stack, so the QTabWidget is two parents up.
        if (auto *tabs = qobject_cast<QTabWidget *>(inner->parentWidget() ? inner->parentWidget()->parentWidget() : nullptr))
            tabs->setCurrentWidget(inner);
    }
}

void forEveryTab(QWidget *page, const std::function<void(QTabWidget *strip, int index)> &visit)
{
    QList<QTabWidget *> strips = page->findChildren<QTabWidget *>();
    // findChildren leaves out the page itself.
    if (auto *itself = qobject_cast<QTabWidget *>(page))
        strips.prepend(itself);
    for (QTabWidget *tabs : strips) {
        if (!tabs->isVisible())
            continue;
        const int current = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabEnabled(i) || !tabs->isTabVisible(i))
                continue;
            tabs->setCurrentIndex(i);
            // Lets the newly shown tab's posted layout events run before the visit.
            for (int round = 0; round < 3; ++round)
                QCoreApplication::processEvents();
            visit(tabs, i);
        }
        tabs->setCurrentIndex(current);
    }
}

} // namespace qalvor::test
