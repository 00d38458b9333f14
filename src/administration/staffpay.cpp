#include "administration/staffpay.h"

#include "administration/administrationtexts.h"
#include "administration/staffstorage.h"
#include "cashdesk/cashamount.h"
#include "cashdesk/cashstorage.h"
#include "cashdesk/cashtexts.h"
#include "core/database.h"
#include "core/numberreading.h"

namespace qalvor::administration {

using cashdesk::Field;
using cashdesk::Outcome;

StaffHistory staffHistory(const Database &db, qint64 mtr)
{
    StaffHistory history;
    for (const cashdesk::StaffPayRow &row : cashdesk::staffPayRows(db, mtr)) {
        const StaffPayLine line{row.aut, row.dat, row.moi, row.mon};
        const Money amount = cashdesk::storedAmount(row.mon);
        if (row.cas == texts::kPayAmount) {
            history.payments.append(line);
            history.paid = history.paid + amount;
        } else {
            history.settlements.append(line);
            history.settled = history.settled + amount;
        }
    }
    return history;
}

Outcome bookStaffPay(const Database &db, const StaffPayForm &form, const cashdesk::Booker &booker)
{
    cashdesk::PostingRequest request;
    request.form = cashdesk::Form::Staff;
    request.date = form.date;
    request.fields = {{Field::StaffNumber, form.member},
                      {Field::Name, form.name},
                      {Field::StaffOperation, form.operation},
                      {Field::Month, form.month},
                      {Field::MonthShown, form.monthShown ? QStringLiteral("1") : QString()},
                      {Field::Amount, latinDigits(form.amount.trimmed())},
                      {Field::Code, form.code}};
    try {
        Transaction transaction(db);
        bool isNumber = false;
        const qint64 mtr = form.member.toLongLong(&isNumber);
        // Only a member of the register is booked: one deleted meanwhile counts as none chosen.
        if (!form.member.isEmpty() && (!isNumber || !staffMember(db, mtr))) {
            Outcome refused;
            refused.status = Outcome::Status::Refused;
            refused.message = cashdesk::texts::kChooseStaff;
            return refused;
        }
        const Outcome outcome = cashdesk::post(db, request, booker);
        if (outcome.done())
            transaction.commit();
        return outcome;
    } catch (const std::exception &error) {
        qWarning("staff pay rolled back: %s", error.what());
        Outcome failed;
        failed.message = cashdesk::failureMessage(error);
        return failed;
    }
}

} // namespace qalvor::administration
