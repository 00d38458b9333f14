/*
 * Shows the trial balance in two grids, sums and balances, above the two-sided ledger of one
 * account. The balance is handed in through showTrialBalance(), while the ledger is read from the
 * year database when an account is picked. The period comes from two date boxes that the caller
 * passes in and that must stay alive as long as the tab reads them. fillAccounts() has to run
 * before there is an account to pick.
 */
#include "accounting/widgets/trialbalancetab.h"

#include "accounting/accountledger.h"
#include "accounting/journallisting.h"
#include "accounting/statementrowsmodel.h"
#include "accounting/statementtexts.h"
#include "accounting/widgets/statementgrids.h"
#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/displaytext.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "ledger/chartofaccounts.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace qalvor {

using namespace accounting;
using namespace accounting::statementtexts;

namespace {

const QList<int> kBalanceWidths = {2300, 2300, 2000};
const QList<int> kLedgerWidths = {2000, 2000, 800, 1300};
// The date's place among the four ledger headers given in the constructor; it must move with them.
constexpr int kLedgerDateColumn = 3;

// One row per account and a closing total row, three cells each to match kBalanceWidths. `sums`
// picks the raw debit and credit totals; otherwise the balances drawn from them are used.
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

// Rows as tall as their text; the height of the grid's header and `rows` such rows.
int compactHeight(QTableView *grid, int rows)
{
    // Polishing applies the style and its font now; before the first show, the measures below
    // could be those of another font.
    grid->ensurePolished();
    grid->horizontalHeader()->ensurePolished();
    const int row = grid->fontMetrics().height();
    // The minimum is lowered as well, because a header keeps its rows no shorter than that.
    grid->verticalHeader()->setMinimumSectionSize(row);
    grid->verticalHeader()->setDefaultSectionSize(row);
    // The frame counts at top and bottom: a header of 24, ten rows of 16 and a frame of 1 give 24
    // + 160 + 2 = 186.
    return grid->horizontalHeader()->sizeHint().height() + rows * row + 2 * grid->frameWidth();
}

// A side of the ledger with its dates as on paper.
QList<QStringList> withPaperDates(QList<QStringList> rows)
{
    // The rows are a copy, so the ledger keeps its stored dates. Each row must reach the date
    // column.
    for (QStringList &cells : rows)
        cells[kLedgerDateColumn] = shownDay(cells.at(kLedgerDateColumn));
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
    // activated is sent only when the user picks an entry, so fillAccounts() starts no read. It is
    // also sent when the same account is picked again, which rereads it for changed dates.
    connect(m_accounts, &QComboBox::activated, this, &TrialBalanceTab::showLedger);

    auto *balances = new QWidget(this);
    auto *top = new QHBoxLayout(balances);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(m_sums);
    top->addWidget(m_balances);
    // The account list on the line of the debit side's caption, which leaves the ledger more rows.
    auto *debitHead = new QHBoxLayout;
    debitHead->addWidget(plainLabel(kLedgerOf, this));
    debitHead->addWidget(m_accounts);
    debitHead->addStretch(1);
    debitHead->addWidget(plainLabel(kDebitSide, this));
    debitHead->addStretch(1);
    auto *sides = new QGridLayout;
    sides->addLayout(debitHead, 0, 0);
    sides->addWidget(plainLabel(kCreditSide, this), 0, 1, Qt::AlignCenter);
    QTableView *debit = statementView(QStringLiteral("grd4"), m_debit, kLedgerWidths, this);
    QTableView *credit = statementView(QStringLiteral("grd5"), m_credit, kLedgerWidths, this);
    sides->addWidget(debit, 1, 0);
    sides->addWidget(credit, 1, 1);
    sides->setRowStretch(1, 1);
    auto *ledger = new QWidget(this);
    auto *ledgerColumn = new QVBoxLayout(ledger);
    ledgerColumn->setContentsMargins(0, 0, 0, 0);
    ledgerColumn->addLayout(sides, 1);
    ledgerColumn->addWidget(m_state);

    // The nine accounts and their totals stand whole above the ledger, on rows as tall as their text;
    // on a small screen the office drags the ledger up over them to read more of its lines.
    const int balanceRows = int(ledger::chartOfAccounts().size()) + 1;
    // The taller of the two grids decides, so that both fit. The extra row is the total: nine
    // accounts make ten rows.
    const int whole = std::max(compactHeight(m_sums, balanceRows), compactHeight(m_balances, balanceRows));
    // Called only for the row height it sets; the ledger grids have no fixed number of rows, so
    // the result is not used.
    compactHeight(debit, 0);
    compactHeight(credit, 0);
    // The cap keeps the splitter from opening blank space under the total row.
    balances->setMaximumHeight(whole);
    auto *split = new QSplitter(Qt::Vertical, this);
    split->setChildrenCollapsible(false);
    split->addWidget(balances);
    split->addWidget(ledger);
    split->setStretchFactor(1, 1);
    // The balances ask for their full height and the ledger for 1; as the upper part cannot pass
    // its maximum, the height left over goes to the ledger.
    split->setSizes({whole, 1});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(split);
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
    // Filling an empty combo box selects its first entry. This takes the choice back, so no
    // account is named before its ledger has been read.
    m_accounts->setCurrentIndex(-1);
}

void TrialBalanceTab::showLedger()
{
    if (!hasAccountingRight(m_context))
        return;
    try {
        // The read comes before any widget is touched, so if it throws, the sides and the state
        // label keep the ledger they had.
        const AccountLedger ledger =
            accountLedger(m_context.year(), m_accounts->currentText(), {m_from->date(), m_to->date()});
        m_debit->setRows(withPaperDates(ledger.debitGrid()));
        m_credit->setRows(withPaperDates(ledger.creditGrid()));
        m_state->setText(ledger.open() ? kAccountOpen : kAccountClosed);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kReadFailed, error);
    }
}

} // namespace qalvor
