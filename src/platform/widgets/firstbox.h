#pragma once

class QTabWidget;
class QWidget;

// Where the keyboard starts when a page opens or a tab comes to the front: the first box the user can
// see and use, never a control hidden behind another tab or panel.
namespace qalvor {

// Names the box a form starts from when it is not the first in its Tab order (a serial box after a
// phone box).
void setFirstBox(QWidget *form, QWidget *box);

// The box the keyboard starts from in `area`: the first control Tab reaches in it that is shown,
// enabled and not a tab bar, unless a form shown around that control names its first box (the form
// nearest `area` decides). Null when the area has no such control.
QWidget *firstBox(QWidget *area);

// Puts the focus on the area's first box; in an area without one, on its first tab bar.
void focusFirstBox(QWidget *area);

// Whenever the strip shows another tab, the focus goes to that tab's first box, or to the strip's tab
// bar when the tab has none and the focus was left inside the strip where it cannot be seen or used
// (behind the tab now hidden, on the tab's page itself). The focus on the tab bar stays there, so that
// the arrow keys walk from tab to tab.
void focusFirstBoxOnTabChange(QTabWidget *tabs);

} // namespace qalvor
