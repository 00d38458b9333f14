#pragma once

class QTimer;

namespace qalvor {

class AppContext;

// The one way every page runs a timer of a nominal length: starts (or re-times) it at the context's
// scaled length. With the time scale at 0 (tests) the timer stays stopped and false is returned:
// the owner's steps then run only when called (a test steps them, or the owner runs them at once).
bool startScaled(QTimer *timer, const AppContext &context, int nominalMs);

} // namespace qalvor
