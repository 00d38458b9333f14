/*
 * Keeps the registered print buttons disabled while a progress ramp runs, then calls the given
 * function and enables them again.
 */
#include "cashdesk/widgets/printwait.h"

#include "platform/widgets/progressramp.h"

#include <QProgressBar>
#include <QPushButton>

namespace qalvor::cashdesk {

// The bar is the parent, so this object is destroyed with it.
PrintWait::PrintWait(AppContext &context, QProgressBar *bar)
    : QObject(bar)
    , m_ramp(new ProgressRamp(bar, context, 100))
{
}

void PrintWait::addButton(QPushButton *button)
{
    m_buttons.append(button);
}

void PrintWait::start(std::function<void()> open)
{
    for (QPushButton *button : std::as_const(m_buttons))
        button->setEnabled(false);
    m_ramp->start([this, open = std::move(open)] {
        open();
        for (QPushButton *button : std::as_const(m_buttons))
            button->setEnabled(true);
    });
}

bool PrintWait::isWaiting() const
{
    return m_ramp->isRunning();
}

} // namespace qalvor::cashdesk
