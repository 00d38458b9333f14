#include "platform/widgets/printwait.h"

#include "platform/widgets/progressramp.h"
#include "platform/widgets/waitcursor.h"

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
    // Only the buttons usable now come back: one its tab had disabled (a listing not shown yet, or
    // changed since) stays disabled, so that no print is offered over lines it would not match. A
    // button's own state counts, not its tab's: a tab closed to the user keeps its buttons as they were.
    QList<QPointer<QAbstractButton>> usable;
    for (const QPointer<QAbstractButton> &button : std::as_const(m_buttons))
        if (button && !button->testAttribute(Qt::WA_ForceDisabled))
            usable << button;
    // The button pressed from the keyboard gets the focus back: disabled, it gave it to the next control.
    QPointer<QAbstractButton> focused;
    for (const QPointer<QAbstractButton> &button : std::as_const(usable))
        if (button->hasFocus())
            focused = button;
    enableButtons(m_buttons, false);
    m_ramp->start([this, usable, focused, open = std::move(open)] {
        m_bar->setValue(0);
        const WaitCursor busy;
        open();
        enableButtons(usable, true);
        if (focused)
            focused->setFocus();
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

void PrintWait::enableButtons(const QList<QPointer<QAbstractButton>> &buttons, bool on)
{
    for (const QPointer<QAbstractButton> &button : buttons)
        if (button)
            button->setEnabled(on);
}

} // namespace qalvor
