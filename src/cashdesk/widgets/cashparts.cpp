/*
 * Logs a refused write and tells the user about it.
 */
#include "cashdesk/widgets/cashparts.h"

#include "cashdesk/cashtexts.h"
#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/prompter.h"

#include <exception>

namespace qalvor::cashdesk {

using namespace qalvor::ledger;

void reportWriteFailure(AppContext &context, const std::exception &error)
{
    qWarning("cash desk: write refused: %s", error.what());
    // The pointer cast gives null for other exceptions, which are shown as kWriteFailed alone;
    // their own text goes just to the log.
    const auto *databaseError = dynamic_cast<const DatabaseError *>(&error);
    context.prompter().error(databaseError ? userMessage(*databaseError, texts::kWriteFailed) : texts::kWriteFailed);
}

} // namespace qalvor::cashdesk
