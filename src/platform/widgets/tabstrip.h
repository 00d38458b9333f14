#pragma once

class QTabWidget;

namespace qalvor {

// Keeps a page's tabs where the page was drawn: the first tab at the left, the last at the right
// edge, flush right. A right-to-left tab bar would otherwise mirror them, putting the tab a page
// opens on at the far left.
void placeTabsAsDrawn(QTabWidget *tabs);

} // namespace qalvor
