/*
 * Books a money operation as one unit: cash line, journal entry, counters and the page's own rows.
 * post checks the form's fields and finds the operation, then postUnder resolves the code, runs
 * the page and stored checks, and writes everything in one transaction. Before the commit,
 * bookingRefusal reads the result back and compares it with what the operation should have done.
 * Refusals return before the first write, and exceptions inside the booking become a Failed
 * outcome. The optional hook is called after each step, so a caller can observe or interrupt the
 * sequence.
 */
#include "ledger/posting.h"

#include "core/database.h"
#include "core/typedamount.h"
#include "ledger/amounts.h"
#include "ledger/codestorage.h"
#include "ledger/operationcodes.h"
#include "ledger/journalstorage.h"
#include "ledger/ledgertexts.h"

namespace qalvor::ledger {
namespace {

using namespace texts;

// False only in a build that plants a fault for the crash test to catch (the journal booked apart).
#ifdef QALVOR_PLANTED_JOURNAL_APART
constexpr bool kJournalWithTheLine = false;
#else
constexpr bool kJournalWithTheLine = true;
#endif

Outcome refused(const QString &message, Field focus = Field::None, bool rightToLeft = false)
{
    Outcome outcome;
    outcome.status = Outcome::Status::Refused;
    outcome.message = message;
    outcome.focus = focus;
    outcome.rightToLeft = rightToLeft;
    return outcome;
}

// True when the field fails the rule. A field the page never supplied reads as an empty text, so
// it fails Empty, NotAmount and NotPositive alike.
bool breaks(const FieldCheck &check, const QMap<Field, QString> &fields)
{
    const QString text = fields.value(check.field);
    switch (check.rule) {
    case Rule::Empty:
        return text.isEmpty();
    case Rule::NotAmount:
        return !typedAmount(text).has_value();
    case Rule::NotPositive: {
        const auto amount = typedAmount(text);
        return !amount || amount->isZero();
    }
    case Rule::Beyond:
        return typedAmountFault(text) == AmountFault::Beyond;
    case Rule::NoLines:
        // A missing or unreadable count converts to 0 and so fails as well.
        return text.toLongLong() <= 0;
    case Rule::SalaryStatement:
        // Takes 18 characters because the salary words are 17 long: a blank in 18th place is
        // trimmed away and the text matches, while a letter there makes it a different word and
        // passes.
        return text.trimmed().left(18).trimmed() == kSalaryStatement;
    case Rule::MonthMissing:
        return !fields.value(Field::MonthShown).isEmpty() && text.isEmpty();
    }
    return false;
}

QString describe(const QList<Piece> &pieces, const QMap<Field, QString> &fields)
{
    QString text;
    for (const Piece &piece : pieces)
        text += piece.field == Field::None ? piece.text : fields.value(piece.field);
    return text;
}

// Checks against the counters read within the booking's transaction. The whole balance may be
// spent: with 500 in the cash box, 500 passes and 501 is refused.
std::optional<Outcome> storedRefusal(StoredCheck check, Money amount, const Counters &counters, const QDate &date,
                                     const QDate &today)
{
    switch (check) {
    case StoredCheck::Cash:
        if (amount > storedAmount(counters.cca))
            return refused(kNoCash);
        break;
    case StoredCheck::Date: {
        const QString refusal = dateRefusal(date, today, counters);
        if (!refusal.isEmpty())
            return refused(refusal, Field::None, true);
        break;
    }
    }
    return std::nullopt;
}

// The signed change to the cash balance; the balance update and the check before the commit both
// use it, so they can't disagree on direction.
Money moveOf(CashEffect effect, Money amount)
{
    switch (effect) {
    case CashEffect::In:
        return amount;
    case CashEffect::Out:
        return -amount;
    case CashEffect::None:
        return Money();
    }
    return Money();
}

} // namespace

// Both ends of the year are accepted, and so is today. The year is tested first, so a future date
// beyond the year's end gets the year message rather than the one about today.
QString dateRefusal(const QDate &date, const QDate &today, const Counters &counters)
{
    const QDate first = QDate::fromString(counters.dat, Qt::ISODate);
    const QDate last = QDate::fromString(counters.dtf, Qt::ISODate);
    // A year without its dates accepts no date.
    if (!first.isValid() || date < first)
        return kDateBeforeYear + counters.ann;
    if (!last.isValid() || date > last)
        return kDateAfterYear + counters.ann;
    if (date > today)
        return kDateAfterToday;
    return QString();
}

// Reads the entry and the balance back from the database instead of relying on the values just
// computed. With 1000 before and an expected move of -300, the balance must now be exactly 700; a
// negative balance is refused even when the move is right.
std::optional<QString> bookingRefusal(const Database &db, long long ord, const QString &ccaBefore, Money expectedMove)
{
    if (!entryOf(db, ord).balances()) {
        qWarning("cash booking refused: the journal does not balance for operation %lld", ord);
        return kWriteFailed;
    }
    const Money after = storedAmount(readCounters(db).cca);
    if (after - storedAmount(ccaBefore) != expectedMove || after.isNegative()) {
        qWarning("cash booking refused: the cash balance did not move by the operation's amount");
        return kWriteFailed;
    }
    return std::nullopt;
}

QString failureMessage(const std::exception &error)
{
    // Other exceptions, such as an amount out of range, have no database error to translate and
    // get the general write failure text.
    const auto *databaseError = dynamic_cast<const DatabaseError *>(&error);
    return databaseError ? userMessage(*databaseError, kWriteFailed) : kWriteFailed;
}

// Works on a trimmed copy for the checks but passes the original request on, which is why
// postUnder trims the same three fields again. No database access happens until the form has
// passed.
Outcome post(const Database &db, const PostingRequest &request, const Booker &booker, const StepHook &hook)
{
    Fields fields = request.fields;
    for (const Field typed : {Field::Amount, Field::Statement, Field::Serial})
        fields[typed] = fields.value(typed).trimmed();
    for (const FieldCheck &check : fieldChecks(request.form)) {
        if (breaks(check, fields))
            return refused(check.message + (check.messageSuffix == Field::None ? QString() : fields.value(check.messageSuffix)),
                           check.focus, check.rightToLeft);
    }
    const auto operation = operationOf(request.form, fields.value(Field::BankType), fields.value(Field::Payer),
                                       fields.value(Field::StaffOperation));
    // Only the bank and staff forms can fail to name an operation, so two messages cover every
    // case.
    if (!operation)
        return refused(request.form == Form::Bank ? kChooseOperationType : kChooseStaffOperation);
    return postUnder(db, operationRule(*operation), request, booker, hook);
}

// Books under a rule the caller already holds, without the form's field checks. It therefore reads
// the amount itself and refuses an unreadable one, but lets zero through.
Outcome postUnder(const Database &db, const OperationRule &rule, const PostingRequest &request, const Booker &booker,
                  const StepHook &hook)
{
    Fields fields = request.fields;
    for (const Field typed : {Field::Amount, Field::Statement, Field::Serial})
        fields[typed] = fields.value(typed).trimmed();
    const auto typed = typedAmount(fields.value(Field::Amount));
    if (!typed)
        return refused(kEnterAmount, Field::Amount);
    const Money amount = *typed;
    // Stored, described and journaled in one form, so that a posting and its reversal read the same.
    fields[Field::Amount] = amount.toText();
    const Operation operation = rule.operation;
    // Reduces the receipt to its leading digits, so "125/A" is booked as "125" and a text without
    // a leading digit as "0". The counter update below relies on this being a plain number.
    if (operation == Operation::StudentPayment)
        fields[Field::Receipt] = QString::number(leadingNumber(fields.value(Field::Receipt)));

    // The row id and the statement are placeholders here: the statement is filled once the code is
    // found, the id once the cash line is stored.
    Booked booked{operation, fields, 0, fields.value(Field::Amount), request.date.toString(Qt::ISODate),
                  booker.now.time().toString(QStringLiteral("HH:mm:ss")), booker.user, QString()};
    try {
        Transaction transaction(db);
        // The typed text, resolved now among the codes of the operation's own category: a stale
        // choice or a code of another category is never booked.
        const auto match = findCode(db, rule.category, fields.value(Field::Code));
        // A bank code also has its own operation type, so a withdrawal code can't be booked on a
        // deposit even though both belong to the bank category.
        if (!match || (rule.category == kBank && match->row.der != fields.value(Field::BankType)))
            return refused(kChooseCode);
        const QString cod = QString::number(match->row.cod);
        booked.statement = match->row.dec;
        const QString com = match->row.cas;
        // Runs inside the transaction and before the stored checks, with the trimmed fields and
        // the amount in its final form. A refusal leaves before this function has written
        // anything.
        if (request.pages.check) {
            if (const auto refusal = request.pages.check(db, operation, fields, amount))
                return refused(refusal->message, refusal->focus, refusal->rightToLeft);
        }
        // One snapshot serves the cash check, the entry number, the new balance and the next
        // receipt number, so all of them start from the same state.
        const Counters counters = readCounters(db);
        for (const StoredCheck check : rule.storedChecks) {
            if (auto refusal = storedRefusal(check, amount, counters, request.date, booker.now.date()))
                return *refusal;
        }

        const QString description = describe(rule.description, fields);
        CashLine line;
        line.cod = cod;
        line.dec = booked.statement;
        line.mem = description;
        // Capital and salary settlements still get a cash line, but with "0", since no cash moves;
        // their real amount is in the description and the journal.
        line.mon = rule.effect == CashEffect::None ? QStringLiteral("0") : booked.amount;
        line.cas = rule.effect == CashEffect::In ? kCashIn : kCashOut;
        line.dat = booked.date;
        line.heu = booked.time;
        line.ger = booked.user;
        line.com = com;
        // Comes first among the writes because the journal entry and the page's rows refer to the
        // id it returns.
        booked.aut = addCashLine(db, line);
        if (hook)
            hook(Step::CashLine);

        // The stored counter is the number to use now; ord + 1 is written back below for the next
        // operation.
        const long long ord = counters.ord;
        JournalEntry entry{ord, booked.aut, description, booked.date, booked.time, booked.user, {}};
        for (const EntryLine &entryLine : rule.lines)
            entry.lines.append({entryLine.side, entryLine.account, amount});
        const auto bookJournal = [&] {
            addEntry(db, entry, [&hook](qsizetype i) {
                if (hook && i == 0)
                    hook(Step::FirstJournalLine);
            });
            if (hook)
                hook(Step::Journal);
        };
        if (kJournalWithTheLine)
            bookJournal();

        const Money move = moveOf(rule.effect, amount);
        const QString cca = (storedAmount(counters.cca) + move).toText();
        long long rec = counters.rec;
        // Moves past the receipt used but never backwards: with the counter at 40, receipt 45
        // makes it 46, while receipt 38 leaves it at 40.
        if (operation == Operation::StudentPayment)
            rec = std::max(rec, fields.value(Field::Receipt).toLongLong() + 1);
        writeCounters(db, cca, ord + 1, rec);
        if (hook)
            hook(Step::Counters);

        // Last of the writes, so the page receives the row id and statement already filled in; an
        // exception here undoes the cash line, journal and counters too.
        if (request.pages.write)
            request.pages.write(db, booked);
        if (hook)
            hook(Step::PageRows);

        // Takes copies of the number, the old balance and the move. It is registered after all the
        // writes so that it judges the finished booking.
        if (kJournalWithTheLine)
            transaction.addCheck([ord, before = counters.cca, move](const Database &d) { return bookingRefusal(d, ord, before, move); });
        transaction.commit();
        // Reached only in the planted build: the journal gets a second transaction after the cash
        // line is committed, so a stop in between leaves a line without its entry.
        if (!kJournalWithTheLine) {
            Transaction apart(db);
            bookJournal();
            apart.commit();
        }

        Outcome outcome;
        outcome.status = Outcome::Status::Done;
        outcome.aut = booked.aut;
        // The balance text just written to the counters, so the page can show it without reading
        // again.
        outcome.balance = cca;
        outcome.receipt = fields.value(Field::Receipt);
        return outcome;
    } catch (const std::exception &error) {
        // A refused write, a failed check before the commit or an amount beyond range: all rolled back.
        qWarning("cash posting rolled back: %s", error.what());
        Outcome outcome;
        outcome.status = Outcome::Status::Failed;
        outcome.message = failureMessage(error);
        return outcome;
    }
}

} // namespace qalvor::ledger
