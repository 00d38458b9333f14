#pragma once

#include "fees/accountstorage.h"
#include "ledger/posting.h"
#include "ledger/reversal.h"

// What a student payment adds to its booking: the receipt, checked free, with the page's month lines
// and print rows.
namespace qalvor::fees {

ledger::PageWork studentPaymentWork(const QList<StudentAccountRow> &accountRows = {},
                                    const QList<ReceiptPrintRow> &printRows = {});
ledger::PageRows receiptRows();

} // namespace qalvor::fees
