#pragma once

#include "core/exactnumber.h"
#include "ledger/posting.h"

#include <QDate>
#include <QList>
#include <QString>

namespace qalvor {
class YearDatabase;
}

// Paying a teacher from the cash box and taking a payment back, each one booking of the ledger in one
// transaction; and the teacher's payments as the pay corner lists them.
namespace qalvor::teacherpay {

struct Payment {
    qint64 aut = 0;
    QString dat; // ISO date
    QString heu;
    QString mon;
};

// The teacher's payments in the order they were made, all of them or those dated in the period.
QList<Payment> paymentsOf(YearDatabase &year, const QString &ser);
QList<Payment> paymentsBetween(YearDatabase &year, const QString &ser, const QDate &from, const QDate &to);
ExactNumber totalOf(const QList<Payment> &payments);

// What the pay corner holds at a payment: the picker's text, the serial box as typed, and the
// looked-up teacher (empty when none is).
struct PayForm {
    QString code;
    QString typedSerial;
    QString serial; // stored serial of the looked-up teacher
    QString name;
    QString amount;
    QDate date;
};
ledger::Outcome payTeacher(YearDatabase &year, const PayForm &form, const ledger::Booker &booker);

// Takes the payment `aut` back into the cash box; NotFound, with nothing written, when its cash line
// or its pay slip is no longer stored (a payment is never taken back twice). `serial` is the teacher's
// stored serial, quoted in the reversal's journal text.
ledger::Outcome reversePayment(YearDatabase &year, qint64 aut, const QString &serial, const ledger::Booker &booker);

} // namespace qalvor::teacherpay
