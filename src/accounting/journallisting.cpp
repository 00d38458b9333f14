#include "accounting/journallisting.h"

#include "core/yeardatabase.h"

#include "ledger/amounts.h"
#include "ledger/chartofaccounts.h"
#include "ledger/journalstorage.h"

#include <QHash>

namespace qalvor::accounting {

using ledger::storedAmount;
using ledger::StoredJournalLine;

namespace {

template <class Visit>
JournalListing listing(const Database &db, const Period &period, Visit visit)
{
    JournalListing listed;
    if (period.from > period.to)
        return listed;
    ledger::visitJournalAmounts(db, period.from, period.to, [&](const StoredJournalLine &line) {
        listed.lines.append(line.key);
        const Money debit = storedAmount(line.debit);
        const Money credit = storedAmount(line.credit);
        listed.debit = listed.debit + debit;
        listed.credit = listed.credit + credit;
        visit(line.account, debit, credit);
    });
    return listed;
}

template <class Part>
Money sumOver(const QList<AccountTotals> &accounts, Part part)
{
    Money sum;
    for (const AccountTotals &account : accounts)
        sum = sum + part(account);
    return sum;
}

} // namespace

Money TrialBalance::debit() const
{
    return sumOver(accounts, [](const AccountTotals &a) { return a.debit; });
}

Money TrialBalance::credit() const
{
    return sumOver(accounts, [](const AccountTotals &a) { return a.credit; });
}

Money TrialBalance::debitBalances() const
{
    return sumOver(accounts, [](const AccountTotals &a) { return a.debitBalance(); });
}

Money TrialBalance::creditBalances() const
{
    return sumOver(accounts, [](const AccountTotals &a) { return a.creditBalance(); });
}

JournalListing journalListing(YearDatabase &year, const Period &period)
{
    return listing(year.cont1(), period, [](const QString &, Money, Money) {});
}

TrialBalance trialBalance(const Database &db, const Period &period)
{
    TrialBalance balance;
    QHash<QString, qsizetype> rowOf;
    for (const ledger::ChartAccount &account : ledger::chartOfAccounts()) {
        for (const QString &word : account.counted)
            rowOf.insert(word, balance.accounts.size());
        balance.accounts.append({account.name, Money(), Money()});
    }
    balance.journal = listing(db, period, [&](const QString &account, Money debit, Money credit) {
        const auto row = rowOf.constFind(account);
        if (row == rowOf.cend())
            return;
        AccountTotals &totals = balance.accounts[*row];
        totals.debit = totals.debit + debit;
        totals.credit = totals.credit + credit;
    });
    return balance;
}

} // namespace qalvor::accounting
