#pragma once

#include "core/userstorage.h"

#include <QString>

#include <optional>

namespace qalvor {
class YearDatabase;
}

// The users tab's rules: the checks and writes of a save, the deletion that never removes the last user,
// and the rights text of the users grid.
namespace qalvor::administration {

struct UserForm {
    QString name;
    QString password;
    QString repeat;
    Rights rights{};
    // The user being edited; none while a new user is entered.
    std::optional<qint64> key;
};

// The three boxes without blanks at either end.
UserForm trimmed(UserForm form);

struct UserRefusal {
    enum class Field { None, Name, Password, Repeat };
    QString message;
    Field focus = Field::None;
};

// The checks that need no database, in their order, on a trimmed form.
std::optional<UserRefusal> checkUserForm(const UserForm &form);

// Checks the trimmed form, then, in one transaction, refuses a name another user holds and writes the
// user with a new salted hash of the password: the chosen user's row, or a new row when there is none
// (or it has gone). Gives the refusal, or nothing when the user was stored. Throws DatabaseError (and
// std::runtime_error when the password cannot be hashed) with nothing written.
std::optional<UserRefusal> saveUser(YearDatabase &year, const UserForm &form);

// Whether a user may be deleted at all: the last user never goes.
bool anotherUserRemains(YearDatabase &year);

enum class Deletion { Deleted, NotFound, LastUser };
// Removes the user in one transaction, never the last one.
Deletion deleteUser(YearDatabase &year, qint64 key);

// The grid's rights text: a comma and the right's word for every granted right, in the table's order.
QString rightsText(const Rights &rights);

} // namespace qalvor::administration
