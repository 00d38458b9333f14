#pragma once

#include <QString>

class QApplication;

namespace qalvor {

// The keyboard as the office uses it in every window: Enter presses the button that has the focus, as
// Space does; Tab leaves a list or a grid for the next control instead of stepping through its cells
// (the arrow keys move inside it).
void installKeyboardRules(QApplication &app);

// The style rule that rings the push button holding the focus, so that the user sees which button
// Enter presses; the skin's own look of a button hides the style's faint dotted frame.
QString focusedButtonRule();

} // namespace qalvor
