/*
 * Runs or stops a timer by its scaled length.
 */
#include "platform/widgets/scaledtimer.h"

#include "core/appcontext.h"

#include <QTimer>

namespace qalvor {

bool startScaled(QTimer *timer, const AppContext &context, int nominalMs)
{
    const int ms = context.interval(nominalMs);
    // Started at 0, a QTimer would fire on every event loop pass.
    if (ms <= 0) {
        timer->stop();
        return false;
    }
    timer->start(ms);
    return true;
}

} // namespace qalvor
