#pragma once

#include <QString>

class QWidget;

namespace qalvor {

class AppContext;

// The style sheet of the skin file "green.skn" in a data folder; empty when the folder has none.
QString skinStyleSheet(const QString &folder);

// Loads the skin of the data folder onto a window, with the rule that places its tab strips as drawn.
// A missing skin leaves the window in the application's look: the skin is only its look.
void applySkin(QWidget *window, const AppContext &context);

} // namespace qalvor
