/*
 * Tells the office that the working year's cards database is unavailable, naming it by its bare
 * file name instead of the full path.
 */
#include "classes/widgets/cardsunavailable.h"

#include "classes/classestexts.h"
#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/yearfiles.h"

#include <QFileInfo>

namespace qalvor::classes {

void reportCardsUnavailable(AppContext &context)
{
    const QString year = context.session().workingYear();
    context.prompter().error(
        texts::cardsUnavailable(QFileInfo(yearfiles::cardsDatabase(context.folder(), year)).fileName()));
}

} // namespace qalvor::classes
