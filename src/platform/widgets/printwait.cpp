#include "platform/widgets/printwait.h"

#include "platform/widgets/progressramp.h"

#include <QAbstractButton>
#include <QProgressBar>

namespace qalvor {

PrintWait::PrintWait(QProgressBar *bar, AppContext &context, QList<QAbstractButton *> buttons, int intervalMs)
    : QObject(bar)
    , m_bar(bar)
    , m_ramp(new ProgressRamp(bar, context, intervalMs))
{
    for (QAbstractButton *button : buttons)
        m_buttons << button;
}

bool PrintWait::start(std::function<void()> open)
{
    if (m_ramp->isRunning())
        return false;
    enableButtons(false);
    m_ramp->start([this, open = std::move(open)] {
        m_bar->setValue(0);
        open();
        enableButtons(true);
    });
    return true;
}

bool PrintWait::isRunning() const
{
    return m_ramp->isRunning();
}

void PrintWait::step()
{
    m_ramp->step();
}

void PrintWait::enableButtons(bool on)
{
    for (const QPointer<QAbstractButton> &button : m_buttons)
        if (button)
            button->setEnabled(on);
}

} // namespace qalvor
