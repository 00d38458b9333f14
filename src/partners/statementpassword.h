#pragma once

#include <QString>

#include <optional>

namespace qalvor {
class YearDatabase;
}

// The password that screens a partner's statement: its check when typed and its setting.
namespace qalvor::partners {

// Whether the text opens the statement of the partner of that number: it must match the password stored
// for him, as typed (no blanks dropped). A partner without a password is opened by no text.
bool opensStatement(YearDatabase &year, qint64 mtr, const QString &typed);

struct PasswordForm {
    std::optional<qint64> partner; // the partner whose statement is shown; none when none is
    QString password;
    QString repeat;
    bool protect = false;
    // His password was given since he was chosen.
    bool unlocked = false;
};

struct PasswordOutcome {
    enum class Status { Saved, Refused, NotFound };
    enum class Focus { None, Password, Repeat };
    Status status = Status::Saved;
    QString message;
    bool warning = false; // the message carries the warning icon, not the error icon
    Focus focus = Focus::None;
};

// The boxes without blanks at either end.
PasswordForm trimmed(PasswordForm form);

// Checks the trimmed form, then in one transaction stores the protection flag and a fresh one-way form
// of the password. An unlocked partner saved with both boxes empty keeps his password and changes his
// flag only. A protected partner whose password was not given is refused. Throws DatabaseError with
// nothing written.
PasswordOutcome savePassword(YearDatabase &year, const PasswordForm &form);

} // namespace qalvor::partners
