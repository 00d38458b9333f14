#pragma once

#include "core/amountgroups.h"
#include "fees/feesaccount.h"

#include <QDate>
#include <QSet>
#include <QStringList>

#include <optional>

namespace qalvor {
class Database;
class YearDatabase;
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
std::optional<FoundStudent> studentBySerial(YearDatabase &year, const QString &typed);

struct PhoneHit {
    QString num;
    QString nom;
    QString ser;
    QString cla;
    QString state; // of the student's last account line; empty without one
};
// The students, deleted ones aside, whose phone is the whole typed text, in reading order.
QList<PhoneHit> studentsByPhone(YearDatabase &year, const QString &phone);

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
PeriodReceipts receiptsOfPeriod(YearDatabase &year, const QDate &from, const QDate &to);

// A receipt as the income statement lists it.
struct PeriodReceipt {
    qint64 key = 0;
    QString rec;
    QString mon;
    QString mois;
    QString dat;
};
// The keys and amounts of the receipts dated from `from` to `to`, both included, in aut order.
QList<KeyedAmount> receiptAmountsInAutOrder(const Database &db, const QDate &from, const QDate &to);
// The receipts of those keys, in any order; keys no longer stored are left out.
QList<PeriodReceipt> receiptsByKey(const Database &db, const QList<qint64> &keys);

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

// The rows a booking writes: receipts, account lines and receipt print rows.

// A receipt as booked; aut is its cash line's.
struct ReceiptRow {
    qint64 aut = 0;
    QString rec;
    QString ser;
    QString cla;
    QString num;
    QString nom;
    QString mon;
    QString mois;
    QString dat;
    QString cas;
};

// A month line of a student's account. Empty texts are stored empty.
struct StudentAccountRow {
    QString ser;
    QString cla;
    QString num;
    QString nom;
    QString fra;
    QString man;
    QString cas;
    QString rec;
    QString moi;
    QString mon;
    QString pay;
    QString res;
    QString mois;
    QString dat;
};

// A row the receipt print reads.
struct ReceiptPrintRow {
    QString rec;
    QString ser;
    QString cla;
    QString num;
    QString nom;
    QString mon;
    QString mois;
    QString dat;
    QString cas;
    QString ann;
    QString eco;
    QString res;
    QString tel;
    QString obs;
};

void addReceipt(const Database &db, const ReceiptRow &row);
void addStudentAccountRow(const Database &db, const StudentAccountRow &row);
void addReceiptPrintRow(const Database &db, const ReceiptPrintRow &row);
// The receipt keeps one print row: any row with its number goes first.
void replaceReceiptPrintRow(const Database &db, const ReceiptPrintRow &row);

bool receiptTaken(const Database &db, const QString &rec);
// The receipt number booked with that cash line; empty when none was.
QString receiptOfOperation(const Database &db, qint64 aut);
// Removes the receipt of that cash line with its account lines and print rows.
void removeReceiptRows(const Database &db, qint64 aut);


// What the class revenue reads of the payments. Amounts stay the stored texts; the caller sums them exactly.
// Payments of one class and month that share one amount, and how many there are.
struct PaymentLine {
    QString cla;
    qint64 mois = 0;
    QString pay;
    qint64 count = 0;
};

// The month payments (registration lines left out) of the given classes (every class when none is
// given) and of the given month numbers (every month when none is given), gathered by amount: a
// school's payments of a month mostly repeat a few fees.
QList<PaymentLine> monthPayments(const Database &db, const QStringList &classes, const QList<int> &months);

// The amounts of the registration lines dated from `from` to `to`, both days included, of a class and a
// month number when given.
QList<QString> registrationAmounts(const Database &db, const QDate &from, const QDate &to,
                                   const QString &cla = QString(), std::optional<int> month = std::nullopt);

// A registration payment with its date, as stored.
struct DatedAmount {
    QString dat;
    QString pay;
};
// Every class's registration payments dated from `from` to `to`, both days included, read in one pass:
// for counting several periods at once.
QList<DatedAmount> registrationsBetween(const Database &db, const QDate &from, const QDate &to);

// The numbers of the students of a class with a line of that month.
QSet<QString> numbersWithMonth(const Database &db, const QString &cla, const QString &month);

} // namespace qalvor::fees
