#pragma once

class QWidget;

namespace qalvor {

class AppContext;

// Loads the skin file "green.skn" of the data folder onto a window. A missing skin leaves the
// window as it is: the skin is only its look.
void applySkin(QWidget *window, const AppContext &context);

} // namespace qalvor
