#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace qalvor {
class Database;
}

// The receipts of a range of days, split by the state written on each, and the receipt list file.
namespace qalvor::fees {

struct ListedReceipt {
    qint64 aut = 0;
    QString rec;
    QString mon;
    QString ser;
    QString dat; // ISO date
};

struct PeriodReceipts {
    QList<ListedReceipt> complete;
    QList<ListedReceipt> exempt;
    QList<ListedReceipt> withdrawn;
    // Every receipt of the range counts, whatever its state.
    QString total = QStringLiteral("0");
};

// Receipts dated from `from` to `to`, both included; each list in receipt-number order ("9" before "10").
PeriodReceipts receiptsOfPeriod(const Database &db, const QDate &from, const QDate &to);

// The file's bytes: the header line, then one line per receipt, each ending with CR LF.
QByteArray receiptListBytes(const QList<ListedReceipt> &receipts);

// Writes Recus/Recus.txt of the data folder (the folder made when missing), replacing the old file
// only once the new one is complete. Gives the file's path, or an empty text when it could not be
// written.
QString writeReceiptList(const QString &dataFolder, const QList<ListedReceipt> &receipts);

} // namespace qalvor::fees
