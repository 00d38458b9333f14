/*
 * Books teacher payments, takes them back and lists them. payTeacher turns the form into a posting
 * request whose pay slip is written by teacherPaymentWork; reversePayment opens its own
 * transaction, checks that the slip exists and has the ledger reverse the booking with
 * teacherPayRows. The lists come from the stored slips and keep amounts as text until totalOf adds
 * them.
 */
#include "teacherpay/teacherpayments.h"

#include "core/database.h"
#include "core/numberreading.h"
#include "core/yeardatabase.h"
#include "ledger/reversal.h"
#include "teacherpay/teacherpaybooking.h"
#include "teacherpay/teacherpaystorage.h"

namespace qalvor::teacherpay {
namespace {

using ledger::Field;
using ledger::Outcome;

QList<Payment> paymentsFrom(const QList<TeacherPayRow> &rows)
{
    QList<Payment> payments;
    for (const TeacherPayRow &row : rows)
        payments << Payment{row.aut, row.dat, row.heu, row.mon};
    return payments;
}

Outcome failed(const std::exception &error)
{
    qWarning("teacher pay rolled back: %s", error.what());
    Outcome outcome;
    outcome.message = ledger::failureMessage(error);
    return outcome;
}

} // namespace

QList<Payment> paymentsOf(YearDatabase &year, const QString &ser)
{
    return paymentsFrom(teacherPays(year.cont1(), ser));
}

QList<Payment> paymentsBetween(YearDatabase &year, const QString &ser, const QDate &from, const QDate &to)
{
    return paymentsFrom(teacherPaysBetween(year.cont1(), ser, from, to));
}

ExactNumber totalOf(const QList<Payment> &payments)
{
    ExactNumber total;
    // An amount that does not read as a number adds nothing: "100", "x" and "50" total 150.
    for (const Payment &payment : payments)
        total = total + ExactNumber::read(payment.mon).value_or(ExactNumber());
    return total;
}

Outcome payTeacher(YearDatabase &year, const PayForm &form, const ledger::Booker &booker)
{
    ledger::PostingRequest request;
    request.form = ledger::Form::Teacher;
    request.date = form.date;
    // A serial typed but not looked up stands for the serial until the lookup, so that the refusal
    // asks for Enter; once looked up, the stored serial is booked and described.
    const QString serial = form.name.isEmpty() ? form.typedSerial.trimmed() : form.serial;
    // The name fills both Name and Opened, so both are empty as long as no teacher has been looked
    // up.
    request.fields = {{Field::Code, form.code},
                      {Field::Serial, serial},
                      {Field::Name, form.name},
                      {Field::Opened, form.name},
                      {Field::Amount, latinDigits(form.amount.trimmed())}};
    request.pages = teacherPaymentWork();
    return ledger::post(year.withCards(), request, booker);
}

Outcome reversePayment(YearDatabase &year, qint64 aut, const QString &serial, const ledger::Booker &booker)
{
    const Database &db = year.withCards();
    try {
        Transaction transaction(db);
        // Checked inside the transaction, before the ledger is asked for anything, so that a
        // payment whose slip is already gone ends as NotFound without a reversal being tried.
        if (!teacherPayStored(db, aut)) {
            Outcome gone;
            gone.status = Outcome::Status::NotFound;
            return gone;
        }
        const Outcome outcome = ledger::reverse(db, {ledger::ReversalSource::TeacherPayment, aut, serial, teacherPayRows()}, booker);
        // Only a finished reversal is committed. Any other outcome is returned with the
        // transaction uncommitted, so that no half-made reversal is kept.
        if (outcome.done())
            transaction.commit();
        return outcome;
    } catch (const std::exception &error) {
        return failed(error);
    }
}

} // namespace qalvor::teacherpay
