#include "shell/login.h"

#include "core/appcontext.h"
#include "core/database.h"
#include "core/session.h"
#include "core/settingsstorage.h"
#include "core/userstorage.h"
#include "core/yeardatabase.h"
#include "shell/shelltexts.h"

namespace qalvor::shell {

LoginResult logIn(AppContext &context, const QString &name, const QString &typed)
{
    // Passwords are stored without the blanks around them (installation and user creation take them
    // off): the typed one is read by the same rule, so a blank typed by mistake does not lock a user out.
    const QString password = typed.trimmed();
    if (name.isEmpty() || password.isEmpty())
        return {LoginResult::Outcome::MissingFields, texts::kEnterUserAndPassword};

    std::optional<UserRights> user;
    QString institution;
    try {
        const Database &db = context.year().cont1();
        user = userMatching(db, name, password);
        if (user)
            institution = readSettings(db).eco;
    } catch (const DatabaseError &error) {
        return {LoginResult::Outcome::Unreadable, userMessage(error, usersUnreadableMessage())};
    }
    if (!user)
        return {LoginResult::Outcome::Mismatch, texts::kUserPasswordMismatch};

    // Everything was read before the first panel changes, so a failed read leaves no half login.
    Session &session = context.session();
    session.setLoggedIn(true);
    session.setPanel(Session::User, user->name);
    for (int i = 0; i < user->rights.size(); ++i)
        session.setPanel(Session::RightAdministration + i, user->rights.at(i));
    session.setPanel(Session::Institution, institution);
    return {LoginResult::Outcome::LoggedIn, {}};
}

std::optional<QStringList> loginUserNames(AppContext &context)
{
    try {
        return userNames(context.year().cont1());
    } catch (const DatabaseError &) {
        return std::nullopt;
    }
}

QStringList upgradeNotices(AppContext &context)
{
    try {
        context.year().withCards();
    } catch (const DatabaseError &) {
        // Not swallowed: the first page that needs the cards file says what is wrong with it, as it
        // does for a file damaged later on; the start goes on with the year's notices.
    }
    return context.year().takeUpgradeNotices();
}

const QString &usersUnreadableMessage()
{
    static const QString text = texts::kUsersUnreadable;
    return text;
}

} // namespace qalvor::shell
