/*
 * Joins the bank tab to the ledger's posting and reversal services by handing them the functions
 * from bankWork() and bankRows(). The number aut ties an operation's cash line to its bank row, so
 * deletion looks up both through it. deleteBankOperation() turns exceptions into a Failed outcome,
 * while stageBankList() lets them reach its caller.
 */
#include "bank/bankdesk.h"

#include "bank/bankbooking.h"
#include "bank/bankstorage.h"
#include "core/database.h"
#include "core/yeardatabase.h"
#include "ledger/cashlinestorage.h"

namespace qalvor::bank {

ledger::Outcome saveBankOperation(YearDatabase &year, const BankEntry &entry, const ledger::Booker &booker)
{
    ledger::PostingRequest request;
    request.form = ledger::Form::Bank;
    request.date = entry.date;
    request.fields = {{ledger::Field::Code, entry.code},
                      {ledger::Field::Statement, entry.statement},
                      {ledger::Field::Amount, entry.amount},
                      {ledger::Field::BankType, entry.type}};
    request.pages = bankWork();
    return ledger::post(year.withCards(), request, booker);
}

ledger::ReversalRequest bankReversal(BankGrid grid, qint64 aut)
{
    // Capital contributions share the deposits grid, so they are reversed as BankDeposit too.
    const auto source = grid == BankGrid::Withdrawals ? ledger::ReversalSource::BankWithdrawal
                                                      : ledger::ReversalSource::BankDeposit;
    return {source, aut, QString(), bankRows()};
}

bool bankOperationStored(YearDatabase &year, qint64 aut)
{
    const Database &db = year.withCards();
    return ledger::cashLineByAut(db, aut).has_value() && hasBankRow(db, aut);
}

ledger::Outcome deleteBankOperation(YearDatabase &year, BankGrid grid, qint64 aut, const ledger::Booker &booker)
{
    const Database &db = year.withCards();
    try {
        // The reversal's own transaction runs inside this one, so that the bank row read here is the
        // one it removes.
        Transaction transaction(db);
        // Without its bank row the operation is reported as NotFound before the reversal starts,
        // so the cash line is not reversed on its own.
        if (!hasBankRow(db, aut)) {
            ledger::Outcome gone;
            gone.status = ledger::Outcome::Status::NotFound;
            return gone;
        }
        ledger::Outcome outcome = ledger::reverse(db, bankReversal(grid, aut), booker);
        // Only a reversal that is done gets committed; with another outcome the transaction ends
        // without a commit.
        if (outcome.done())
            transaction.commit();
        return outcome;
    } catch (const std::exception &error) {
        qWarning("bank deletion failed: %s", error.what());
        ledger::Outcome failed;
        failed.status = ledger::Outcome::Status::Failed;
        failed.message = ledger::failureMessage(error);
        return failed;
    }
}

void stageBankList(YearDatabase &year, const BankHistory &shown, const Period &period, const ShownFigures &figures)
{
    const Database &db = year.withCards();
    Transaction transaction(db);
    stageBankPrint(db, bankPrintRows(shown, period, figures));
    // The commit comes after the whole list is staged, so a failure on the way does not commit
    // half a list.
    transaction.commit();
}

} // namespace qalvor::bank
