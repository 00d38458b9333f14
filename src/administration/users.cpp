/*
 * Applies the rules for saving and deleting users on top of the user storage. A save trims the
 * form, runs the checks that need no database, and only then opens a transaction for the name
 * check, the hashing and the write. A deletion counts the users and removes the row in one
 * transaction, so the last user is kept.
 */
#include "administration/users.h"

#include "administration/administrationtexts.h"
#include "core/database.h"
#include "core/password.h"
#include "core/storabletext.h"
#include "core/yeardatabase.h"

#include <algorithm>

namespace qalvor::administration {

UserForm trimmed(UserForm form)
{
    // Only the outer blanks of a password go: " ab c " becomes "ab c". Password and repeat are
    // trimmed alike, so a stray blank at an end does not make them differ.
    form.name = oneLine(form.name).trimmed();
    form.password = form.password.trimmed();
    form.repeat = form.repeat.trimmed();
    return form;
}

std::optional<UserRefusal> checkUserForm(const UserForm &form)
{
    using Field = UserRefusal::Field;
    if (form.name.isEmpty())
        return UserRefusal{texts::kEnterUserName, Field::Name};
    if (form.password.isEmpty())
        return UserRefusal{texts::kEnterPassword, Field::Password};
    if (form.password != form.repeat)
        return UserRefusal{texts::kPasswordsDiffer, Field::Repeat};
    // A user with no right ticked is refused; no single box is at fault, so no focus is given.
    if (std::none_of(form.rights.begin(), form.rights.end(), [](bool granted) { return granted; }))
        return UserRefusal{texts::kTickOneRight, Field::None};
    return std::nullopt;
}

std::optional<UserRefusal> saveUser(YearDatabase &year, const UserForm &typed)
{
    const Database &db = year.cont1();
    const UserForm form = trimmed(typed);
    if (auto refusal = checkUserForm(form))
        return refusal;
    Transaction transaction(db);
    // The form's key goes along so that an edited user may keep his own name. Returning here
    // leaves the transaction uncommitted.
    if (nameTaken(db, form.name, form.key))
        return UserRefusal{texts::kNameTaken, UserRefusal::Field::None};
    const QString hash = password::hash(form.password);
    // A new user has no key and goes straight to addUser; an edited one whose row has gone fails
    // the update and is added again.
    if (!form.key || !updateUser(db, *form.key, form.name, hash, form.rights))
        addUser(db, form.name, hash, form.rights);
    transaction.commit();
    return std::nullopt;
}

bool anotherUserRemains(YearDatabase &year)
{
    return userCount(year.cont1()) > 1;
}

Deletion deleteUser(YearDatabase &year, qint64 key)
{
    const Database &db = year.cont1();
    Transaction transaction(db);
    // The count comes before the key is tried, so with one user left the answer is LastUser even
    // for a key that matches nobody.
    if (!anotherUserRemains(year))
        return Deletion::LastUser;
    if (!deleteUserRow(db, key))
        return Deletion::NotFound;
    transaction.commit();
    return Deletion::Deleted;
}

QString rightsText(const Rights &rights)
{
    QString text;
    // The index links each right to its word, so both arrays must keep the same order. With the
    // first and third rights granted the text is a comma, the first word, a comma and the third
    // word; with none it is empty.
    for (std::size_t i = 0; i < rights.size(); ++i) {
        if (rights[i])
            text += u',' + texts::kRightWords[i];
    }
    return text;
}

} // namespace qalvor::administration
