#include "fees/feebooking.h"

#include "ledger/ledgertexts.h"

namespace qalvor::fees {

ledger::PageWork studentPaymentWork(const QList<StudentAccountRow> &accountRows, const QList<ReceiptPrintRow> &printRows)
{
    using ledger::Field;
    ledger::PageWork work;
    work.check = [](const Database &db, ledger::Operation, const ledger::Fields &fields,
                    Money) -> std::optional<ledger::Refusal> {
        if (receiptTaken(db, fields.value(Field::Receipt)))
            return ledger::Refusal{ledger::texts::kReceiptTaken};
        return std::nullopt;
    };
    work.write = [accountRows, printRows](const Database &db, const ledger::Booked &b) {
        const auto &f = b.fields;
        addReceipt(db, {b.aut, f.value(Field::Receipt), f.value(Field::Serial), f.value(Field::ClassName),
                        f.value(Field::NumberInClass), f.value(Field::Name), b.amount, f.value(Field::Months), b.date,
                        f.value(Field::State)});
        for (const StudentAccountRow &row : accountRows)
            addStudentAccountRow(db, row);
        for (const ReceiptPrintRow &row : printRows)
            addReceiptPrintRow(db, row);
    };
    return work;
}

ledger::PageRows receiptRows()
{
    return {{}, receiptOfOperation, removeReceiptRows};
}

} // namespace qalvor::fees
