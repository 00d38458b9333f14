/*
 * Derives a balance sheet from stored movements and from the dues and profit handed in by the
 * class summary. Bank, cash, partner and staff rows are summed by kind, and opposite kinds are
 * netted against each other. The assets are completed first, because the balancing figure is
 * whatever they exceed the debts and equity by.
 */
#include "accounting/balancesheet.h"

#include "bank/bankstorage.h"
#include "expenses/expensestorage.h"
#include "ledger/amounts.h"
#include "ledger/cashlinestorage.h"
#include "ledger/ledgertexts.h"
#include "partnercash/partnercashstorage.h"
#include "teacherpay/teacherpaystorage.h"

#include <QHash>

namespace qalvor::accounting {

using namespace ledger::texts;

namespace {

// The period's sum of each kind of row.
QHash<QString, ExactNumber> sumsByKind(const QList<AmountGroup> &groups)
{
    // Each group is an amount and how often it occurs, so three rows of 500 add 1500 at once. A
    // kind not met before starts from zero.
    QHash<QString, ExactNumber> sums;
    for (const AmountGroup &group : groups)
        sums[group.kind] = sums.value(group.kind) + ledger::storedAmount(group.amount).times(group.count).toExact();
    return sums;
}

} // namespace

BalanceSheet balanceSheet(const Database &db, const Period &period, const SummaryFigures &summary)
{
    BalanceSheet sheet;
    QHash<QString, ExactNumber> bank;
    QHash<QString, ExactNumber> cash;
    QHash<QString, ExactNumber> partners;
    QHash<QString, ExactNumber> staff;
    ExactNumber paidToTeachers;
    // A reversed period leaves every stored sum at zero, but the summary's figures still enter the
    // sheet.
    if (period.from <= period.to) {
        bank = sumsByKind(bank::bankGroups(db, period.from, period.to));
        cash = sumsByKind(ledger::cashGroups(db, period.from, period.to));
        partners = sumsByKind(partnercash::partnerPayGroups(db, period.from, period.to));
        staff = sumsByKind(expenses::staffPayGroups(db, period.from, period.to));
        for (const ExactNumber &paid : sumsByKind(teacherpay::teacherPayGroups(db, period.from, period.to)))
            paidToTeachers = paidToTeachers + paid;
    }
    // A capital row is a bank receipt as well as the capital.
    sheet.capital = bank.value(kCapital);
    // Deposits of 1000, capital of 5000 and withdrawals of 700 leave 5300 in the bank.
    sheet.bank = bank.value(kDeposit) + sheet.capital - bank.value(kWithdrawal);
    sheet.cash = cash.value(kCashIn) - cash.value(kCashOut);

    const ExactNumber partnersNet = partners.value(kPayerCash) - partners.value(kPayerPartner);
    // A net of zero stays on the assets side; the field of the other side keeps its zero, so
    // neither ever holds a negative amount.
    sheet.partnersOnAssets = !partnersNet.isNegative();
    if (sheet.partnersOnAssets)
        sheet.partnersOwing = partnersNet;
    else
        sheet.partnersOwed = -partnersNet;

    // Dues of 900 and 300 against 1500 paid give -300, shown as 300 the teachers owe.
    const ExactNumber teachersNet = summary.teachersPay + summary.percentageShare - paidToTeachers;
    sheet.teachersOnLiabilities = !teachersNet.isNegative();
    if (sheet.teachersOnLiabilities)
        sheet.teachersOwed = teachersNet;
    else
        sheet.teachersOwing = -teachersNet;

    sheet.staff = staff.value(kStaffPayment) - staff.value(kStaffSettlement);
    sheet.profit = summary.profit;
    sheet.assets = sheet.bank + sheet.cash + sheet.partnersOwing + sheet.teachersOwing + sheet.staff;

    const ExactNumber owed = sheet.teachersOwed + sheet.partnersOwed;
    sheet.equity = sheet.capital + sheet.profit;
    // With assets of 10000, debts of 1500 and equity of 8000, the balancing line is 500 and the
    // liabilities 2000, so both halves come to 10000. The line is negative when debts and equity
    // exceed the assets.
    sheet.balancing = sheet.assets - (owed + sheet.equity);
    sheet.liabilities = owed + sheet.balancing;
    sheet.liabilitiesAndEquity = sheet.liabilities + sheet.equity;
    return sheet;
}

} // namespace qalvor::accounting
