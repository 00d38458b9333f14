#pragma once

#include "ledger/posting.h"

#include <QString>
#include <QStringList>

namespace qalvor {
class Database;
class YearDatabase;
}

// The one reversal service: every deletion of a booked operation removes its cash line and page rows,
// books the swapped journal pair dated today and moves the cash balance back, in one transaction.
namespace qalvor::ledger {

// The grid a deletion comes from: each has its own checks, questions and reversal text.
enum class ReversalSource {
    Movement,        // any line of the cash-box movement
    TeacherPayment,
    PartnerPaid,     // a sum the cash box paid to a partner
    PartnerPaidIn,   // a sum a partner paid in
    Expense,         // an expense or a salary settlement
    BankWithdrawal,
    BankDeposit,     // a deposit or a capital contribution
    ReceiptComplete,
    ReceiptOther,    // a receipt of an exempt or withdrawn student
};

// The page rows of booked operations, as the tabs that own their tables reach them.
struct PageRows {
    // A row of the year's opening, which is never deleted.
    std::function<bool(const Database &, qint64 aut)> locked;
    // The receipt number the operation booked; empty for other operations.
    std::function<QString(const Database &, qint64 aut)> receipt;
    std::function<void(const Database &, qint64 aut)> remove;
    // Whether the tab's own row of the operation is still there; a tab that gives it reverses nothing
    // once its row is gone (taken back already from another grid).
    std::function<bool(const Database &, qint64 aut)> stored = {};
};

struct ReversalRequest {
    ReversalSource source = ReversalSource::Movement;
    qint64 aut = 0;
    // The texts the grid shows, quoted in the reversal text: the line's description (movement), the
    // expense's statement, the teacher's serial, the partner's name or the payer's serial.
    QString shownText;
    PageRows rows;
};

// The questions to ask, in order, before a reversal goes on (amount being the grid's amount).
QStringList reversalQuestions(ReversalSource source, const QString &amount);

// The checks a source makes before its questions; an empty text when they pass or the line is gone.
QString refusalBeforeQuestions(YearDatabase &year, const ReversalRequest &request, const QDate &today);

// All checks again, then the reversal, in one transaction. NotFound when the line is no longer
// stored: nothing changes.
Outcome reverse(const Database &db, const ReversalRequest &request, const Booker &booker, const StepHook &hook = {});
// The same on the working year, for a line the movement tab lists.
Outcome reverseOperation(YearDatabase &year, const ReversalRequest &request, const Booker &booker);

} // namespace qalvor::ledger
