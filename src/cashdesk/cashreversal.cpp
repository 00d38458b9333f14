/*
 * Takes back a booked cash operation. takenBack() works out the amount, the accounts and the cash
 * change from the stored line and its page rows; reverse() then deletes those rows and writes a
 * new journal pair under a new operation number, leaving the first pair in place. The checks are
 * split by source: refusalBeforeQuestions() runs those that can refuse before the office is asked
 * to confirm, and reverse() runs both groups again inside its transaction, since the data may have
 * changed meanwhile. The commit passes through the same bookingRefusal() as a posting.
 */
#include "cashdesk/cashreversal.h"

#include "cashdesk/cashamount.h"
#include "cashdesk/cashtexts.h"
#include "core/database.h"

namespace qalvor::cashdesk {
namespace {

using namespace texts;

enum class Check { Opening, Cash, Date };

// The two lists differ only in when a refusal can first be shown; reverse() applies both, in this
// order.
struct SourceRule {
    QList<Check> beforeQuestions;
    QList<Check> afterQuestions;
    QString noCash; // refusal of the cash check
};

// The cash check is listed for sources whose reversal can take money out of the box. Taking back a
// teacher payment, an expense or a bank deposit puts money in, so the date is enough there, apart
// from the opening check on the deposit.
SourceRule ruleOf(ReversalSource source)
{
    switch (source) {
    case ReversalSource::Movement:
        return {{Check::Opening}, {Check::Cash, Check::Date}, kNoCashForInLine};
    case ReversalSource::TeacherPayment:
    case ReversalSource::PartnerPaid:
    case ReversalSource::Expense:
        return {{}, {Check::Date}, kNoCash};
    case ReversalSource::PartnerPaidIn:
        return {{}, {Check::Cash, Check::Date}, kNoCashForPartnerIn};
    case ReversalSource::BankWithdrawal:
        return {{Check::Opening}, {Check::Cash, Check::Date}, kNoCashForWithdrawal};
    case ReversalSource::BankDeposit:
        return {{Check::Opening}, {Check::Date}, kNoCash};
    case ReversalSource::ReceiptComplete:
    case ReversalSource::ReceiptOther:
        // Every receipt deletion gives money back, so every one checks cash and date first.
        return {{Check::Cash, Check::Date}, {}, kNoCashForReceipt};
    }
    return {};
}

// What the stored line and its page rows say about the operation to take back.
struct Taken {
    CashLine line;
    OperationRows rows;
    // The accounts of the reversing entry, not those of the first booking.
    QString debit;
    QString credit;
    Money amount; // the amount reversed
    Money move;   // the cash balance's change
};

// Must run before anything is deleted, because the page rows it reads disappear with the
// operation. An expense of 200 gives a debit to cash, a credit to expenses and a move of +200; 300
// received from a partner gives a debit to partners, a credit to cash and a move of -300.
Taken takenBack(const Database &db, const CashLine &line)
{
    Taken t;
    t.line = line;
    t.rows = operationRows(db, line.aut);
    const bool in = line.cas == kCashIn;
    t.amount = storedAmount(line.mon);
    t.move = in ? -t.amount : t.amount;
    // The category on the line chooses the accounts. Only partners and the bank also look at the
    // direction, and a category not named here is treated as an expense.
    const QString &com = line.com;
    if (com == kStudents) {
        t.debit = kAccountStudents;
        t.credit = kAccountCash;
    } else if (com == kTeachers) {
        t.debit = kAccountCash;
        t.credit = kAccountTeachers;
    } else if (com == kPartners) {
        t.debit = in ? kAccountPartners : kAccountCash;
        t.credit = in ? kAccountCash : kAccountPartners;
    } else if (com == kStaff) {
        t.debit = kAccountCash;
        t.credit = kAccountStaff;
    } else if (com == kBank) {
        t.debit = in ? kAccountBank : kAccountCash;
        t.credit = in ? kAccountCash : kAccountBank;
    } else {
        t.debit = kAccountCash;
        t.credit = kAccountExpenses;
    }
    // Lines that moved no cash carry their amount on the page row only: the reversal takes that
    // amount and the operation's own accounts, and leaves the cash balance.
    if (t.rows.bank && t.rows.bank->first == kCapital) {
        t.debit = kAccountCapital;
        t.credit = kAccountBank;
        t.amount = storedAmount(t.rows.bank->second);
        t.move = Money();
    } else if (t.rows.staffCase == kStaffSettlement && t.rows.expense) {
        // Both rows are needed: the staff row tells that this was a settlement, and the amount is
        // taken from the expense row.
        t.debit = kAccountStaff;
        t.credit = kAccountExpenses;
        t.amount = storedAmount(t.rows.expense->second);
        t.move = Money();
    }
    return t;
}

// An empty text means that the check passes.
QString refusalOf(Check check, const Taken &t, const SourceRule &rule, const Counters &counters, const QDate &today)
{
    switch (check) {
    case Check::Opening:
        // The mark on either the cash line or the bank row is enough to keep the operation from
        // being deleted.
        if (t.line.act == QLatin1String("1") || t.rows.bankAct == QLatin1String("1"))
            return kCannotDeleteLine;
        break;
    case Check::Cash:
        // Only a move that lowers the balance is tested. With 400 in the box, giving back 400
        // passes and leaves 0, while 500 is refused.
        if (t.move.isNegative() && -t.move > storedAmount(counters.cca))
            return rule.noCash;
        break;
    case Check::Date: {
        // It is today that must lie within the year, not the date of the old line, because the
        // reversing journal lines are dated today.
        const QDate first = QDate::fromString(counters.dat, Qt::ISODate);
        const QDate last = QDate::fromString(counters.dtf, Qt::ISODate);
        if (!first.isValid() || today < first)
            return kTodayBeforeYear + counters.ann;
        if (!last.isValid() || today > last)
            return kTodayAfterYear + counters.ann;
        break;
    }
    }
    return QString();
}

// Builds the statement stored on both reversing journal lines, from the copy in Taken and the text
// shown on the page.
QString reversalText(const ReversalRequest &request, const Taken &t)
{
    // A line that moved no cash stores 0, which would make the statement wrong, so the amount
    // found on its page row is used instead.
    const QString amount = t.line.mon == QLatin1String("0") ? t.amount.toText() : t.line.mon;
    switch (request.source) {
    case ReversalSource::Movement:
        return kDeletesAmount + amount + kWasUnderStatement + t.line.mem + u'\'';
    case ReversalSource::TeacherPayment:
        return kReturnsAmount + amount + kFromTeacherSerial + request.shownText;
    case ReversalSource::PartnerPaid:
        return kRefundsAmount + amount + kFromPartner + request.shownText;
    case ReversalSource::PartnerPaidIn:
        return kReturnsAmount + amount + kToPartner + request.shownText;
    case ReversalSource::Expense:
        return kDeletesAmount + amount + kWasUsedFor + request.shownText;
    case ReversalSource::BankWithdrawal:
        return kDeletesAmount + amount + kWasWithdrawn;
    case ReversalSource::BankDeposit:
        return kDeletesAmount + amount + kWasDeposited;
    case ReversalSource::ReceiptComplete:
        return kDeletesAmount + t.amount.toText() + kPaidByStudentSerial + request.shownText;
    case ReversalSource::ReceiptOther:
        return kDeletesReceipt + t.rows.receipt.value_or(QString()) + kPaidByStudentSerial + request.shownText;
    }
    return QString();
}

Outcome outcomeOf(Outcome::Status status, const QString &message = QString(), bool rightToLeft = false)
{
    Outcome outcome;
    outcome.status = status;
    outcome.message = message;
    outcome.rightToLeft = rightToLeft;
    return outcome;
}

} // namespace

// The receipt sources ignore the amount; a complete receipt gets a warning as a second text after
// the confirmation.
QStringList reversalQuestions(ReversalSource source, const QString &amount)
{
    switch (source) {
    case ReversalSource::ReceiptComplete:
        return {kConfirmDelete, kReceiptWarning};
    case ReversalSource::ReceiptOther:
        return {kConfirmDelete};
    default:
        return {kConfirmAmountDelete + amount};
    }
}

// An early answer for the page, which changes nothing and reserves nothing. A line that no longer
// exists gives an empty text here, and reverse() then reports it as not found.
QString refusalBeforeQuestions(const Database &db, const ReversalRequest &request, const QDate &today)
{
    const auto line = cashLineByAut(db, request.aut);
    if (!line)
        return QString();
    const Taken t = takenBack(db, *line);
    const SourceRule rule = ruleOf(request.source);
    const Counters counters = readCounters(db);
    for (const Check check : rule.beforeQuestions) {
        const QString refusal = refusalOf(check, t, rule, counters, today);
        if (!refusal.isEmpty())
            return refusal;
    }
    return QString();
}

// Returning before the commit leaves the tables as they were, so the not-found and refused
// outcomes need no undoing.
Outcome reverse(const Database &db, const ReversalRequest &request, const Booker &booker, const StepHook &hook)
{
    try {
        Transaction transaction(db);
        const auto line = cashLineByAut(db, request.aut);
        if (!line)
            return outcomeOf(Outcome::Status::NotFound);
        const Taken t = takenBack(db, *line);
        const SourceRule rule = ruleOf(request.source);
        const Counters counters = readCounters(db);
        // The groups run in order and the first refusal wins; only the date texts are marked right
        // to left.
        for (const auto &checks : {rule.beforeQuestions, rule.afterQuestions}) {
            for (const Check check : checks) {
                const QString refusal = refusalOf(check, t, rule, counters, booker.now.date());
                if (!refusal.isEmpty())
                    return outcomeOf(Outcome::Status::Refused, refusal, check == Check::Date);
            }
        }

        // The line goes by its own key and the page rows by the shared aut; what is needed from
        // them later is already held in Taken.
        removeCashLine(db, line->aun);
        if (hook)
            hook(Step::CashLine);
        removeOperationRows(db, line->aut);
        if (hook)
            hook(Step::PageRows);

        const QString text = reversalText(request, t);
        const QString amount = t.amount.toText();
        const QString date = booker.now.date().toString(Qt::ISODate);
        const QString time = booker.now.time().toString(QStringLiteral("HH:mm:ss"));
        // The reversal takes the next operation number, so bookingRefusal() finds exactly its own
        // two lines under it.
        const long long ord = counters.ord;
        addJournalLine(db, {ord, kDebitSide, t.debit, amount, QStringLiteral("0"), text, date, time, booker.user});
        if (hook)
            hook(Step::FirstJournalLine);
        addJournalLine(db, {ord, kCreditSide, t.credit, QStringLiteral("0"), amount, text, date, time, booker.user});
        if (hook)
            hook(Step::Journal);
        const QString cca = (storedAmount(counters.cca) + t.move).toText();
        // The receipt counter is written back unchanged, so deleting a receipt does not lower it.
        writeCounters(db, cca, ord + 1, counters.rec);
        if (hook)
            hook(Step::Counters);

        // For a line that moved no cash the expected move is zero, so the check then demands an
        // unchanged balance.
        transaction.addCheck([ord, before = counters.cca, move = t.move](const Database &d) {
            return bookingRefusal(d, ord, before, move);
        });
        transaction.commit();
        Outcome outcome = outcomeOf(Outcome::Status::Done);
        outcome.aut = request.aut;
        outcome.balance = cca;
        return outcome;
    } catch (const std::exception &error) {
        qWarning("cash reversal rolled back: %s", error.what());
        return outcomeOf(Outcome::Status::Failed, failureMessage(error));
    }
}

} // namespace qalvor::cashdesk
