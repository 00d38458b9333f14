/*
 * Supplies the functions the ledger calls for expenses and staff pay: write adds the page's rows
 * for a booking, and check can refuse a settlement. Building a PageWork touches no database; that
 * happens when the ledger runs its functions.
 */
#include "expenses/expensebooking.h"

#include "expenses/expensestorage.h"
#include "ledger/amounts.h"
#include "ledger/ledgertexts.h"

namespace qalvor::expenses {
namespace {

using ledger::Field;
using namespace ledger::texts;

// Settlements minus payments of a staff member.
Money staffBalance(const Database &db, const QString &mtr)
{
    // Negative while the member has been paid more than was settled: payments of 300 and 200 and a
    // settlement of 400 give -100. Rows of another kind are left out.
    Money balance;
    for (const auto &[kind, amount] : staffPayments(db, mtr)) {
        if (kind == kStaffSettlement)
            balance = balance + ledger::storedAmount(amount);
        else if (kind == kStaffPayment)
            balance = balance - ledger::storedAmount(amount);
    }
    return balance;
}

std::optional<ledger::Refusal> settlementRefusal(const Database &db, ledger::Operation operation, const ledger::Fields &fields,
                                                 Money amount)
{
    // A plain staff payment passes unchecked.
    if (operation != ledger::Operation::SalarySettlement)
        return std::nullopt;
    const QString mtr = fields.value(Field::StaffNumber);
    const Money balance = staffBalance(db, mtr);
    // Zero is refused as well, since nothing paid is then waiting to be settled.
    if (!balance.isNegative())
        return ledger::Refusal{kPayBeforeSettling};
    // At a balance of -100 a settlement of 100 passes and one of 101 is refused.
    if (amount > -balance)
        return ledger::Refusal{kSettlementTooLarge};
    if (monthSettled(db, mtr, fields.value(Field::Month)))
        return ledger::Refusal{kMonthSettled};
    return std::nullopt;
}

} // namespace

ledger::PageWork expenseWork()
{
    ledger::PageWork work;
    work.write = [](const Database &db, const ledger::Booked &b) {
        addExpense(db, {b.aut, b.fields.value(Field::Statement), b.amount, b.date, b.time, b.user, b.statement});
    };
    return work;
}

ledger::PageWork staffWork()
{
    ledger::PageWork work;
    work.check = settlementRefusal;
    work.write = [](const Database &db, const ledger::Booked &b) {
        const auto &f = b.fields;
        // A settlement writes two rows and a payment only the staff row. Both rows carry the same
        // aut, which ties them to one booking.
        const bool settlement = b.operation == ledger::Operation::SalarySettlement;
        if (settlement)
            addExpense(db, {b.aut, kSalaryOfStaff + f.value(Field::Name), b.amount, b.date, b.time, b.user, b.statement});
        addStaffPay(db, {f.value(Field::StaffNumber), b.aut, f.value(Field::Name), b.date, b.time, b.amount,
                         settlement ? kStaffSettlement : kStaffPayment, settlement ? f.value(Field::Month) : QString(),
                         b.user});
    };
    return work;
}

ledger::PageRows expenseRows()
{
    return {{}, {}, removeExpenseRows, expenseStored};
}

} // namespace qalvor::expenses
