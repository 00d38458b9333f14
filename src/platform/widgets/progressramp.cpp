#include "platform/widgets/progressramp.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "platform/widgets/scaledtimer.h"

#include <QPointer>
#include <QProgressBar>
#include <QTimer>

namespace qalvor {

ProgressRamp::ProgressRamp(QProgressBar *bar, AppContext &context, int intervalMs)
    : QObject(bar)
    , m_context(context)
    , m_bar(bar)
    , m_intervalMs(intervalMs)
    , m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &ProgressRamp::step);
    // The percentage text is invisible in right-to-left layouts with some styles.
    m_bar->setTextVisible(false);
    // A slim track: an idle bar must not pass for an empty box.
    m_bar->setMaximumHeight(10);
}

void ProgressRamp::start(std::function<void()> finished)
{
    m_finished = std::move(finished);
    m_bar->setValue(0);
    if (!startScaled(m_timer, m_context, m_intervalMs)) {
        // Under an open prompt the steps wait for it on each turn of the event loop.
        if (m_context.prompter().isOpen()) {
            m_timer->start(0);
            return;
        }
        while (m_finished)
            step();
    }
}

void ProgressRamp::stop()
{
    m_timer->stop();
    m_finished = nullptr;
}

bool ProgressRamp::isRunning() const
{
    return m_timer->isActive() || m_finished != nullptr;
}

void ProgressRamp::step()
{
    if (!m_finished || m_context.prompter().isOpen())
        return;
    m_bar->setValue(qMin(m_bar->maximum(), m_bar->value() + 8));
    if (m_bar->value() > 90 || m_bar->value() >= m_bar->maximum()) {
        m_timer->stop();
        const auto finished = std::move(m_finished);
        m_finished = nullptr;
        const QPointer<ProgressRamp> alive(this);
        finished();
        // The popup is over: the bar is emptied, unless the finishing step closed the page or ran the
        // ramp again.
        if (alive && !isRunning())
            m_bar->setValue(0);
    }
}

} // namespace qalvor
