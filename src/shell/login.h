#pragma once

#include <QStringList>

#include <optional>

namespace qalvor {
class AppContext;
} // namespace qalvor

namespace qalvor::shell {

// The login check. On success the user's rights go into panels 1 to 8, the name into panel 11 and
// the institution's stored name into panel 13, and the session is logged in; otherwise nothing
// changes and `message` says why (error icon).
struct LoginResult {
    enum class Outcome { MissingFields, Mismatch, Unreadable, LoggedIn };
    Outcome outcome = Outcome::MissingFields;
    QString message;
};
LoginResult logIn(AppContext &context, const QString &name, const QString &typed);

// The names the login panel offers, from the working year's users in stored order; nothing when the
// year's users cannot be read.
std::optional<QStringList> loginUserNames(AppContext &context);

const QString &usersUnreadableMessage();

// What the upgrades of the working year's files set aside, told once as the main window opens. The
// cards file is brought up to date here too, so that its report comes with the year's.
QStringList upgradeNotices(AppContext &context);

} // namespace qalvor::shell
