/*
 * Answers whether the session's user holds a right by reading the stored rights on every call, and
 * turns a database failure into a refusal; the second function adds an error prompt.
 */
#include "core/rightcheck.h"

#include "core/appcontext.h"
#include "core/database.h"
#include "core/prompter.h"
#include "core/sharedtexts.h"
#include "core/userstorage.h"
#include "core/yeardatabase.h"

namespace qalvor {

bool rightHeld(AppContext &context, Session::Panel right)
{
    // The range check must precede the subtraction below, which makes the panel an index counted
    // from RightAdministration.
    if (!context.session().loggedIn() || right < Session::RightAdministration || right > Session::RightArchives)
        return false;
    try {
        const auto rights = rightsOfUser(context.year().cont1(), context.session().panel(Session::User));
        return rights && (*rights)[right - Session::RightAdministration];
    } catch (const DatabaseError &error) {
        qWarning("rights of %s: %s", qPrintable(context.session().panel(Session::User)), error.what());
        return false;
    }
}

bool rightHeldOrTell(AppContext &context, Session::Panel right)
{
    if (rightHeld(context, right))
        return true;
    context.prompter().error(sharedtexts::kDenied);
    return false;
}

} // namespace qalvor
