#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace qalvor {
class YearDatabase;
}

namespace qalvor::fees {
struct StoredReceipt;
}

// Checking paid receipts against their paper copies, and listing the checks beside the receipts paid.
// Every write is one transaction and throws DatabaseError when it cannot be stored.
namespace qalvor::accounting {

// The first saved receipt whose number is the text `rec` exactly.
std::optional<fees::StoredReceipt> lookUpReceipt(YearDatabase &year, const QString &rec);

struct VerdictOutcome {
    qint64 aut = 0;
    bool added = false; // a new check; otherwise the receipt's check was changed
};
// Records the verdict on the receipt shown: its recorded total and payment date with the verdict.
VerdictOutcome recordVerdict(YearDatabase &year, const QString &rec, const QString &mon, const QString &dat,
                             const QString &verdict);

struct QuickEntry {
    QString number;            // the receipt box's text once normalised ("0012" gives "12")
    QString refusal;           // empty when stored
    qint64 aut = 0;            // the stored check
    QString amount;            // the amount as stored
    QString next;              // the next receipt number, once stored
};
// Stores the amount read on a paper receipt as the check of the typed number. The number is a fee
// receipt's number (whole digits within its range, above 0), the amount an amount above 0 by the
// money rule; both are stored as typed, in Latin digits.
QuickEntry quickEntry(YearDatabase &year, const QString &typed, const QString &amount, const QDate &today);

enum class Correction { Ignored, Refused, Stored };
struct CorrectionOutcome {
    Correction kind = Correction::Ignored;
    QString refusal; // the message of a refused answer
};
// Corrects the receipt number or the amount of a listed check; `aut` is absent for a row with no key.
// An empty answer or one whose leading number is 0 or less is ignored; any other answer that is not a
// receipt number, or an amount by the money rule, is refused, and so is a number another check holds.
// An answer is stored as typed, trimmed and in Latin digits.
CorrectionOutcome correctCheckNumber(YearDatabase &year, std::optional<qint64> aut, const QString &answer,
                                     const QDate &today);
CorrectionOutcome correctCheckAmount(YearDatabase &year, std::optional<qint64> aut, const QString &answer,
                                     const QDate &today);

struct ListedCheck {
    QString aut;
    QString rec;
    QString act;
};
struct ReceiptLists {
    QList<std::pair<QString, QString>> paid; // number and amount
    QList<ListedCheck> verified;
};
// The receipts paid and the checks of the period, each list in the grids' ascending order of number.
ReceiptLists receiptLists(YearDatabase &year, const QDate &from, const QDate &to);

// Compares the verified list (number, value) with the paid list (number, amount), both without their
// headers, in the direction of the longer list (the verified one when both are as long): receipt
// number and finding of each difference, or one row "سليم" when none is found.
QList<std::pair<QString, QString>> rapprec(const QList<std::pair<QString, QString>> &verified,
                                           const QList<std::pair<QString, QString>> &paid);

} // namespace qalvor::accounting
