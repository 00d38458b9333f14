#pragma once

#include "fees/feesaccount.h"

#include <QDate>
#include <QStringList>

#include <optional>

namespace qalvor {
class Database;
}

// What the fee tab reads of the students, their account lines and their receipts. A stored serial
// matches a typed one when both read as the same number ("123" finds "0000123"; an empty serial reads
// as 0) or when the texts are equal. Every lookup is an indexed query.
namespace qalvor::fees {

// The serial as the number it reads as, when it reads as a whole number at all.
std::optional<qint64> serialValue(const QString &serial);
bool serialMatches(const QString &stored, const QString &typed);

struct FoundStudent {
    QString ser;
    QString cla;
    QString num;
    QString nom;
    QString tel;
};
// The first student in reading order, neither deleted nor in a disabled class, whose serial matches.
std::optional<FoundStudent> studentBySerial(const Database &db, const QString &typed);

struct PhoneHit {
    QString num;
    QString nom;
    QString ser;
    QString cla;
    QString state; // of the student's last account line; empty without one
};
// The students, deleted ones aside, whose phone is the whole typed text, in reading order.
QList<PhoneHit> studentsByPhone(const Database &db, const QString &phone);

struct Account {
    QList<AccountLine> lines; // the student's lines in the order they were written
    // The fees of the last line written for the class, whichever student it belongs to.
    std::optional<std::pair<QString, QString>> classFees;
};
Account accountOf(const Database &db, const QString &typedSerial, const QString &cla);

// The lines of one receipt of the student, in the order they were written.
QList<AccountLine> receiptLinesOf(const Database &db, const QString &typedSerial, const QString &rec);

// The student's receipt numbers in the order they were saved; the largest by value is the one shown.
struct StudentReceipts {
    QStringList numbers;
    QString largest; // empty when there is none
};
StudentReceipts receiptsOf(const Database &db, const QString &typedSerial);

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

// The serial and month of each first payment (a due above 0) the receipt holds.
QList<std::pair<QString, QString>> firstPaymentsOf(const Database &db, const QString &rec);

// One fee line of a class as the payment sheet reads it.
struct ClassLine {
    QString num;
    QString cas;
    QString moi;
    QString pay;
};
// The class's fee lines in the order they were written.
QList<ClassLine> classLines(const Database &db, const QString &cla);
// The monthly fee of the class's last line written; nothing when the class has no line.
std::optional<QString> lastMonthlyFee(const Database &db, const QString &cla);

// A saved receipt as the receipt checks show it.
struct StoredReceipt {
    QString ser;
    QString nom;
    QString cla;
    QString num;
    QString mon;
    QString mois;
    QString dat;
};
// The first receipt in reading order whose number is the text `rec` exactly.
std::optional<StoredReceipt> receiptByNumber(const Database &db, const QString &rec);
// Number and amount of the receipts dated from `from` to `to`, both included, in reading order.
QList<std::pair<QString, QString>> paidReceipts(const Database &db, const QDate &from, const QDate &to);

// The remark of the student's last print row; empty when he has none.
QString lastRemark(const Database &db, const QString &typedSerial);

} // namespace qalvor::fees
