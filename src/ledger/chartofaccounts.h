#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The chart of accounts: the accounts of the journal as the statements show them. Every statement
// reads its accounts, their order and the stored words each one counts from here.
namespace qalvor::ledger {

struct ChartAccount {
    QString name;        // the account's caption, the word the journal stores for it
    QStringList counted; // the stored words its row sums: its own name, and for the profits the losses too
};

// The nine accounts in the trial balance's order.
const QList<ChartAccount> &chartOfAccounts();
// The same accounts in the order of the account ledger's list.
const QStringList &ledgerListAccounts();

} // namespace qalvor::ledger
