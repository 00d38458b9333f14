#include "platform/widgets/failurereport.h"

#include "core/prompter.h"

#include <QString>

namespace qalvor {

void reportFailure(Prompter &prompter, const QString &text, const std::exception &error)
{
    qWarning("storage failure: %s", error.what());
    prompter.error(text);
}

} // namespace qalvor
