/*
 * Saves a student payment as a receipt and takes receipts back, leaving the cash and journal work
 * to the ledger. A save hands ledger::post a set of fields and two callbacks: one checks the
 * receipt number and the pending lines, the other writes the receipt, account and print rows from
 * what was booked. A deletion goes the other way through ledger::reverse, which is given the
 * functions that find and remove those rows. Checks run before writes on both paths.
 */
#include "fees/feebooking.h"

#include "core/database.h"
#include "core/yeardatabase.h"
#include "fees/feeschecks.h"
#include "fees/feestexts.h"
#include "ledger/ledgertexts.h"

namespace qalvor::fees {
namespace {

using ledger::Field;

// Opens no transaction of its own, so the rows stand or fall with the caller's. Account lines are
// added to those already stored, while a print row takes the place of any with its number.
void writeReceipt(const Database &db, const ledger::Booked &b, const QList<StudentAccountRow> &accountRows,
                  const QList<ReceiptPrintRow> &printRows)
{
    const auto &f = b.fields;
    addReceipt(db, {b.aut, f.value(Field::Receipt), f.value(Field::Serial), f.value(Field::ClassName),
                    f.value(Field::NumberInClass), f.value(Field::Name), b.amount, f.value(Field::Months), b.date,
                    f.value(Field::State)});
    for (const StudentAccountRow &row : accountRows)
        addStudentAccountRow(db, row);
    for (const ReceiptPrintRow &row : printRows)
        replaceReceiptPrintRow(db, row);
}

ledger::Fields fieldsOf(const ReceiptDraft &draft, const PendingTotals &sums)
{
    // Without a found student, class, number and name stay empty and the typed serial is booked
    // instead.
    const FoundStudent student = draft.student.value_or(FoundStudent{});
    return {{Field::Code, draft.code},
            {Field::Serial, draft.student ? student.ser : draft.typedSerial},
            {Field::State, draft.state},
            {Field::PendingLines, QString::number(draft.lines.size())},
            {Field::Amount, sums.paid},
            {Field::Receipt, draft.receipt},
            {Field::ClassName, student.cla},
            {Field::NumberInClass, student.num},
            {Field::Name, student.nom},
            {Field::Months, sums.months}};
}

// The rows of the receipt, once the booking has numbered it.
void writeDraft(const Database &db, const ledger::Booked &b, const ReceiptDraft &draft, const PendingTotals &sums)
{
    // Identity and receipt number come from the booked fields rather than the draft, so that all
    // the rows carry the same values as the receipt row.
    const auto &f = b.fields;
    const QString rec = f.value(Field::Receipt);
    const QString ser = f.value(Field::Serial);
    const QString cla = f.value(Field::ClassName);
    const QString num = f.value(Field::NumberInClass);
    const QString nom = f.value(Field::Name);
    QList<StudentAccountRow> rows;
    for (const PendingLine &line : draft.lines) {
        // Each line repeats both fees of the draft, whereas line.due is the one fee that this line
        // is measured against.
        rows << StudentAccountRow{ser, cla, num, nom, draft.registrationFee, draft.monthlyFee, draft.state, rec,
                                  line.label, line.due, line.paid, line.remaining, QString::number(line.month), b.date};
    }
    const ReceiptPrintRow print{rec, ser, cla, num, nom, b.amount, sums.months, b.date, draft.state, draft.year,
                                draft.institution, sums.remaining, b.user, draft.remark};
    writeReceipt(db, b, rows, {print});
}

} // namespace

ledger::PageWork studentPaymentWork(const QList<StudentAccountRow> &accountRows, const QList<ReceiptPrintRow> &printRows)
{
    ledger::PageWork work;
    work.check = [](const Database &db, ledger::Operation, const ledger::Fields &fields,
                    Money) -> std::optional<ledger::Refusal> {
        if (receiptTaken(db, fields.value(Field::Receipt)))
            return ledger::Refusal{ledger::texts::kReceiptTaken};
        return std::nullopt;
    };
    // The lists are captured by copy because the callback runs after this function has returned.
    work.write = [accountRows, printRows](const Database &db, const ledger::Booked &b) {
        writeReceipt(db, b, accountRows, printRows);
    };
    return work;
}

ledger::PageRows receiptRows()
{
    return {{}, receiptOfOperation, removeReceiptRows};
}

ledger::Outcome saveReceipt(YearDatabase &year, const ReceiptDraft &draft, const ledger::Booker &booker,
                            const ledger::StepHook &hook)
{
    // Summed once, so that the booked amount, the month labels and the remaining amount on the
    // print row all come from the same lines.
    const PendingTotals sums = totals(draft.lines);
    ledger::PostingRequest request;
    request.form = ledger::Form::Student;
    request.fields = fieldsOf(draft, sums);
    request.date = draft.date;
    const ledger::PageWork plain = studentPaymentWork();
    const QString typedReceipt = draft.receipt;
    request.pages.check = [plain, typedReceipt, draft](const Database &d, ledger::Operation operation,
                                                       const ledger::Fields &fields,
                                                       Money amount) -> std::optional<ledger::Refusal> {
        // The order decides which message the cashier sees: an unreadable number first, then a
        // number already taken, then a line the account no longer allows.
        if (!receiptNumber(typedReceipt))
            return ledger::Refusal{texts::kBadReceiptNumber};
        if (auto refusal = plain.check(d, operation, fields, amount))
            return refusal;
        // Checked against the database the booking hands over, since the account may have changed
        // after the lines were put together.
        if (auto refusal = pendingRefusal(d, fields.value(Field::Serial), draft.lines))
            return ledger::Refusal{*refusal};
        return std::nullopt;
    };
    request.pages.write = [draft, sums](const Database &d, const ledger::Booked &b) { writeDraft(d, b, draft, sums); };
    return ledger::post(year.withCards(), request, booker, hook);
}

ledger::ReversalRequest deletionRequest(const ReceiptDeletion &receipt)
{
    return {receipt.complete ? ledger::ReversalSource::ReceiptComplete : ledger::ReversalSource::ReceiptOther,
            receipt.aut, receipt.serial, receiptRows()};
}

QString deletionRefusalBeforeQuestions(YearDatabase &year, const ReceiptDeletion &receipt, const QDate &today)
{
    const Database &db = year.withCards();
    // The ledger's refusal takes precedence; the receipt's own check runs only when the ledger has
    // no objection.
    const QString refusal = ledger::refusalBeforeQuestions(year, deletionRequest(receipt), today);
    if (!refusal.isEmpty())
        return refusal;
    return deletionRefusal(db, receiptOfOperation(db, receipt.aut)).value_or(QString());
}

ledger::Outcome deleteReceipt(YearDatabase &year, const ReceiptDeletion &receipt, const ledger::Booker &booker,
                              const ledger::StepHook &hook)
{
    const Database &db = year.withCards();
    ledger::Outcome outcome;
    try {
        // Opened before the lookup so that the checks and the removal belong to one transaction.
        // Each early return below leaves without a commit, so nothing is kept.
        Transaction transaction(db);
        const QString rec = receiptOfOperation(db, receipt.aut);
        if (rec.isEmpty()) {
            outcome.status = ledger::Outcome::Status::NotFound;
            return outcome;
        }
        // Asked again here because a later receipt may have been saved since the check before the
        // questions.
        if (const auto refusal = deletionRefusal(db, rec)) {
            outcome.status = ledger::Outcome::Status::Refused;
            outcome.message = *refusal;
            return outcome;
        }
        outcome = ledger::reverse(db, deletionRequest(receipt), booker, hook);
        // A reversal that was not done goes back to the caller with its own status and message,
        // uncommitted.
        if (!outcome.done())
            return outcome;
        transaction.commit();
    } catch (const std::exception &error) {
        qWarning("fees: receipt deletion rolled back: %s", error.what());
        // Cleared first because the commit itself can throw, when outcome already holds the
        // reversal's success.
        outcome = {};
        outcome.status = ledger::Outcome::Status::Failed;
        outcome.message = ledger::failureMessage(error);
    }
    return outcome;
}

void rebuildPrintRow(YearDatabase &year, const ReceiptPrintRow &row)
{
    const Database &db = year.withCards();
    // Replacing removes the old row before adding the new one, so the transaction keeps the old
    // row if the insert fails. Unlike in deleteReceipt, an exception goes on to the caller.
    Transaction transaction(db);
    replaceReceiptPrintRow(db, row);
    transaction.commit();
}

} // namespace qalvor::fees
