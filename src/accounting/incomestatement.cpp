#include "accounting/incomestatement.h"

#include "accounting/accountingframe.h"
#include "accounting/statementtexts.h"
#include "administration/partnerstorage.h"
#include "expenses/expensestorage.h"
#include "fees/accountstorage.h"
#include "ledger/amounts.h"
#include "teachers/registerstorage.h"

namespace qalvor::accounting {

using namespace statementtexts;

namespace {

// A stored amount that is not a number counts as nothing.
ExactNumber amount(const QString &text)
{
    return ExactNumber::read(text).value_or(ExactNumber());
}

ExactNumber hundredth(const ExactNumber &value)
{
    return value.dividedBy(ExactNumber(100)).value_or(ExactNumber());
}

} // namespace

IncomeStatement incomeStatement(const Database &db, const QString &percent, const Period &period)
{
    IncomeStatement s;
    if (period.from <= period.to) {
        // A year's receipts are summed in whole hundredths, the cheap exact sum.
        Money received;
        for (const fees::PeriodReceipt &receipt : fees::receiptsInAutOrder(db, period.from, period.to)) {
            s.receipts.append({receipt.mon, receipt.rec + kJoin + receipt.mois, receipt.dat});
            received = received + ledger::storedAmount(receipt.mon);
        }
        s.received = received.toExact();
        for (const teachers::registers::storage::LineRow &line :
             teachers::registers::storage::duesInPeriod(db, period.from, period.to)) {
            const ExactNumber due = amount(line.tot) + amount(line.prm) + amount(line.rtr);
            s.dues.append({due.toText(), line.ser + kJoin + line.nom, line.dat});
            s.teachers = s.teachers + due;
        }
        for (const expenses::ExpenseRow &expense : expenses::expensesInPeriod(db, period.from, period.to)) {
            s.expenses.append({expense.mon, expense.dec, expense.dat});
            s.spent = s.spent + amount(expense.mon);
        }
        for (const QString &pay : fees::registrationAmounts(db, period.from, period.to))
            s.registration = s.registration + amount(pay);
    }
    const ExactNumber remainder = s.received - s.teachers - s.registration;
    s.base = s.registration + hundredth(remainder * percentOf(percent)) - s.spent;
    for (const administration::PartnerRecord &partner : administration::listPartners(db)) {
        const ExactNumber share = hundredth(s.base * percentOf(partner.pou)).roundedHalfEven(1);
        s.partners.append({partner.nom, partner.pou, share.toText()});
    }
    return s;
}

} // namespace qalvor::accounting
