#pragma once

#include "fees/accountstorage.h"

#include <QByteArray>

// The receipt list file of the receipts listed for a range of days.
namespace qalvor::fees {

// The file's bytes: the header line, then one line per receipt, each ending with CR LF.
QByteArray receiptListBytes(const QList<ListedReceipt> &receipts);

// Writes Recus/Recus.txt of the data folder (the folder made when missing), replacing the old file
// only once the new one is complete. Gives the file's path, or an empty text when it could not be
// written.
QString writeReceiptList(const QString &dataFolder, const QList<ListedReceipt> &receipts);

} // namespace qalvor::fees
