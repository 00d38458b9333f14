/*
 * Splits a staff member's stored pay rows into payments and settlements with running totals, and
 * books new ones by turning the pay form into a posting request for ledger::post. The booking
 * checks the member and posts inside one transaction, which is committed only when the posting
 * reports itself done. Exceptions end here as a failed Outcome, so the caller handles refusals and
 * failures the same way.
 */
#include "administration/staffpay.h"

#include "administration/staffstorage.h"
#include "ledger/amounts.h"
#include "expenses/expensebooking.h"
#include "expenses/expensestorage.h"
#include "ledger/ledgertexts.h"
#include "core/database.h"
#include "core/numberreading.h"
#include "core/yeardatabase.h"

namespace qalvor::administration {

using ledger::Field;
using ledger::Outcome;

StaffHistory staffHistory(YearDatabase &year, qint64 mtr)
{
    StaffHistory history;
    for (const expenses::StaffPayRow &row : expenses::staffPayRows(year.cont1(), mtr)) {
        const StaffPayLine line{row.aut, row.dat, row.moi, row.mon};
        const Money amount = ledger::storedAmount(row.mon);
        // Only the payment text is tested, so a row with another cas counts as a settlement.
        // Payments of 300 and 200 with a settlement of 400 give paid 500, settled 400 and a
        // balance of -100.
        if (row.cas == ledger::texts::kStaffPayment) {
            history.payments.append(line);
            history.paid = history.paid + amount;
        } else {
            history.settlements.append(line);
            history.settled = history.settled + amount;
        }
    }
    return history;
}

Outcome bookStaffPay(YearDatabase &year, const StaffPayForm &form, const ledger::Booker &booker)
{
    const Database &db = year.cont1();
    ledger::PostingRequest request;
    request.form = ledger::Form::Staff;
    request.date = form.date;
    // The amount is trimmed and its digits converted before posting, so " ٢٥٠ " goes in as "250".
    // A hidden month is marked by an empty MonthShown, while the month itself is still passed.
    request.fields = {{Field::StaffNumber, form.member},
                      {Field::Name, form.name},
                      {Field::StaffOperation, form.operation},
                      {Field::Month, form.month},
                      {Field::MonthShown, form.monthShown ? QStringLiteral("1") : QString()},
                      {Field::Amount, latinDigits(form.amount.trimmed())},
                      {Field::Code, form.code}};
    request.pages = expenses::staffWork();
    try {
        Transaction transaction(db);
        bool isNumber = false;
        // Text that is not a number clears isNumber and is refused without asking the register. An
        // empty member skips this check and goes on to ledger::post.
        const qint64 mtr = form.member.toLongLong(&isNumber);
        // Only a member of the register is booked: one deleted meanwhile counts as none chosen.
        if (!form.member.isEmpty() && (!isNumber || !staffMember(db, mtr))) {
            Outcome refused;
            refused.status = Outcome::Status::Refused;
            refused.message = ledger::texts::kChooseStaff;
            return refused;
        }
        const Outcome outcome = ledger::post(db, request, booker);
        // An outcome that is not done leaves the transaction uncommitted and is returned with the
        // posting's own message.
        if (outcome.done())
            transaction.commit();
        return outcome;
    } catch (const std::exception &error) {
        // The transaction was destroyed while the exception left the try block, before this
        // handler runs.
        qWarning("staff pay rolled back: %s", error.what());
        Outcome failed;
        failed.message = ledger::failureMessage(error);
        return failed;
    }
}

} // namespace qalvor::administration
