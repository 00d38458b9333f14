#include "platform/widgets/tabstrip.h"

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

} // namespace qalvor
