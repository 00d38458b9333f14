#include "platform/widgets/tabstrip.h"

#include <QTabBar>
#include <QTabWidget>

namespace qalvor {

void placeTabsAsDrawn(QTabWidget *tabs)
{
    tabs->tabBar()->setLayoutDirection(Qt::LeftToRight);
    // The tab widget itself stays right to left, which mirrors this alignment to the right edge.
    tabs->setStyleSheet(QStringLiteral("QTabWidget::tab-bar { alignment: left; }"));
}

} // namespace qalvor
