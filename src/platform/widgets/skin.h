#pragma once

#include <QString>

class QWidget;

namespace qalvor {

class AppContext;

// The style sheet of the skin file "green.skn" in a data folder, with the ring of the focused button
// its buttons need; empty when the folder has none.
QString skinStyleSheet(const QString &folder);

// Loads the skin of the data folder, with the rule that places tab strips as drawn, as the
// application's style sheet: the window, and every window after it, wears it; the first call sets it
// and the next find it in place. A missing skin leaves the plain look: the skin is only the look.
void applySkin(QWidget *window, const AppContext &context);

} // namespace qalvor
