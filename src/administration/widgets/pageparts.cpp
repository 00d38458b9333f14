#include "administration/widgets/pageparts.h"

#include "administration/administrationtexts.h"
#include "core/database.h"
#include "core/prompter.h"

#include <QLabel>

namespace qalvor::administration {

void reportWriteFailure(Prompter &prompter, const std::exception &error)
{
    qWarning("administration page: write refused: %s", error.what());
    const auto *databaseError = dynamic_cast<const DatabaseError *>(&error);
    prompter.error(databaseError ? userMessage(*databaseError, texts::kWriteFailed) : texts::kWriteFailed);
}

ReadFailures::ReadFailures(Prompter &prompter)
    : m_prompter(prompter)
{
}

void ReadFailures::report(const DatabaseError &error)
{
    qWarning("administration page: %s", error.what());
    if (m_held)
        m_pending = true;
    else
        m_prompter.error(texts::kReadFailed);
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
