/*
 * Logs a failure's details and shows the user a plain message.
 */
#include "platform/widgets/failurereport.h"

#include "core/databaseerror.h"
#include "core/prompter.h"

#include <QString>

namespace qalvor {

void reportFailure(Prompter &prompter, const QString &text, const std::exception &error)
{
    qWarning("storage failure: %s", error.what());
    // Null for any other exception, which then shows `text` unchanged.
    const auto *databaseError = dynamic_cast<const DatabaseError *>(&error);
    prompter.error(databaseError ? userMessage(*databaseError, text) : text);
}

} // namespace qalvor
