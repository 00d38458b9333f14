#include "accounting/widgets/trialbalancetab.h"

#include "accounting/accountledger.h"
#include "accounting/journallisting.h"
#include "accounting/statementrowsmodel.h"
#include "accounting/statementtexts.h"
#include "accounting/widgets/statementgrids.h"
#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "ledger/chartofaccounts.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qalvor {

using namespace accounting;
using namespace accounting::statementtexts;

namespace {

const QList<int> kBalanceWidths = {2300, 2300, 2000};
const QList<int> kLedgerWidths = {2000, 2000, 800, 1300};

QList<QStringList> rowsOf(const TrialBalance &balance, bool sums)
{
    QList<QStringList> rows;
    for (const AccountTotals &a : balance.accounts) {
        rows << (sums ? QStringList{a.debit.toText(), a.credit.toText(), a.caption}
                      : QStringList{a.debitBalance().toText(), a.creditBalance().toText(), a.caption});
    }
    rows << (sums ? QStringList{balance.debit().toText(), balance.credit().toText(), kTotal}
                  : QStringList{balance.debitBalances().toText(), balance.creditBalances().toText(), kTotal});
    return rows;
}

} // namespace

TrialBalanceTab::TrialBalanceTab(AppContext &context, QDateEdit *from, QDateEdit *to, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_from(from)
    , m_to(to)
    , m_sums(statementGrid(QStringLiteral("grd2"), {kDebitSums, kCreditSums, kJournalAccount}, kBalanceWidths, this))
    , m_balances(statementGrid(QStringLiteral("grd3"), {kDebitBalances, kCreditBalances, kJournalAccount}, kBalanceWidths, this))
    , m_accounts(listBox(QStringLiteral("Combo1"), this))
    , m_debit(new StatementRowsModel({kLedgerAmount, kJournalAccount, kLedgerOrd, kJournalDate}, this))
    , m_credit(new StatementRowsModel({kLedgerAmount, kJournalAccount, kLedgerOrd, kJournalDate}, this))
    , m_state(plainLabel(QStringLiteral("0"), this, QStringLiteral("Label25")))
{
    m_accounts->setMinimumWidth(twips(2400));
    m_state->setAlignment(Qt::AlignCenter);
    connect(m_accounts, &QComboBox::activated, this, &TrialBalanceTab::showLedger);

    auto *top = new QHBoxLayout;
    top->addWidget(m_sums);
    top->addWidget(m_balances);
    auto *chooser = new QHBoxLayout;
    chooser->addWidget(plainLabel(kLedgerOf, this));
    chooser->addWidget(m_accounts);
    chooser->addStretch(1);
    auto *sides = new QGridLayout;
    sides->addWidget(plainLabel(kDebitSide, this), 0, 0, Qt::AlignCenter);
    sides->addWidget(plainLabel(kCreditSide, this), 0, 1, Qt::AlignCenter);
    sides->addWidget(statementView(QStringLiteral("grd4"), m_debit, kLedgerWidths, this), 1, 0);
    sides->addWidget(statementView(QStringLiteral("grd5"), m_credit, kLedgerWidths, this), 1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(chooser);
    layout->addLayout(sides, 1);
    layout->addWidget(m_state);
}

void TrialBalanceTab::showTrialBalance(const TrialBalance &balance)
{
    fillGrid(m_sums, rowsOf(balance, true));
    fillGrid(m_balances, rowsOf(balance, false));
}

void TrialBalanceTab::fillAccounts()
{
    m_accounts->clear();
    m_accounts->addItems(ledger::ledgerListAccounts());
    m_accounts->setCurrentIndex(-1);
}

void TrialBalanceTab::showLedger()
{
    if (!hasAccountingRight(m_context))
        return;
    try {
        const AccountLedger ledger =
            accountLedger(m_context.year(), m_accounts->currentText(), {m_from->date(), m_to->date()});
        m_debit->setRows(ledger.debitGrid());
        m_credit->setRows(ledger.creditGrid());
        m_state->setText(ledger.open() ? kAccountOpen : kAccountClosed);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kReadFailed, error);
    }
}

} // namespace qalvor
