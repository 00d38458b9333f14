#include "accounting/incomestatement.h"

#include "accounting/statementtexts.h"
#include "administration/partnerstorage.h"
#include "core/displaytext.h"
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

ExactNumber dueOf(const QString &tot, const QString &prm, const QString &rtr)
{
    return amount(tot) + amount(prm) + amount(rtr);
}

} // namespace

IncomeStatement incomeStatement(const Database &db, const ExactNumber &percent, const Period &period)
{
    IncomeStatement s;
    if (period.from <= period.to) {
        // A year's receipts are summed in whole hundredths, the cheap exact sum.
        Money received;
        for (const KeyedAmount &receipt : fees::receiptAmountsInAutOrder(db, period.from, period.to)) {
            s.receipts.append(receipt.key);
            received = received + ledger::storedAmount(receipt.amount);
        }
        s.received = received.toExact();
        for (const teachers::registers::storage::DueAmounts &due :
             teachers::registers::storage::duesInPeriod(db, period.from, period.to)) {
            s.dues.append(due.aut);
            s.teachers = s.teachers + dueOf(due.tot, due.prm, due.rtr);
        }
        for (const KeyedAmount &expense : expenses::expensesInPeriod(db, period.from, period.to)) {
            s.expenses.append(expense.key);
            s.spent = s.spent + amount(expense.amount);
        }
        for (const QString &pay : fees::registrationAmounts(db, period.from, period.to))
            s.registration = s.registration + amount(pay);
    }
    const ExactNumber remainder = s.received - s.teachers - s.registration;
    s.base = s.registration + hundredth(remainder * percent) - s.spent;
    for (const administration::PartnerRecord &partner : administration::listPartners(db)) {
        const ExactNumber share = hundredth(s.base * ExactNumber::readLeading(partner.pou)).roundedHalfEven(1);
        s.partners.append({partner.nom, partner.pou, share.toText()});
    }
    return s;
}

QList<DetailRow> receiptRows(const Database &db, const QList<qint64> &keys)
{
    QList<DetailRow> rows;
    for (const fees::PeriodReceipt &receipt : fees::receiptsByKey(db, keys))
        rows.append({receipt.key, {receipt.mon, receipt.rec + kJoin + receipt.mois, shownDay(receipt.dat)}});
    return rows;
}

QList<DetailRow> dueRows(const Database &db, const QList<qint64> &keys)
{
    QList<DetailRow> rows;
    for (const teachers::registers::storage::LineRow &line : teachers::registers::storage::linesByKey(db, keys))
        rows.append({line.aut, {dueOf(line.tot, line.prm, line.rtr).toText(), line.ser + kJoin + line.nom, shownDay(line.dat)}});
    return rows;
}

QList<DetailRow> expenseRows(const Database &db, const QList<qint64> &keys)
{
    QList<DetailRow> rows;
    for (const expenses::ListedExpense &expense : expenses::expensesByKey(db, keys))
        rows.append({expense.key, {expense.mon, expense.dec, shownDay(expense.dat)}});
    return rows;
}

} // namespace qalvor::accounting
