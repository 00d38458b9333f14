#include "administration/widgets/pageparts.h"

#include "administration/administrationtexts.h"
#include "core/database.h"
#include "core/prompter.h"
#include "platform/widgets/failurereport.h"

#include <QLabel>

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
    if (m_pending)
        m_prompter.error(texts::kReadFailed);
    m_pending = false;
}

} // namespace qalvor::administration
