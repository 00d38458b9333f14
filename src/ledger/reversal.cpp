/*
 * Takes a booked cash line back by deleting it, adding a journal entry with the accounts of its
 * own entry swapped, and moving the cash balance the opposite way. A rule per source says which
 * checks run ahead of the user's questions and which after. refusalBeforeQuestions runs the first
 * group alone; reverse then runs both groups inside its transaction, because the data may have
 * changed while the user was answering. Both go through takenBack, so the amount and the cash
 * movement are worked out in one place.
 */
#include "ledger/reversal.h"

#include "core/database.h"
#include "core/yeardatabase.h"
#include "ledger/amounts.h"
#include "ledger/journalentry.h"
#include "ledger/journalstorage.h"
#include "ledger/ledgertexts.h"

namespace qalvor::ledger {
namespace {

using namespace texts;

enum class Check { Opening, Cash, Date };

// The order within a list counts: the first check that refuses gives the message.
struct SourceRule {
    QList<Check> beforeQuestions;
    QList<Check> afterQuestions;
    QString noCash; // refusal of the cash check
};

// A source without the cash check still cannot take the balance below 0, since the check reverse
// adds to its transaction refuses the commit.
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
    // Reached only by a value outside the enumeration. The switch has no default, so the compiler
    // can warn when a new source lacks a case.
    return {};
}

// The stored line, the entry that booked it and what its page rows say.
struct Taken {
    CashLine line;
    JournalEntry entry;
    bool locked = false;
    QString receipt;
    Money amount; // the amount reversed
    Money move;   // the cash balance's change
};

// The line's own entry decides what is taken back: its amount and, swapped, its accounts. A line that
// moved no cash keeps its amount in the entry only, and its reversal leaves the cash balance.
std::optional<Taken> takenBack(const Database &db, const CashLine &line, const PageRows &rows)
{
    // With no entry, or one whose sides differ, there is nothing sound to swap, and both callers
    // answer with the write-failure message.
    auto entry = entryOfLine(db, line.aut);
    if (!entry || !entry->balances())
        return std::nullopt;
    Taken t;
    t.line = line;
    t.entry = *entry;
    // The page callbacks are optional, and calling an empty std::function throws, so each is
    // tested first. The receipt has to be read at this point: reversalText quotes it after the
    // page rows are removed.
    t.locked = rows.locked && rows.locked(db, line.aut);
    t.receipt = rows.receipt ? rows.receipt(db, line.aut) : QString();
    t.amount = entry->debit();
    const Money moved = storedAmount(line.mon);
    // The sign is that of the reversal, not of the line: taking back a cash-in of 100 gives -100,
    // taking back a payment of 100 gives 100.
    t.move = line.cas == kCashIn ? -moved : moved;
    return t;
}

// An empty text means that the check passes.
QString refusalOf(Check check, const Taken &t, const SourceRule &rule, const Counters &counters, const QDate &today)
{
    switch (check) {
    case Check::Opening:
        // Either mark is enough: the one on the line itself or the one its page row carries.
        if (t.line.act == QLatin1String("1") || t.locked)
            return kCannotDeleteLine;
        break;
    case Check::Cash:
        // Only a reversal that takes cash out can fail here. With 80 in the box, a move of -100 is
        // refused, while -80 passes and leaves 0.
        if (t.move.isNegative() && -t.move > storedAmount(counters.cca))
            return rule.noCash;
        break;
    case Check::Date: {
        // Both limits are inclusive, and a limit that does not parse as an ISO date refuses just
        // as a day outside the year does.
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

QString reversalText(const ReversalRequest &request, const Taken &t)
{
    // A line that moved no cash stores 0, which would say nothing in the text, so the entry's
    // amount stands in for it.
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
        return kDeletesReceipt + t.receipt + kPaidByStudentSerial + request.shownText;
    }
    return QString();
}

// Leaves the focus, line number and balance at their defaults; only a completed reversal fills in
// the last two.
Outcome outcomeOf(Outcome::Status status, const QString &message = QString(), bool rightToLeft = false)
{
    Outcome outcome;
    outcome.status = status;
    outcome.message = message;
    outcome.rightToLeft = rightToLeft;
    return outcome;
}

} // namespace

// The amount is quoted for the other sources only; the receipt questions ignore it.
QStringList reversalQuestions(ReversalSource source, const QString &amount)
{
    switch (source) {
    case ReversalSource::ReceiptComplete:
    case ReversalSource::ReceiptOther:
        // Every receipt gives its whole money back: each list warns of it alike.
        return {kConfirmDelete, kReceiptWarning};
    default:
        return {kConfirmAmountDelete + amount};
    }
}

// Opens no transaction, so a pass is only provisional. A database error raised while reading goes
// to the caller, unlike in reverse.
QString refusalBeforeQuestions(YearDatabase &year, const ReversalRequest &request, const QDate &today)
{
    const Database &db = year.withCards();
    const auto line = cashLineByAut(db, request.aut);
    // The user is let through to the questions, and reverse then reports NotFound.
    if (!line)
        return QString();
    const auto t = takenBack(db, *line, request.rows);
    if (!t)
        return kWriteFailed;
    const SourceRule rule = ruleOf(request.source);
    const Counters counters = readCounters(db);
    for (const Check check : rule.beforeQuestions) {
        const QString refusal = refusalOf(check, *t, rule, counters, today);
        if (!refusal.isEmpty())
            return refusal;
    }
    return QString();
}

Outcome reverse(const Database &db, const ReversalRequest &request, const Booker &booker, const StepHook &hook)
{
    try {
        // Opened before the line is read, so that the checks and the writes belong to the same
        // transaction. Every return or exception ahead of the commit leaves without committing.
        Transaction transaction(db);
        const auto line = cashLineByAut(db, request.aut);
        if (!line || (request.rows.stored && !request.rows.stored(db, request.aut)))
            return outcomeOf(Outcome::Status::NotFound);
        const auto taken = takenBack(db, *line, request.rows);
        if (!taken) {
            qWarning("cash reversal refused: no balanced journal entry books line %lld", static_cast<long long>(line->aut));
            return outcomeOf(Outcome::Status::Failed, kWriteFailed);
        }
        const Taken &t = *taken;
        const SourceRule rule = ruleOf(request.source);
        const Counters counters = readCounters(db);
        for (const auto &checks : {rule.beforeQuestions, rule.afterQuestions}) {
            for (const Check check : checks) {
                // Uses the booker's date, the same one the entry is dated with. Of the refusals,
                // only the date texts are flagged right to left.
                const QString refusal = refusalOf(check, t, rule, counters, booker.now.date());
                if (!refusal.isEmpty())
                    return outcomeOf(Outcome::Status::Refused, refusal, check == Check::Date);
            }
        }

        // The row is deleted by its aun, while its page rows are found by aut. Its values live on
        // in t, from which the text, the entry and the balance are built.
        removeCashLine(db, line->aun);
        if (hook)
            hook(Step::CashLine);
        if (request.rows.remove)
            request.rows.remove(db, line->aut);
        // Called even when there is no remove callback, so a test can fail at this step for any
        // source.
        if (hook)
            hook(Step::PageRows);

        const QString text = reversalText(request, t);
        const QString date = booker.now.date().toString(Qt::ISODate);
        const QString time = booker.now.time().toString(QStringLiteral("HH:mm:ss"));
        // The counter holds the number for the next entry: if it reads 41, this entry becomes 41
        // and 42 is written back.
        const long long ord = counters.ord;
        addEntry(db, {ord, 0, text, date, time, booker.user, t.entry.swappedLines()}, [&hook](qsizetype i) {
            if (hook && i == 0)
                hook(Step::FirstJournalLine);
        });
        if (hook)
            hook(Step::Journal);
        // From a balance of 500, a move of -120 gives 380; a line that moved no cash leaves 500.
        // The rec counter is written back as it was read.
        const QString cca = (storedAmount(counters.cca) + t.move).toText();
        writeCounters(db, cca, ord + 1, counters.rec);
        if (hook)
            hook(Step::Counters);

        // The values are captured by copy, so the check sets what is stored at commit against the
        // balance read before any write.
        transaction.addCheck([ord, before = counters.cca, move = t.move](const Database &d) {
            return bookingRefusal(d, ord, before, move);
        });
        transaction.commit();
        Outcome outcome = outcomeOf(Outcome::Status::Done);
        outcome.aut = request.aut;
        outcome.balance = cca;
        return outcome;
    } catch (const std::exception &error) {
        // Exceptions from the page callbacks and the test hook end here too. Unwinding has already
        // destroyed the transaction by the time this handler runs.
        qWarning("cash reversal rolled back: %s", error.what());
        return outcomeOf(Outcome::Status::Failed, failureMessage(error));
    }
}

// withCards is evaluated before reverse enters its try block, so an error it throws reaches the
// caller instead of becoming a Failed outcome.
Outcome reverseOperation(YearDatabase &year, const ReversalRequest &request, const Booker &booker)
{
    return reverse(year.withCards(), request, booker);
}

} // namespace qalvor::ledger
