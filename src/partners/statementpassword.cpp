/*
 * Decides whether a typed password opens a partner's statement, and stores a new password or
 * protection flag. The password goes to storage only as a hash. savePassword checks the form
 * first, hashes next and opens the transaction last, so a refused form costs neither a hash nor a
 * transaction.
 */
#include "partners/statementpassword.h"

#include "administration/partnerstorage.h"
#include "core/database.h"
#include "core/password.h"
#include "core/yeardatabase.h"
#include "partners/partnerstexts.h"

namespace qalvor::partners {

using Status = PasswordOutcome::Status;
using Focus = PasswordOutcome::Focus;

bool opensStatement(YearDatabase &year, qint64 mtr, const QString &typed)
{
    const auto lock = administration::statementLock(year.cont1(), mtr);
    return lock && !lock->hash.isEmpty() && !typed.isEmpty() && password::verify(lock->hash, typed);
}

PasswordForm trimmed(PasswordForm form)
{
    form.password = form.password.trimmed();
    form.repeat = form.repeat.trimmed();
    return form;
}

PasswordOutcome savePassword(YearDatabase &year, const PasswordForm &typed)
{
    const Database &db = year.cont1();
    const PasswordForm form = trimmed(typed);
    if (!form.partner)
        return {Status::Refused, texts::kEnterPartnerName};
    // With both boxes empty but unlocked false, the check below asks for a password.
    const bool flagOnly = form.unlocked && form.password.isEmpty() && form.repeat.isEmpty();
    if (!flagOnly) {
        if (form.password.isEmpty())
            return {Status::Refused, texts::kEnterPassword, false, Focus::Password};
        if (form.password != form.repeat)
            return {Status::Refused, texts::kPasswordsDiffer, false, Focus::Repeat};
    }
    // Hashing takes a moment: done before the write starts.
    const std::optional<QString> hash = flagOnly ? std::nullopt : std::optional(password::hash(form.password));
    // The lock is read inside the transaction, so the flag tested and the write that follows
    // belong together.
    Transaction transaction(db);
    const auto lock = administration::statementLock(db, *form.partner);
    if (!lock)
        return {Status::NotFound, QString()};
    if (lock->protectedStatement && !form.unlocked)
        return {Status::Refused, texts::kWrongPassword, true};
    // A missing hash leaves the stored password as it is. The early returns above never reach the
    // commit.
    administration::writeStatementLock(db, *form.partner, form.protect, hash);
    transaction.commit();
    return {Status::Saved, texts::kSaved};
}

} // namespace qalvor::partners
