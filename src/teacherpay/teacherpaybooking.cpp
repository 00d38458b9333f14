/*
 * Gives the ledger the pay slip's part in a teacher payment: the writer that stores the slip at
 * booking, and the function that deletes it at a reversal.
 */
#include "teacherpay/teacherpaybooking.h"

#include "teacherpay/teacherpaystorage.h"

namespace qalvor::teacherpay {

ledger::PageWork teacherPaymentWork()
{
    ledger::PageWork work;
    // The slip is stored under the booking's aut, by which a reversal later finds and deletes it.
    work.write = [](const Database &db, const ledger::Booked &b) {
        addTeacherPay(db, {b.aut, b.fields.value(ledger::Field::Serial), b.fields.value(ledger::Field::Name), b.amount,
                           b.date, b.time, b.user});
    };
    return work;
}

ledger::PageRows teacherPayRows()
{
    return {{}, {}, removeTeacherPay};
}

} // namespace qalvor::teacherpay
