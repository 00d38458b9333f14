#pragma once

#include "fees/accountstorage.h"
#include "ledger/posting.h"
#include "ledger/reversal.h"

#include <optional>

namespace qalvor {
class YearDatabase;
}

// What a student payment adds to its booking (the receipt, checked free, with the page's month lines
// and print rows), the save of a payment put together on the payment corner, and a receipt's deletion.
namespace qalvor::fees {

ledger::PageWork studentPaymentWork(const QList<StudentAccountRow> &accountRows = {},
                                    const QList<ReceiptPrintRow> &printRows = {});
ledger::PageRows receiptRows();

// The payment corner as the cashier saves it.
struct ReceiptDraft {
    QString code;        // the hidden code picker's text
    QString typedSerial; // the serial box, trimmed
    std::optional<FoundStudent> student;
    QString state;
    QString registrationFee;
    QString monthlyFee;
    QDate date;
    QList<PendingLine> lines;
    QString receipt; // as typed
    QString remark;
    QString year;
    QString institution;
};

// Books the pending lines as one receipt: the cash line, the journal pair, the counters, the receipt,
// one account line per pending line and the print row, in one transaction. The page's checks come in
// their order; a receipt number that is not a whole number in digits, a number already stored, or a
// line the stored account no longer allows is refused, and a refusal writes nothing.
ledger::Outcome saveReceipt(YearDatabase &year, const ReceiptDraft &draft, const ledger::Booker &booker,
                            const ledger::StepHook &hook = {});

// A receipt of the receipts lists, as its row shows it.
struct ReceiptDeletion {
    qint64 aut = 0;
    QString serial;        // the payer's serial, quoted by the reversal's description
    bool complete = true;  // from the list of complete-state receipts
};

ledger::ReversalRequest deletionRequest(const ReceiptDeletion &receipt);
// The checks before the questions: the cash and the date, then a first payment that a later receipt
// paid again. Empty when the deletion may be asked for.
QString deletionRefusalBeforeQuestions(YearDatabase &year, const ReceiptDeletion &receipt, const QDate &today);
// Takes the receipt back whole in one transaction, with every check made again. NotFound, with
// nothing written, when its cash line or its receipt row is no longer stored.
ledger::Outcome deleteReceipt(YearDatabase &year, const ReceiptDeletion &receipt, const ledger::Booker &booker,
                              const ledger::StepHook &hook = {});

// The batch tool's rebuild of a receipt's print row: it replaces any print row of that number.
void rebuildPrintRow(YearDatabase &year, const ReceiptPrintRow &row);

} // namespace qalvor::fees
