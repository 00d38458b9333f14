/*
 * Gives the archives operations their shared guards and wording. The functions that meet a refusal
 * show the message themselves, so a caller that gets nullptr, a right not held or true from
 * archiveModeRefused just stops, without a message of its own.
 */
#include "years/yearlistaccess.h"

#include "core/appcontext.h"
#include "core/database.h"
#include "core/displaytext.h"
#include "core/prompter.h"
#include "core/rightcheck.h"
#include "core/sharedtexts.h"
#include "core/yearfiles.h"
#include "core/yearliststorage.h"
#include "years/yearstexts.h"

namespace qalvor::years {

QString yearListProblem(const DatabaseError &error)
{
    return withReason(texts::kYearListUnreadable.arg(leftToRight(yearfiles::kYearList)), error.userText());
}

std::unique_ptr<Database> openYearListOrTell(AppContext &context)
{
    try {
        return openYearList(context.folder());
    } catch (const DatabaseError &error) {
        // The log gets the exception's technical text, the user the wording from userText.
        qWarning("archives: year list: %s", error.what());
        context.prompter().error(yearListProblem(error));
        return nullptr;
    }
}

bool archivesRightHeldOrTell(AppContext &context)
{
    return rightHeldOrTell(context, Session::RightArchives);
}

bool archiveModeRefused(AppContext &context)
{
    if (context.session().panel(Session::YearKind) != sharedtexts::kYearKindArchive)
        return false;
    context.prompter().error(texts::kArchiveMode);
    return true;
}

QString withReason(const QString &text, const filesteps::Result &result)
{
    return withReason(text, result.userText());
}

QString withReason(const QString &text, const QString &reason)
{
    // Without a reason the text stands alone, with no empty line after it.
    return reason.isEmpty() ? text : text + u'\n' + reason;
}

} // namespace qalvor::years
