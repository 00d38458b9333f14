#pragma once

#include "fees/accountstorage.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace qalvor {
class YearDatabase;
}

// What the payment corner and the batch tool read of a student's fees, from the working year.
namespace qalvor::fees {

// The student's account, his receipt numbers and the remark last written for him.
struct StudentFees {
    Account account;
    StudentReceipts receipts;
    QString remark;
};
StudentFees studentFeesOf(YearDatabase &year, const QString &typedSerial, const QString &cla);

// The lines of one of the student's receipts, and the fees last written for his class.
struct ReceiptLines {
    QList<AccountLine> lines;
    std::optional<std::pair<QString, QString>> classFees;
};
ReceiptLines receiptAndClassFees(YearDatabase &year, const QString &typedSerial, const QString &rec, const QString &cla);

} // namespace qalvor::fees
