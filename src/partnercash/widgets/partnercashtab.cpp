/*
 * Shows the partners, an entry panel for a new cash movement, and the chosen partner's account
 * with its sums. Choosing a partner puts his number in a hidden label, which the later reads and
 * saves use. The account on screen is kept in m_account: grid rows index into its lists, and a
 * print stages it as it stands. Saving and deleting go through the ledger, then finishOperation()
 * refreshes the balance and the listing. Actions on the account first check the accounting right,
 * and the print button follows the period that was last shown.
 */
#include "partnercash/widgets/partnercashtab.h"

#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/displaytext.h"
#include "core/prompter.h"
#include "core/yeardatabase.h"
#include "ledger/amounts.h"
#include "ledger/cashbalance.h"
#include "ledger/cashlinestorage.h"
#include "ledger/widgets/codepicker.h"
#include "partnercash/partnercashtexts.h"
#include "partnercash/partnerreport.h"
#include "platform/reportservice.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/printwait.h"
#include "platform/widgets/progressramp.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qalvor::partnercash {
namespace {

// Position of the delete text in the cells built by fillMovements(): aut, day, amount, delete.
// Changing the order of the cells means changing this too.
constexpr int kDeleteColumn = 3;

QLabel *figure(const QString &text, const QString &name, QWidget *parent)
{
    auto *label = plainLabel(text, parent, name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(twips(1200));
    return label;
}

// Rows are written in list order, so a row number is also the index into the matching list of
// m_account; sorting the grid alone would make a click delete the wrong movement. The grid is
// hidden while it is filled, so the cells are not drawn one by one.
void fillMovements(QTableWidget *grid, const QList<PartnerMovement> &movements)
{
    grid->hide();
    // The aut sits in a first column of width 0, present in the grid but not seen.
    grid::prepare(grid, {QString(), texts::kDate, texts::kAmount, QString()}, {0, twips(1500), twips(1500), twips(1000)});
    grid->setRowCount(int(movements.size()));
    for (int row = 0; row < movements.size(); ++row) {
        const PartnerMovement &m = movements.at(row);
        const QStringList cells = {QString::number(m.aut), shownDay(m.dat), m.mon, texts::kDeleteCell};
        for (int column = 0; column < cells.size(); ++column)
            grid::setText(grid, row, column, cells.at(column));
    }
    grid->show();
}

} // namespace

// Builds the widgets, arranges them in three columns and connects the signals. No partner is read
// here: the list stays empty until load() runs. The period starts as the last 30 days up to today.
PartnerCashTab::PartnerCashTab(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_partners(new QTableWidget(this))
    , m_number(plainLabel(QString(), this, QStringLiteral("Label28")))
    , m_name(figure(QString(), QStringLiteral("Label96"), this))
    , m_phone(figure(QString(), QStringLiteral("Label95"), this))
    , m_code(listBox(QStringLiteral("Combo9"), this))
    , m_amount(textBox(QStringLiteral("Text11"), this))
    , m_payer(listBox(QStringLiteral("Combo10"), this))
    , m_receiver(figure(QString(), QStringLiteral("Label31(48)"), this))
    , m_date(datePicker(QStringLiteral("DT12"), context.today(), this))
    , m_from(datePicker(QStringLiteral("DT13"), context.today().addDays(-30), this))
    , m_to(datePicker(QStringLiteral("DT14"), context.today(), this))
    , m_received(new QTableWidget(this))
    , m_paidIn(new QTableWidget(this))
    , m_paidSum(figure(QStringLiteral("0"), QStringLiteral("Label24"), this))
    , m_receivedSum(figure(QStringLiteral("0"), QStringLiteral("Label25"), this))
    , m_balanceWord(plainLabel(texts::kCreditor, this, QStringLiteral("Label31(52)")))
    , m_balance(figure(QString(), QStringLiteral("Label26"), this))
    , m_print(namedButton(texts::kPrint, QStringLiteral("Command28"), this))
{
    QWidget *box = panel(QStringLiteral("Picture17"), this);
    m_partners->setObjectName(QStringLiteral("grd16"));
    m_received->setObjectName(QStringLiteral("grd17"));
    m_paidIn->setObjectName(QStringLiteral("grd18"));
    // Serves as storage, not display: it holds the chosen partner's mtr and stays empty until one
    // is chosen.
    m_number->hide();
    filterAmount(m_amount);
    m_print->setEnabled(false);
    // Sets the sums to read left to right, whatever the direction of the tab around them.
    for (QLabel *amount : {m_paidSum, m_receivedSum, m_balance})
        amount->setLayoutDirection(Qt::LeftToRight);
    grid::prepare(m_partners, {QString(), texts::kNameHeader, texts::kPhone}, {0, twips(3000), twips(1500)});
    // Name and phone side by side, the scroll bar beside them.
    m_partners->setMinimumWidth(twips(3000 + 1500 + 600));
    // An empty fill gives both grids their headings and column widths before any partner is
    // chosen.
    for (QTableWidget *grid : {m_received, m_paidIn})
        fillMovements(grid, {});

    // The code picker is handed these two labels, but the tab does not show them. They are placed
    // in no layout, so if visible they would lie over the tab's top corner.
    auto *complement = plainLabel(QStringLiteral("Label27"), this, QStringLiteral("Label27"));
    auto *category = plainLabel(QStringLiteral("Label39"), this, QStringLiteral("Label39"));
    complement->hide();
    category->hide();
    auto *picker = new ledger::CodePicker(context, m_code, texts::kPartners, complement, category);
    picker->setFocusTarget(m_amount, true);

    auto *save = namedButton(texts::kSave, QStringLiteral("Command22"), box);
    auto *refresh = namedButton(texts::kRefresh, QStringLiteral("Command26"), box);
    auto *show = namedButton(texts::kShow, QStringLiteral("Command27"), box);
    m_bar = new QProgressBar(box);
    m_bar->setObjectName(QStringLiteral("ProgressBar4"));
    m_bar->setTextVisible(false);
    // Drives the progress bar after a successful save or delete; finishOperation() is passed to it
    // as the callback.
    m_success = new ProgressRamp(m_bar, context);

    auto *list = new QVBoxLayout;
    list->addWidget(plainLabel(texts::kPartnersList, box));
    list->addWidget(m_partners, 1);

    auto *entry = new QFormLayout;
    entry->addRow(plainLabel(texts::kName, box), m_name);
    entry->addRow(plainLabel(texts::kPhone, box), m_phone);
    entry->addRow(plainLabel(texts::kCodeLabel, box), m_code);
    entry->addRow(plainLabel(texts::kAmount, box), m_amount);
    entry->addRow(plainLabel(texts::kPayer, box), m_payer);
    entry->addRow(plainLabel(texts::kReceiver, box), m_receiver);
    entry->addRow(plainLabel(texts::kDate, box), m_date);
    entry->addRow(save);
    makeDefaultButton(save, {m_amount, m_date});

    // Each date with its button beside it, so that the three columns fit a 1024-pixel screen.
    auto *range = new QGridLayout;
    range->addWidget(plainLabel(texts::kFromDate, box), 0, 0);
    range->addWidget(m_from, 0, 1);
    range->addWidget(show, 0, 2);
    range->addWidget(plainLabel(texts::kToDate, box), 1, 0);
    range->addWidget(m_to, 1, 1);
    range->addWidget(refresh, 1, 2);
    // Column 3 holds nothing and takes the spare width, which pushes the print button away from
    // the date buttons.
    range->setColumnStretch(3, 1);
    range->addWidget(m_print, 1, 4);
    auto *ledgers = new QVBoxLayout;
    ledgers->addWidget(plainLabel(texts::kReceivedList, box));
    ledgers->addWidget(m_received, 1);
    ledgers->addWidget(plainLabel(texts::kPaidInList, box));
    ledgers->addWidget(m_paidIn, 1);
    auto *sums = new QGridLayout;
    sums->addWidget(plainLabel(texts::kPaidTotal, box), 0, 0);
    sums->addWidget(m_paidSum, 0, 1);
    sums->addWidget(plainLabel(texts::kReceivedTotal, box), 1, 0);
    sums->addWidget(m_receivedSum, 1, 1);
    sums->addWidget(m_balanceWord, 2, 0);
    sums->addWidget(m_balance, 2, 1);
    sums->setColumnStretch(2, 1);
    auto *account = new QVBoxLayout;
    account->addLayout(range);
    account->addLayout(ledgers, 1);
    account->addLayout(sums);
    account->addWidget(m_bar);

    auto *columns = new QHBoxLayout(box);
    columns->addLayout(list);
    columns->addLayout(entry);
    // Only the account column stretches, so extra width goes to the movement grids.
    columns->addLayout(account, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    // The partner, the operation ending on its save, then his account of the period.
    setTabOrderChain({m_partners, m_code, m_amount, m_payer, m_date, save, m_from, m_to, show, refresh, m_print, m_received,
                      m_paidIn});

    fillPayers();
    // The receiver is derived, not entered: when the cash box pays, the partner receives, and
    // otherwise the cash box does. The activated signal comes only from a choice by the user, not
    // from fillPayers() changing the index.
    connect(m_payer, &QComboBox::activated, this, [this] {
        m_receiver->setText(m_payer->currentText() == texts::kPayerCash ? texts::kPayerPartner : texts::kPayerCash);
    });
    connect(save, &QPushButton::clicked, this, &PartnerCashTab::save);
    connect(refresh, &QPushButton::clicked, this, &PartnerCashTab::refresh);
    connect(show, &QPushButton::clicked, this, &PartnerCashTab::showPeriod);
    connect(m_print, &QPushButton::clicked, this, &PartnerCashTab::print);
    // A print always matches the period and the partner it names: changing either takes it back.
    for (QDateEdit *picker : {m_from, m_to})
        connect(picker, &QDateEdit::dateChanged, m_print, [this] { m_print->setEnabled(false); });
    grid::onCellClick(m_partners, [this](int row, int) { choosePartner(row); });
    // The handlers pass their own grid, which is how deleteFrom() tells the received side from the
    // paid-in side.
    grid::onCellClick(m_received, [this](int row, int column) { deleteFrom(m_received, row, column); });
    grid::onCellClick(m_paidIn, [this](int row, int column) { deleteFrom(m_paidIn, row, column); });
}

QList<QAbstractButton *> PartnerCashTab::printButtons() const
{
    return {m_print};
}

// When the read fails, m_contacts keeps its former content, because the exception comes before the
// assignment, and the grid is filled from that.
void PartnerCashTab::load()
{
    try {
        m_contacts = partnerContacts(m_context.year());
    } catch (const DatabaseError &error) {
        qWarning("partner cash: %s", error.what());
        m_context.prompter().error(sharedtexts::kReadFailed);
    }
    m_partners->setRowCount(int(m_contacts.size()));
    // Grid rows follow m_contacts one to one, since choosePartner() uses the clicked row as the
    // index.
    for (int row = 0; row < m_contacts.size(); ++row) {
        const PartnerContact &c = m_contacts.at(row);
        grid::setText(m_partners, row, 0, c.mtr);
        grid::setText(m_partners, row, 1, c.nom);
        grid::setText(m_partners, row, 2, c.tel);
    }
}

void PartnerCashTab::fillPayers()
{
    // Cleared first because this runs again after each operation, and the two payers would
    // otherwise pile up. Index -1 leaves neither chosen, so a payer has to be picked anew for each
    // movement.
    m_payer->clear();
    m_payer->addItems({texts::kPayerCash, texts::kPayerPartner});
    m_payer->setCurrentIndex(-1);
}

// Moves the chosen partner into the entry panel and lists his whole account. A row outside the
// contacts, or a user without the accounting right, changes nothing.
void PartnerCashTab::choosePartner(int row)
{
    if (row < 0 || row >= m_contacts.size() || !hasAccountingRight(m_context))
        return;
    const PartnerContact &chosen = m_contacts.at(row);
    if (chosen.mtr != m_number->text())
        m_print->setEnabled(false);
    m_number->setText(chosen.mtr);
    // Set with showStoredText() because save(), print() and deleteFrom() read the name back with
    // storedText().
    showStoredText(m_name, chosen.nom);
    m_phone->setText(chosen.tel);
    listAllDates();
}

void PartnerCashTab::listAllDates()
{
    try {
        // With no partner chosen the number is empty, which gives an empty account: both grids are
        // cleared and the sums are zero.
        showAccount(partnerAccount(m_context.year(), m_number->text()));
    } catch (const DatabaseError &error) {
        qWarning("partner cash: %s", error.what());
        m_context.prompter().error(sharedtexts::kReadFailed);
    }
}

// The account is kept as well as shown, because deleteFrom() looks up clicked rows in it and
// print() stages it. Any new listing must therefore go through here, or the grids and m_account
// would disagree.
void PartnerCashTab::showAccount(const PartnerAccount &account)
{
    m_account = account;
    fillMovements(m_received, account.received);
    fillMovements(m_paidIn, account.paidIn);
    m_paidSum->setText(account.paidSum.toText());
    m_receivedSum->setText(account.receivedSum.toText());
    m_balanceWord->setText(account.balanceWord);
    m_balance->setText(account.balanceAmount);
}

// Sends the form to the ledger, which decides whether it is accepted. After a refusal the entries
// stay in place to be corrected; after a success they are cleared later, by finishOperation().
void PartnerCashTab::save()
{
    if (!hasAccountingRight(m_context))
        return;
    // The trimmed amount is put back into the box, so the office sees the text that is sent.
    m_amount->setText(m_amount->text().trimmed());
    const PartnerForm form{m_number->text(), storedText(m_name), m_code->currentText(), m_amount->text(),
                           m_payer->currentText(), m_date->date()};
    const ledger::Outcome outcome = recordMovement(m_context.year(), form,
                                                   {m_context.session().panel(Session::User), m_context.now()});
    if (!outcome.done()) {
        m_context.prompter().error(outcome.message);
        // The amount is the only field the tab moves the focus to; for others the message alone
        // tells what is wrong.
        if (outcome.focus == ledger::Field::Amount)
            m_amount->setFocus();
        return;
    }
    m_success->start([this] { finishOperation(); });
}

// Returns the tab to entry: payer and amount are emptied, the full account is listed and the
// progress bar goes back to 0. The chosen partner and the period dates are kept.
void PartnerCashTab::refresh()
{
    if (!hasAccountingRight(m_context))
        return;
    fillPayers();
    m_amount->clear();
    m_amount->setFocus();
    // The listing goes back to all dates, which a print of the period would not match.
    m_print->setEnabled(false);
    listAllDates();
    m_success->stop();
    m_bar->setValue(0);
}

void PartnerCashTab::showPeriod()
{
    if (!hasAccountingRight(m_context))
        return;
    try {
        // The account is read before anything is shown, so a failed read leaves the former listing
        // and skips the enabling of the print below.
        showAccount(partnerAccount(m_context.year(), m_number->text(), m_from->date(), m_to->date()));
    } catch (const DatabaseError &error) {
        qWarning("partner cash: %s", error.what());
        m_context.prompter().error(sharedtexts::kReadFailed);
        return;
    }
    // Reached only once the period has been read and listed, so the print that follows has a
    // matching account in m_account.
    m_print->setEnabled(true);
}

void PartnerCashTab::print()
{
    if (!hasAccountingRight(m_context) || !m_printWait)
        return;
    try {
        // Stages the listed account without reading it again. The heading takes its dates from the
        // pickers, which still name the listed period because changing either one disables the
        // button.
        stagePartnerAccount(m_context.year(), m_account,
                            {storedText(m_name), m_phone->text(), m_from->date(), m_to->date()});
    } catch (const DatabaseError &error) {
        qWarning("partner cash: %s", error.what());
        m_context.prompter().error(userMessage(error, texts::kWriteFailed));
        // Leaving here keeps the report from opening on a print table that was not refilled.
        return;
    }
    // The report reads the print table, so it may open only after the staging above has been
    // committed.
    m_printWait->start([this] { reports::open(m_context, kPartnerReport); });
}

// Takes back the movement whose delete cell was clicked. Clicks on other columns and on rows
// beyond the list are ignored, and the question comes before any write, with No as its default
// answer.
void PartnerCashTab::deleteFrom(QTableWidget *grid, int row, int column)
{
    const bool received = grid == m_received;
    // Bound by reference because the row is later removed from m_account itself, not from a copy.
    QList<PartnerMovement> &movements = received ? m_account.received : m_account.paidIn;
    if (column != kDeleteColumn || row < 0 || row >= movements.size() || !hasAccountingRight(m_context))
        return;
    // A copy, so the aut that is reversed belongs to the amount the question named.
    const PartnerMovement movement = movements.at(row);
    Prompter &prompter = m_context.prompter();
    if (!prompter.askYesNo(texts::kConfirmAmountDelete + movement.mon, Prompter::Icon::Information, Prompter::Answer::No))
        return;
    // The names are seen from the cash box: what the partner received is what it paid him, hence
    // PartnerPaid for the received grid.
    const auto source = received ? ledger::ReversalSource::PartnerPaid : ledger::ReversalSource::PartnerPaidIn;
    const ledger::Outcome outcome = deleteMovement(m_context.year(), source, movement.aut, storedText(m_name),
                                                   {m_context.session().panel(Session::User), m_context.now()});
    // Only these two results keep the row. NotFound passes on, since a movement that is already
    // gone should leave the grid too.
    if (outcome.status == ledger::Outcome::Status::Refused || outcome.status == ledger::Outcome::Status::Failed) {
        prompter.error(outcome.message);
        return;
    }
    // Taken back now or already before: the row cannot be clicked again.
    movements.removeAt(row);
    // List and grid must lose the same row together: after row 1 goes, the former row 2 is row 1
    // in both, and the next click still finds its movement.
    grid->removeRow(row);
    // A movement that was already gone gets no success message and no new balance, because nothing
    // was booked.
    if (outcome.done())
        m_success->start([this] { finishOperation(); });
}

// Closes a successful save or delete: it reports it, resets the entry panel, refreshes the cash
// balance in the session's panel and lists the account again.
void PartnerCashTab::finishOperation()
{
    m_context.prompter().information(texts::kDone);
    // The listing below goes back to all dates, so the print has to wait until a period is shown
    // again.
    m_print->setEnabled(false);
    fillPayers();
    try {
        m_context.session().setPanel(Session::CashBalance, ledger::cashBalanceText(m_context.year()));
    } catch (const DatabaseError &error) {
        // Only logged: the movement is already booked, and a balance that cannot be read should
        // not stop the panel from being cleared and the account from being listed.
        qWarning("partner cash: %s", error.what());
    }
    m_amount->clear();
    m_amount->setFocus();
    // Reads the account anew, so the sums and the balance word take in the change and m_account
    // matches the grids.
    listAllDates();
}

} // namespace qalvor::partnercash
