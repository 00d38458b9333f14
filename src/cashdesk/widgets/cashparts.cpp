#include "cashdesk/widgets/cashparts.h"

#include "cashdesk/cashtexts.h"
#include "core/appcontext.h"
#include "core/prompter.h"

#include <exception>

namespace qalvor::cashdesk {

void reportWriteFailure(AppContext &context, const std::exception &error)
{
    qWarning("cash desk: write refused: %s", error.what());
    context.prompter().error(texts::kWriteFailed);
}

bool hasAccountingRight(AppContext &context)
{
    const Session &session = context.session();
    return session.loggedIn() && session.panel(Session::RightAccounting) == QLatin1String("1");
}

} // namespace qalvor::cashdesk
