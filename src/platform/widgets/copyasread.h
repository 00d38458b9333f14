#pragma once

class QLabel;
class QWidget;

namespace qalvor {

// Lets the label's text be chosen with the mouse (the keyboard's focus stays on the window's controls)
// and copied as the user reads it, without the marks that steer its direction and its line breaks:
// Ctrl+C in the label, or anywhere in `window` that leaves the key to it, or the copy of the label's
// menu copies the part chosen, else the whole text. A label's own menu and keys would copy the marks.
void copyAsRead(QWidget *window, QLabel *label);

} // namespace qalvor
