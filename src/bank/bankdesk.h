#pragma once

#include "bank/bankhistory.h"
#include "ledger/posting.h"
#include "ledger/reversal.h"

#include <QDate>
#include <QString>

namespace qalvor {
class YearDatabase;
}

// What the bank tab does to the books: it saves an operation through the posting service, takes one
// back through the reversal service, and stages its printed list.
namespace qalvor::bank {

// The tab's inputs as it holds them: the picker's text, the statement and amount as typed, the
// operation the chosen code carries and the operation date.
struct BankEntry {
    QString code;
    QString statement;
    QString amount;
    QString type;
    QDate date;
};

ledger::Outcome saveBankOperation(YearDatabase &year, const BankEntry &entry, const ledger::Booker &booker);

// The grid a deletion comes from: withdrawals, or deposits with capital contributions.
enum class BankGrid { Withdrawals, Deposits };

ledger::ReversalRequest bankReversal(BankGrid grid, qint64 aut);
// Both the cash line and the bank row of the operation are still stored.
bool bankOperationStored(YearDatabase &year, qint64 aut);
// The reversal, in one transaction; NotFound, with nothing written, when the cash line or the bank row
// is already gone.
ledger::Outcome deleteBankOperation(YearDatabase &year, BankGrid grid, qint64 aut, const ledger::Booker &booker);

// Refills the print staging table from what the tab shows, in one transaction.
void stageBankList(YearDatabase &year, const BankHistory &shown, const Period &period, const ShownFigures &figures);

} // namespace qalvor::bank
