#pragma once

class QApplication;

namespace qalvor {

// The keyboard as the office uses it in every window: Enter presses the button that has the focus, as
// Space does; Tab leaves a list or a grid for the next control instead of stepping through its cells
// (the arrow keys move inside it).
void installKeyboardRules(QApplication &app);

} // namespace qalvor
