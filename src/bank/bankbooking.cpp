/*
 * Supplies the bank's part of ledger bookings as functions for the ledger to call. bankWork()
 * pairs a check, which holds a withdrawal against the balance summed from the bank movements, with
 * a write that stores the bank row. bankRows() hands over the functions for reversals, and
 * bookOpening() adds the bank rows of a new year's opening.
 */
#include "bank/bankbooking.h"

#include "bank/bankstorage.h"
#include "ledger/amounts.h"
#include "ledger/ledgertexts.h"
#include "ledger/yearopening.h"

namespace qalvor::bank {
namespace {

using namespace ledger::texts;

// Deposits and capital in, withdrawals out.
Money bankBalance(const Database &db)
{
    Money balance;
    // Movements of another mode do not count. A deposit of 500, capital of 200 and a withdrawal of
    // 300 give 400.
    for (const auto &[mode, amount] : bankMovements(db)) {
        if (mode == kWithdrawal)
            balance = balance - ledger::storedAmount(amount);
        else if (mode == kDeposit || mode == kCapital)
            balance = balance + ledger::storedAmount(amount);
    }
    return balance;
}

} // namespace

ledger::PageWork bankWork()
{
    ledger::PageWork work;
    work.check = [](const Database &db, ledger::Operation operation, const ledger::Fields &,
                    Money amount) -> std::optional<ledger::Refusal> {
        if (operation != ledger::Operation::BankWithdrawal)
            return std::nullopt;
        const Money balance = bankBalance(db);
        // The whole balance may be withdrawn: with 400 in the bank, 400 passes and 401 is refused.
        if (amount > balance)
            return ledger::Refusal{kBankHoldsOnly + balance.toText(), ledger::Field::Amount};
        return std::nullopt;
    };
    work.write = [](const Database &db, const ledger::Booked &b) {
        addBankRow(db, {b.aut, b.fields.value(ledger::Field::Statement), b.fields.value(ledger::Field::BankType), b.amount,
                        b.date, b.time, b.user, QString()});
    };
    return work;
}

ledger::PageRows bankRows()
{
    return {openingBankRow, {}, removeBankRows};
}

void bookOpening(const Database &db, const ledger::YearOpening &opening)
{
    ledger::bookYearOpening(db, opening, [](const Database &d, const ledger::OpeningBankRow &row) {
        addBankRow(d, {row.aut, row.dec, row.mod, row.mon, row.dat, row.heu, QString(), QStringLiteral("1")});
    });
}

} // namespace qalvor::bank
