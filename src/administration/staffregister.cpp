/*
 * Cleans and checks the staff form, then adds, changes or deletes the member's row through the
 * staff storage functions. Refusals over empty boxes are returned before a transaction is opened,
 * and each write is committed only after its storage call has returned.
 */
#include "administration/staffregister.h"

#include "administration/administrationtexts.h"
#include "administration/staffstorage.h"
#include "core/database.h"
#include "core/numberreading.h"
#include "core/storabletext.h"
#include "core/yeardatabase.h"

namespace qalvor::administration {

StaffForm trimmed(StaffForm form)
{
    // oneLine runs before trimmed, so a blank it leaves at either end is still removed.
    form.name = oneLine(form.name).trimmed();
    // Stored in Latin digits, as every phone of the school is.
    form.phone = latinDigits(oneLine(form.phone)).trimmed();
    form.job = oneLine(form.job).trimmed();
    return form;
}

std::optional<StaffRefusal> saveStaff(YearDatabase &year, const StaffForm &typed)
{
    const Database &db = year.cont1();
    const StaffForm form = trimmed(typed);
    // The checks stop at the first empty box, in the order name, phone, job, and the refusal names
    // that box for the focus. A box holding only blanks is empty by now.
    if (form.name.isEmpty())
        return StaffRefusal{texts::kEnterStaffName, StaffRefusal::Field::Name};
    if (form.phone.isEmpty())
        return StaffRefusal{texts::kEnterStaffPhone, StaffRefusal::Field::Phone};
    if (form.job.isEmpty())
        return StaffRefusal{texts::kEnterStaffJob, StaffRefusal::Field::Job};
    Transaction transaction(db);
    // The update is tried only when a key is set. If the key is 7 and that row has gone, the
    // update returns false and the typed data is stored as a new member, whose number the database
    // chooses.
    if (!form.key || !updateStaffMember(db, *form.key, form.name, form.phone, form.job))
        addStaffMember(db, form.name, form.phone, form.job);
    transaction.commit();
    return std::nullopt;
}

bool deleteStaff(YearDatabase &year, qint64 mtr)
{
    const Database &db = year.cont1();
    Transaction transaction(db);
    if (!removeStaffMember(db, mtr))
        return false;
    transaction.commit();
    return true;
}

} // namespace qalvor::administration
