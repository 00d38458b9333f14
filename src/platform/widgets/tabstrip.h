#pragma once

#include <QString>

class QTabWidget;

namespace qalvor {

// Keeps a page's tabs where the page was drawn: the first tab at the left, the last at the right
// edge, flush right. A right-to-left tab bar would otherwise mirror them, putting the tab a page
// opens on at the far left. The strip is marked here and placed by the rule of the application's style
// sheet (applySkin): one sheet for every page, since a sheet of its own on a strip makes every strip
// above it polish its whole content again.
void placeTabsAsDrawn(QTabWidget *tabs);

// The style rule that places the marked strips.
QString tabsAsDrawnRule();

} // namespace qalvor
