/*
 * Books one money operation and leaves nothing half done. post() first checks the typed fields
 * against the form's rules, then picks the operation's rule, and only then opens a transaction in
 * which the code, the counters and the stored checks are read. The writes follow in a fixed order:
 * cash line, two journal lines, counters, page rows. At commit, bookingRefusal() reads the journal
 * and the balance again and can still refuse. A refusal returns before the first write, and an
 * exception inside the transaction becomes a failed outcome.
 */
#include "cashdesk/cashposting.h"

#include "cashdesk/cashamount.h"
#include "cashdesk/cashtexts.h"
#include "cashdesk/codestorage.h"
#include "cashdesk/operationcodes.h"
#include "core/database.h"

namespace qalvor::cashdesk {
namespace {

using namespace texts;

Outcome refused(const QString &message, Field focus = Field::None, bool rightToLeft = false)
{
    Outcome outcome;
    outcome.status = Outcome::Status::Refused;
    outcome.message = message;
    outcome.focus = focus;
    outcome.rightToLeft = rightToLeft;
    return outcome;
}

// True means the rule is broken and the booking must be refused. A field missing from the map
// reads as empty text.
bool breaks(const FieldCheck &check, const QMap<Field, QString> &fields)
{
    const QString text = fields.value(check.field);
    switch (check.rule) {
    case Rule::Empty:
        return text.isEmpty();
    case Rule::NotAmount:
        return !typedAmount(text).has_value();
    // Text that is not an amount breaks this rule too, so the value is read only after it has
    // parsed.
    case Rule::NotPositive: {
        const auto amount = typedAmount(text);
        return !amount || amount->isZero();
    }
    case Rule::NoLines:
        // toLongLong() gives 0 for empty or non-numeric text, so both count as no lines.
        return text.toLongLong() <= 0;
    case Rule::SalaryStatement:
        // Only the first 18 characters after trimming are compared, so whatever follows them does
        // not change the answer.
        return text.trimmed().left(18).trimmed() == kSalaryStatement;
    case Rule::MonthMissing:
        // The month is required only while the page reports it as shown; otherwise an empty month
        // passes.
        return !fields.value(Field::MonthShown).isEmpty() && text.isEmpty();
    }
    return false;
}

// A piece without a field adds its own text, a piece with one adds what was typed there, in list
// order.
QString describe(const QList<Piece> &pieces, const QMap<Field, QString> &fields)
{
    QString text;
    for (const Piece &piece : pieces)
        text += piece.field == Field::None ? piece.text : fields.value(piece.field);
    return text;
}

// Recomputed from every bank row at each call, not kept as a counter. Capital 1000, a deposit of
// 500 and a withdrawal of 300 give 1200; a row with another mode changes nothing.
Money bankBalance(const Database &db)
{
    Money balance;
    for (const auto &[mode, amount] : bankMovements(db)) {
        if (mode == kWithdrawal)
            balance = balance - storedAmount(amount);
        else if (mode == kDeposit || mode == kCapital)
            balance = balance + storedAmount(amount);
    }
    return balance;
}

// Settlements minus payments of a staff member.
Money staffBalance(const Database &db, const QString &mtr)
{
    // A negative result means more was paid than settled: payments of 300 against a settlement of
    // 200 give -100, which leaves 100 to settle.
    Money balance;
    for (const auto &[kind, amount] : staffPayments(db, mtr)) {
        if (kind == kStaffSettlement)
            balance = balance + storedAmount(amount);
        else if (kind == kStaffPayment)
            balance = balance - storedAmount(amount);
    }
    return balance;
}

// Carries what the checks and the page rows need. The rule is held by reference, so it must
// outlive the booking; cod, dec and com stay empty until the code is resolved inside the
// transaction.
struct Booking {
    const OperationRule &rule;
    QMap<Field, QString> fields;
    Money amount;
    QString cod;
    QString dec;
    QString com;
};

// Runs one check of the operation's rule against stored data and gives nothing when it passes.
// post() calls it before its first write, so the sums read here do not yet include the operation
// being booked.
std::optional<Outcome> storedRefusal(const Database &db, StoredCheck check, const Booking &b, const Counters &counters,
                                     const QDate &date, const QDate &today)
{
    switch (check) {
    case StoredCheck::BankBalance: {
        const Money balance = bankBalance(db);
        // The whole balance may be withdrawn: with 500 in the bank, 500 passes and 501 is refused.
        if (b.amount > balance)
            return refused(kBankHoldsOnly + balance.toText(), Field::Amount);
        break;
    }
    case StoredCheck::Cash:
        if (b.amount > storedAmount(counters.cca))
            return refused(kNoCash);
        break;
    case StoredCheck::ReceiptFree:
        if (receiptTaken(db, b.fields.value(Field::Receipt)))
            return refused(kReceiptTaken);
        break;
    case StoredCheck::SettlementOwed:
        // A balance of exactly zero is refused as well, since nothing paid is then waiting for a
        // settlement.
        if (!staffBalance(db, b.fields.value(Field::StaffNumber)).isNegative())
            return refused(kPayBeforeSettling);
        break;
    case StoredCheck::SettlementNotAbove:
        // The negated balance is what was paid beyond the settlements: at -100 a settlement of 100
        // passes and 101 is refused.
        if (b.amount > -staffBalance(db, b.fields.value(Field::StaffNumber)))
            return refused(kSettlementTooLarge);
        break;
    case StoredCheck::MonthNotSettled:
        if (monthSettled(db, b.fields.value(Field::StaffNumber), b.fields.value(Field::Month)))
            return refused(kMonthSettled);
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

// Turns a template of the operation table into a row ready for addPageRow(), keeping the
// template's column order. The aut must already exist, so the cash line has to be written first.
PageRow rowFrom(const RowTemplate &row, const Booking &b, qint64 aut, const QString &amount, const QString &date,
                const QString &time, const QString &user)
{
    PageRow page;
    page.table = QLatin1String(row.table);
    for (const RowValue &value : row.values) {
        QVariant v;
        switch (value.source) {
        case Source::Field:
            // The template's text goes in front of the typed value; with an empty text the field
            // stands alone.
            v = value.text + b.fields.value(value.field);
            break;
        case Source::Aut:
            v = aut;
            break;
        case Source::Amount:
            v = amount;
            break;
        case Source::Date:
            v = date;
            break;
        case Source::Time:
            v = time;
            break;
        case Source::Operator:
            v = user;
            break;
        case Source::CodeStatement:
            v = b.dec;
            break;
        case Source::Text:
            v = value.text;
            break;
        }
        page.values.append({QLatin1String(value.column), v});
    }
    return page;
}

// Gives the signed change of the cash balance. Set turns a target into a change: with 200 in the
// box and a target of 500 the move is 300, so adding it to the old balance gives exactly 500.
Money moveOf(CashEffect effect, Money amount, const QString &ccaBefore)
{
    switch (effect) {
    case CashEffect::In:
        return amount;
    case CashEffect::Out:
        return -amount;
    case CashEffect::None:
        return Money();
    case CashEffect::Set:
        return amount - storedAmount(ccaBefore);
    }
    return Money();
}

} // namespace

// Both ends of the school year and today itself are accepted. The year is tested first, so a date
// past both the year's end and today gets the message about the year.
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

std::optional<QString> bookingRefusal(const Database &db, long long ord, const QString &ccaBefore, Money expectedMove)
{
    const QList<JournalLine> pair = journalOf(db, ord);
    // The lines come back in the order written, so the debit side must be stored first. That side
    // carries its amount in cre and the credit side in deb, with zero in the other column. An
    // operation number already used by another pair would give four lines and fail here.
    if (pair.size() != 2 || pair.at(0).dem != kDebitSide || pair.at(1).dem != kCreditSide
        || storedAmount(pair.at(0).cre) != storedAmount(pair.at(1).deb) || !storedAmount(pair.at(0).deb).isZero()
        || !storedAmount(pair.at(1).cre).isZero()) {
        qWarning("cash booking refused: the journal does not balance for operation %lld", ord);
        return kWriteFailed;
    }
    const Money after = storedAmount(readCounters(db).cca);
    // The balance is read back from the table instead of taken from the caller: 1000 before and an
    // expected move of -250 must now read 750.
    if (after - storedAmount(ccaBefore) != expectedMove || after.isNegative()) {
        qWarning("cash booking refused: the cash balance did not move by the operation's amount");
        return kWriteFailed;
    }
    return std::nullopt;
}

QString failureMessage(const std::exception &error)
{
    const auto *databaseError = dynamic_cast<const DatabaseError *>(&error);
    return databaseError ? userMessage(*databaseError, kWriteFailed) : kWriteFailed;
}

// The hook, when given, is called after each write; a standard exception thrown from it takes the
// same path as a failed write and rolls everything back.
Outcome post(const Database &db, const PostingRequest &request, const Booker &booker, const StepHook &hook)
{
    QMap<Field, QString> fields = request.fields;
    // Trimmed before the checks, so that the text that is checked is also the text that is stored.
    for (const Field typed : {Field::Amount, Field::Statement, Field::Serial})
        fields[typed] = fields.value(typed).trimmed();
    // The first broken check in the form's order decides the message and the field that gets the
    // focus.
    for (const FieldCheck &check : fieldChecks(request.form)) {
        if (breaks(check, fields))
            return refused(check.message + (check.messageSuffix == Field::None ? QString() : fields.value(check.messageSuffix)),
                           check.focus, check.rightToLeft);
    }
    const auto operation = operationOf(request.form, fields.value(Field::BankType), fields.value(Field::Payer),
                                       fields.value(Field::StaffOperation));
    if (!operation)
        return refused(request.form == Form::Bank ? kChooseOperationType : kChooseStaffOperation);
    const OperationRule &rule = operationRule(*operation);
    // Done before the receipt is looked up, described or stored, so that all of these and the
    // receipt counter work with the same number.
    if (*operation == Operation::StudentPayment)
        fields[Field::Receipt] = QString::number(leadingNumber(fields.value(Field::Receipt)));

    // The amount is read without a test here, so every form's field checks must already have
    // refused text that is not an amount.
    Booking b{rule, fields, *typedAmount(fields.value(Field::Amount)), QString(), QString(), QString()};
    const QString amount = fields.value(Field::Amount);
    const QString date = request.date.toString(Qt::ISODate);
    // The time comes from the booker's single moment while the date comes from the request, so all
    // rows of the operation share one stamp.
    const QString time = booker.now.time().toString(QStringLiteral("HH:mm:ss"));
    const bool opening = *operation == Operation::OpeningCash;
    const QString user = opening ? QString() : booker.user;
    try {
        Transaction transaction(db);
        if (opening) {
            b.cod = QStringLiteral("0000");
            b.dec = kOpening;
            b.com = kOpening;
        } else {
            // The typed text, resolved now among the codes of the operation's own category: a stale
            // choice or a code of another category is never booked.
            const auto match = findCode(db, rule.category, fields.value(Field::Code));
            // A bank code must also belong to the chosen bank operation type, not just to the bank
            // category.
            if (!match || (rule.category == kBank && match->row.der != fields.value(Field::BankType)))
                return refused(kChooseCode);
            b.cod = QString::number(match->row.cod);
            b.dec = match->row.dec;
            b.com = match->row.cas;
        }
        // These values serve both the checks and the writes below: the new balance, the operation
        // number and the final check all start from this one reading.
        const Counters counters = readCounters(db);
        for (const StoredCheck check : rule.storedChecks) {
            if (auto refusal = storedRefusal(db, check, b, counters, request.date, booker.now.date()))
                return *refusal;
        }

        const QString description = describe(rule.description, fields);
        CashLine line;
        line.cod = b.cod;
        line.dec = b.dec;
        line.mem = description;
        // An operation that moves no cash stores 0 here and takes the outgoing side below, so it
        // adds nothing to cash sums. Its real amount stands in the journal, and a reversal looks
        // for it on the page row.
        line.mon = rule.effect == CashEffect::None ? QStringLiteral("0") : amount;
        line.cas = rule.effect == CashEffect::In || rule.effect == CashEffect::Set ? kCashIn : kCashOut;
        line.dat = date;
        line.heu = time;
        line.ger = user;
        line.com = b.com;
        // The mark of the opening line, which the reversal's opening check looks for.
        line.act = opening ? QStringLiteral("1") : QString();
        // The key returned here ties the page rows to the cash line, and a later reversal finds
        // them by it.
        const qint64 aut = addCashLine(db, line);
        if (hook)
            hook(Step::CashLine);

        // Both journal lines share this number; the counter moves on by one only after the pair is
        // written.
        const long long ord = counters.ord;
        addJournalLine(db, {ord, kDebitSide, rule.debit, amount, QStringLiteral("0"), description, date, time, user});
        if (hook)
            hook(Step::FirstJournalLine);
        addJournalLine(db, {ord, kCreditSide, rule.credit, QStringLiteral("0"), amount, description, date, time, user});
        if (hook)
            hook(Step::Journal);

        const Money move = moveOf(rule.effect, b.amount, counters.cca);
        const QString cca = (storedAmount(counters.cca) + move).toText();
        long long rec = counters.rec;
        // The counter never moves back: at 15, booking receipt 12 leaves 15, while booking receipt
        // 20 makes it 21.
        if (*operation == Operation::StudentPayment)
            rec = std::max(rec, fields.value(Field::Receipt).toLongLong() + 1);
        writeCounters(db, cca, ord + 1, rec);
        if (hook)
            hook(Step::Counters);

        for (const RowTemplate &row : rule.rows)
            addPageRow(db, rowFrom(row, b, aut, amount, date, time, user));
        // Copied by value because the aut is added to the row. The page builds these rows before
        // the cash line exists, so it can only ask for the aut through the flag.
        for (PageRow row : request.extraRows) {
            if (row.carriesAut)
                row.values.append({QStringLiteral("aut"), aut});
            addPageRow(db, row);
        }
        if (hook)
            hook(Step::PageRows);

        // The old balance and the move are captured by value, so the check compares the stored
        // result with what was intended before the writes.
        transaction.addCheck([ord, before = counters.cca, move](const Database &d) { return bookingRefusal(d, ord, before, move); });
        transaction.commit();

        Outcome outcome;
        outcome.status = Outcome::Status::Done;
        outcome.aut = aut;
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

} // namespace qalvor::cashdesk
