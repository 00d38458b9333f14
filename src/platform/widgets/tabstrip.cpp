#include "platform/widgets/tabstrip.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>

namespace qalvor {

void placeTabsAsDrawn(QTabWidget *tabs)
{
    tabs->tabBar()->setLayoutDirection(Qt::LeftToRight);
    tabs->setProperty("tabsAsDrawn", true);
}

QString tabsAsDrawnRule()
{
    // The tab widget itself stays right to left, which mirrors this alignment to the right edge.
    return QStringLiteral("\nQTabWidget[tabsAsDrawn=\"true\"]::tab-bar { alignment: left; }\n");
}

void keepFocusInStrip(QTabWidget *tabs)
{
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [tabs] {
        QWidget *page = tabs->currentWidget();
        QWidget *focused = QApplication::focusWidget();
        if (!page || !focused || !tabs->isAncestorOf(focused) || page->isAncestorOf(focused))
            return;
        for (QWidget *next = page->nextInFocusChain(); next && next != page; next = next->nextInFocusChain()) {
            if (page->isAncestorOf(next) && next->isVisibleTo(page) && next->isEnabled()
                && (next->focusPolicy() & Qt::TabFocus)) {
                next->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    });
}

} // namespace qalvor
