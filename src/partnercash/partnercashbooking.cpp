/*
 * Supplies the two hooks through which the ledger's booking and reversal reach the partner's pay
 * row, so that the row is written and removed by the aut of its cash line.
 */
#include "partnercash/partnercashbooking.h"

#include "partnercash/partnercashstorage.h"

namespace qalvor::partnercash {

ledger::PageWork partnerWork()
{
    ledger::PageWork work;
    // The amount, date and time come from the booking itself, not from the form's fields.
    work.write = [](const Database &db, const ledger::Booked &b) {
        const auto &f = b.fields;
        addPartnerPay(db, {b.aut, f.value(ledger::Field::PartnerNumber), f.value(ledger::Field::Name), b.amount,
                           f.value(ledger::Field::Payer), b.date, b.time});
    };
    return work;
}

ledger::PageRows partnerRows()
{
    return {{}, {}, removePartnerPay, partnerPayStored};
}

} // namespace qalvor::partnercash
