#pragma once

class QTimer;

namespace qalvor {

class AppContext;

// Starts (or re-times) a timer at the context's scaled length for a nominal delay. With the time
// scale at 0 (tests) the timer stays stopped and the test runs the owner's steps itself.
void startScaled(QTimer *timer, const AppContext &context, int nominalMs);

} // namespace qalvor
