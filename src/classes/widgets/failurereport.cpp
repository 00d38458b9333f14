/*
 * Turns storage failures on the classes page into messages for the office. The driver's details go
 * to the log only through the warning, while the error box shows wording chosen from the error and
 * the caller's text.
 */
#include "classes/widgets/failurereport.h"

#include "classes/widgets/classestexts.h"
#include "core/appcontext.h"
#include "core/database.h"
#include "core/prompter.h"
#include "core/yearfiles.h"

#include <QFileInfo>

namespace qalvor::classes {

void reportFailure(AppContext &context, const QString &text, const DatabaseError &error)
{
    qWarning("classes page: %s", error.what());
    context.prompter().error(userMessage(error, text));
}

void reportCardsUnavailable(AppContext &context)
{
    const QString year = context.session().workingYear();
    context.prompter().error(
        texts::cardsUnavailable(QFileInfo(yearfiles::cardsDatabase(context.folder(), year)).fileName()));
}

} // namespace qalvor::classes
