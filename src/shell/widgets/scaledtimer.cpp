/*
 * Scales a nominal delay through the context; a result of zero or less stops even a running timer.
 */
#include "shell/widgets/scaledtimer.h"

#include "core/appcontext.h"

#include <QTimer>

namespace qalvor {

void startScaled(QTimer *timer, const AppContext &context, int nominalMs)
{
    const int ms = context.interval(nominalMs);
    if (ms <= 0) {
        timer->stop();
        return;
    }
    timer->start(ms);
}

} // namespace qalvor
