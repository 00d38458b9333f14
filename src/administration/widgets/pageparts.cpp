/*
 * Reports read failures for the tabs, at once or, while held, as one message at release, and
 * refills a grid out of sight.
 */
#include "administration/widgets/pageparts.h"

#include "administration/administrationtexts.h"
#include "core/databaseerror.h"
#include "core/prompter.h"
#include "platform/widgets/failurereport.h"

#include <QLabel>
#include <QWidget>

namespace qalvor::administration {

ReadFailures::ReadFailures(Prompter &prompter)
    : m_prompter(prompter)
{
}

void ReadFailures::report(const DatabaseError &error)
{
    if (m_held) {
        qWarning("storage failure: %s", error.what());
        m_pending = true;
    } else {
        reportFailure(m_prompter, texts::kReadFailed, error);
    }
}

void ReadFailures::hold()
{
    m_held = true;
}

void ReadFailures::release()
{
    m_held = false;
    // Three failures while held give one message here; none gives no message.
    if (m_pending)
        m_prompter.error(texts::kReadFailed);
    m_pending = false;
}

void refillWhileHidden(QWidget *grid, ReadFailures &failures, const std::function<void()> &fill)
{
    grid->hide();
    try {
        // DatabaseError is caught right here so that the grid is shown again after a failure too.
        fill();
    } catch (const DatabaseError &error) {
        failures.report(error);
    }
    grid->show();
}

} // namespace qalvor::administration
