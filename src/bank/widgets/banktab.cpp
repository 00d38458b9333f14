/*
 * Builds the bank tab and runs its four actions: save an operation, show a period, delete a row
 * and print the list. The history read by show is kept in m_shown, which fills the grids and is
 * later staged by print, so paper and screen come from one reading. A finished save or deletion
 * goes through the progress popup to finishOperation, which reloads the whole history. The print
 * button is switched off whenever the lines or the period change, and showPeriod switches it on
 * again.
 */
#include "bank/widgets/banktab.h"

#include "bank/bankdesk.h"
#include "bank/bankreport.h"
#include "bank/banktexts.h"
#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/prompter.h"
#include "core/session.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "ledger/amounts.h"
#include "ledger/cashbalance.h"
#include "ledger/cashlinestorage.h"
#include "ledger/widgets/codepicker.h"
#include "platform/reportservice.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/printwait.h"
#include "platform/widgets/progressramp.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace qalvor::bank {
namespace {

using namespace texts;

// The order must match the headers, widths and cells in fill. Aut and Opening are given no caption
// and width 0: they carry the row's key and its act, which cellClicked reads back from the grid.
enum Column { Aut, Statement, Amount, Day, Delete, Opening };

QTableWidget *historyGrid(const QString &name, QWidget *parent)
{
    auto *grid = new QTableWidget(parent);
    grid->setObjectName(name);
    // The statement takes the width the other columns leave, so that a statement (and the year at its
    // end) is not cut short beside a wide delete column.
    grid::giveFreeWidthTo(grid, Statement);
    return grid;
}

// An empty list still sets up the headers, which is how the constructor prepares both grids before
// anything is loaded.
void fill(QTableWidget *grid, const QList<BankRow> &rows)
{
    grid::prepare(grid, {QString(), kStatementCaption, kAmountHeader, kDateCaption, QString(), QString()},
                  {0, twips(3000), twips(1500), twips(1300), twips(700), 0});
    grid->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        const BankRow &r = rows.at(row);
        const QStringList cells = {QString::number(r.aut), r.dec, r.mon, shownDay(r.dat), kDeleteCell, r.act};
        for (int column = 0; column < cells.size(); ++column)
            grid::setText(grid, row, column, cells.at(column));
    }
}

// A grid under its caption, its total beside the total's caption below it.
QWidget *titledGrid(const QString &caption, QTableWidget *grid, const QString &totalCaption, QLabel *total,
                    QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(plainLabel(caption, box));
    layout->addWidget(grid, 1);
    auto *sum = new QHBoxLayout;
    sum->addWidget(plainLabel(totalCaption, box));
    sum->addWidget(total);
    sum->addStretch(1);
    layout->addLayout(sum);
    return box;
}

} // namespace

// The period starts out as the last 30 days up to today. m_printHolder has to be created before
// m_print, which takes it as its parent.
BankTab::BankTab(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_code(new QComboBox(this))
    , m_type(new QComboBox(this))
    , m_statement(textBox(QStringLiteral("Text13"), this))
    , m_amount(textBox(QStringLiteral("Text12"), this))
    , m_date(datePicker(QStringLiteral("DT18"), context.today(), this))
    , m_from(datePicker(QStringLiteral("DT19"), context.today().addDays(-30), this))
    , m_to(datePicker(QStringLiteral("DT20"), context.today(), this))
    , m_withdrawals(historyGrid(QStringLiteral("grd20"), this))
    , m_deposits(historyGrid(QStringLiteral("grd21"), this))
    , m_deposited(figureLabel(QStringLiteral("Label33"), this))
    , m_withdrawn(figureLabel(QStringLiteral("Label32"), this))
    , m_balance(figureLabel(QStringLiteral("Label30"), this))
    , m_printHolder(new QWidget(this))
    , m_print(namedButton(kPrint, QStringLiteral("Command30"), m_printHolder))
{
    m_code->setObjectName(QStringLiteral("Combo11"));
    filterAmount(m_amount);
    // Both buttons are created inside the panel builders and handed back through these pointers,
    // so the builders must run before the tab order and the connections below use them.
    QPushButton *save = nullptr;
    QPushButton *showButton = nullptr;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(entryStrip(&save));
    layout->addWidget(historyPanel(&showButton), 1);

    fill(m_withdrawals, {});
    fill(m_deposits, {});
    // No period has been shown yet, so there is nothing to print.
    setPrintable(false);
    setTabOrderChain({m_code, m_statement, m_amount, m_date, save, m_from, m_to, showButton, m_print, m_withdrawals, m_deposits});
    makeDefaultButton(save, {m_statement, m_amount, m_date});

    connect(save, &QPushButton::clicked, this, &BankTab::save);
    connect(showButton, &QPushButton::clicked, this, &BankTab::showPeriod);
    connect(m_print, &QPushButton::clicked, this, &BankTab::print);
    // A print always matches the lines shown: a changed period needs "عرض" again.
    for (QDateEdit *picker : {m_from, m_to})
        connect(picker, &QDateEdit::dateChanged, this, [this] { setPrintable(false); });
    // Both grids share one handler; the grid is passed along because it tells a withdrawal from a
    // deposit.
    for (QTableWidget *grid : {m_withdrawals, m_deposits}) {
        grid::onCellClick(grid, [this, grid](int row, int column) { cellClicked(grid, row, column); });
        grid->installEventFilter(this);
    }
}

// The code picker with its hidden findings, the statement, the amount under the caption the code
// names, the date and the save with its popup's bar.
QWidget *BankTab::entryStrip(QPushButton **save)
{
    // The picker's findings that only the save reads: never shown.
    auto *hidden = new QWidget(this);
    hidden->hide();
    // The tab created this box as its own child; moving it under the hidden widget keeps it out of
    // sight while its text stays readable for save.
    m_type->setParent(hidden);
    m_type->setObjectName(QStringLiteral("Combo12"));
    m_type->addItems(kBankOperations);
    // With no operation selected, the type that save reads is empty until one is set.
    m_type->setCurrentIndex(-1);
    QWidget *entry = panel(QStringLiteral("Picture19"), this);
    auto *amountCaption = plainLabel(kAmountCaption, entry, QStringLiteral("Label31(53)"));
    // Wide enough for the caption of every operation the picker may name.
    int captionWidth = 0;
    for (const QString &type : kBankOperations)
        captionWidth = std::max(captionWidth, amountCaption->fontMetrics().horizontalAdvance(kAmountOfThe + type));
    // The minimum is the widest caption plus the label's margin on both sides and 4 pixels to
    // spare: a text of 120 with a margin of 2 gives 128. The form then need not shift when the
    // caption changes.
    amountCaption->setMinimumWidth(captionWidth + amountCaption->margin() * 2 + 4);
    auto *picker = new ledger::CodePicker(m_context, m_code, kBank, plainLabel(QString(), hidden, QStringLiteral("Label29")),
                                          plainLabel(QString(), hidden, QStringLiteral("Label41")));
    // The picker gets the hidden type box and the amount caption, the two controls that depend on
    // the chosen code.
    picker->setBankControls(m_type, amountCaption);
    picker->setFocusTarget(m_statement, true);

    *save = namedButton(kSave, QStringLiteral("Command31"), entry);
    auto *bar = new QProgressBar(entry);
    bar->setObjectName(QStringLiteral("ProgressBar7"));
    bar->setTextVisible(false);
    bar->setMaximumWidth(twips(1500));
    bar->hide();
    // m_popup has no value before this line, so the strip must be built before a save or a
    // deletion can start it.
    m_popup = new ProgressRamp(bar, m_context);
    auto *form = new QGridLayout(entry);
    form->addWidget(plainLabel(kCodeLabel, entry), 0, 0);
    form->addWidget(m_code, 0, 1);
    form->addWidget(plainLabel(kStatementCaption, entry), 0, 2);
    form->addWidget(m_statement, 0, 3);
    form->addWidget(amountCaption, 1, 0);
    form->addWidget(m_amount, 1, 1);
    form->addWidget(plainLabel(kDateCaption, entry), 1, 2);
    auto *day = new QHBoxLayout;
    day->addWidget(m_date);
    day->addStretch(1);
    form->addLayout(day, 1, 3);
    form->addWidget(*save, 0, 4);
    form->addWidget(bar, 1, 4);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 2);
    return entry;
}

// The period with its listing and print, both grids with their totals, and the balance.
QWidget *BankTab::historyPanel(QPushButton **showButton)
{
    QWidget *history = panel(QStringLiteral("Picture18"), this);
    *showButton = namedButton(kShow, QStringLiteral("Command29"), history);
    // The print button is a child of the holder and moves into the panel with it.
    m_printHolder->setParent(history);
    auto *printLayout = new QHBoxLayout(m_printHolder);
    printLayout->setContentsMargins(0, 0, 0, 0);
    printLayout->addWidget(m_print);
    auto *range = new QHBoxLayout;
    range->addWidget(plainLabel(kFromDate, history));
    range->addWidget(m_from);
    range->addWidget(plainLabel(kTo, history));
    range->addWidget(m_to);
    range->addWidget(*showButton);
    range->addStretch(1);
    range->addWidget(m_printHolder);
    auto *grids = new QHBoxLayout;
    grids->addWidget(titledGrid(kWithdrawalsCaption, m_withdrawals, kWithdrawalsTotal, m_withdrawn, history));
    grids->addWidget(titledGrid(kDepositsCaption, m_deposits, kDepositsTotal, m_deposited, history));
    auto *balance = new QHBoxLayout;
    balance->addWidget(plainLabel(kBalanceCaption, history));
    balance->addWidget(m_balance);
    balance->addStretch(1);
    auto *layout = new QVBoxLayout(history);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(range);
    layout->addLayout(grids, 1);
    layout->addLayout(balance);
    return history;
}

// Watches both grids, as installed in the constructor. Only a key press on the delete column of a
// current row is taken; everything else goes on to the base class.
bool BankTab::eventFilter(QObject *watched, QEvent *event)
{
    auto *grid = qobject_cast<QTableWidget *>(watched);
    if (grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && grid->currentRow() >= 0
            && grid->currentColumn() == Delete) {
            cellClicked(grid, grid->currentRow(), Delete);
            // Returning true ends the event here, so the table does not also act on the key.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QList<QAbstractButton *> BankTab::printButtons() const
{
    return {m_print};
}

// Without a period, show reads the whole history.
void BankTab::load()
{
    show(std::nullopt);
}

// The page's print wait gives back to each print button the state it had when the wait started.
void BankTab::setPrintable(bool printable)
{
    m_print->setEnabled(printable);
}

// Checks the right, books the entry through saveBankOperation and reports the result. On a
// database error or a refusal the boxes keep their text, so the user can correct it and save
// again; only finishOperation empties them.
void BankTab::save()
{
    if (!hasAccountingRight(m_context))
        return;
    // The trimmed text goes back into the boxes first, so what is booked is what the user sees.
    m_statement->setText(m_statement->text().trimmed());
    m_amount->setText(m_amount->text().trimmed());
    const BankEntry entry{m_code->currentText(), m_statement->text(), m_amount->text(), m_type->currentText(),
                          m_date->date()};
    ledger::Outcome outcome;
    try {
        outcome = saveBankOperation(m_context.year(), entry,
                                    {m_context.session().panel(Session::User), m_context.now()});
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kWriteFailed, error);
        return;
    }
    // The message comes before the focus change, so the cursor is in the box at fault once the
    // message is closed. An outcome that names neither field leaves the focus alone.
    if (!outcome.done()) {
        m_context.prompter().error(outcome.message);
        if (outcome.focus == ledger::Field::Statement)
            m_statement->setFocus();
        else if (outcome.focus == ledger::Field::Amount)
            m_amount->setFocus();
        return;
    }
    // The boxes are emptied and the history is reloaded only when the popup calls back.
    m_popup->start([this] { finishOperation(); });
}

// The success popup of a save or a deletion: the boxes emptied, the whole history again and the new
// cash balance in the status bar.
void BankTab::finishOperation()
{
    m_context.prompter().information(sharedtexts::kDone);
    setPrintable(false);
    m_statement->clear();
    m_amount->clear();
    m_statement->setFocus();
    show(std::nullopt);
    // The operation is already stored at this point, so a failed read of the cash balance is only
    // logged and the status bar keeps its old figure.
    try {
        const QString cash = ledger::cashBalanceText(m_context.year());
        m_context.session().setPanel(Session::CashBalance, cash);
    } catch (const DatabaseError &error) {
        qWarning("bank tab: %s", error.what());
    }
}

// This is the one place that passes true to setPrintable, since the printed list needs a chosen
// period.
void BankTab::showPeriod()
{
    if (!hasAccountingRight(m_context))
        return;
    show(Period{m_from->date(), m_to->date()});
    setPrintable(true);
}

// Reads the history and refills grids and figures from it. For deposits of 500 and 120 and a
// withdrawal of 200, the labels show 620, 200 and a balance of 420.
void BankTab::show(const std::optional<Period> &period)
{
    m_withdrawals->hide();
    m_deposits->hide();
    // Cleared before the read, so that after a failure the tab shows an empty history and not the
    // lines of the previous period.
    m_shown = {};
    try {
        m_shown = bankHistory(m_context.year(), period);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kReadFailed, error);
    }
    fill(m_withdrawals, m_shown.withdrawals);
    fill(m_deposits, m_shown.deposits);
    m_deposited->setText(m_shown.deposited.toText());
    m_withdrawn->setText(m_shown.withdrawn.toText());
    m_balance->setText(m_shown.balance().toText());
    m_withdrawals->show();
    m_deposits->show();
}

// Deletes the operation behind a row. The checks run from cheap to final: column and right,
// opening row, still stored, refusal, questions, and only then the deletion. Leaving at any step
// before that changes nothing in the bank's rows.
void BankTab::cellClicked(QTableWidget *grid, int row, int column)
{
    if (column != Delete || !hasAccountingRight(m_context))
        return;
    Prompter &prompter = m_context.prompter();
    // The year's opening row is refused from the grid's own cell, without asking the database.
    if (grid::text(grid, row, Opening) == QLatin1String("1")) {
        prompter.error(kCannotDeleteLine);
        return;
    }
    const qint64 aut = grid::text(grid, row, Aut).toLongLong();
    const BankGrid side = grid == m_withdrawals ? BankGrid::Withdrawals : BankGrid::Deposits;
    ledger::Outcome outcome;
    try {
        YearDatabase &year = m_context.year();
        // The operation may have gone since the grid was filled; its row then just disappears,
        // with no question asked.
        if (!bankOperationStored(year, aut)) {
            dropRow(grid, row);
            return;
        }
        // Asked first, so that nobody answers questions about a deletion that would be refused
        // anyway.
        const QString refusal = ledger::refusalBeforeQuestions(year, bankReversal(side, aut), m_context.today());
        if (!refusal.isEmpty()) {
            prompter.error(refusal);
            return;
        }
        // Each question has No as its default answer, and a single No ends the deletion.
        for (const QString &question : ledger::reversalQuestions(bankReversal(side, aut).source, grid::text(grid, row, Amount))) {
            if (!prompter.askYesNo(question, Prompter::Icon::Information, Prompter::Answer::No))
                return;
        }
        outcome = deleteBankOperation(year, side, aut, {m_context.session().panel(Session::User), m_context.now()});
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kWriteFailed, error);
        return;
    }
    // In these two cases the row stays in the grid. Any other outcome removes it, but only a done
    // one starts the popup and the reload.
    if (outcome.status == ledger::Outcome::Status::Refused || outcome.status == ledger::Outcome::Status::Failed) {
        prompter.error(outcome.message);
        return;
    }
    // Gone from the grid at once, so that it cannot be taken back twice.
    dropRow(grid, row);
    if (outcome.done())
        m_popup->start([this] { finishOperation(); });
}

// A row whose operation is no longer stored leaves the grid and what a print would stage.
void BankTab::dropRow(QTableWidget *grid, int row)
{
    // The key must be read before removeRow, because afterwards the same index points to the next
    // row or to none.
    const qint64 aut = grid::text(grid, row, Aut).toLongLong();
    grid->removeRow(row);
    for (QList<BankRow> *rows : {&m_shown.withdrawals, &m_shown.deposits})
        rows->removeIf([aut](const BankRow &r) { return r.aut == aut; });
    // The totals under the grids are not recounted here, so the list cannot be printed until a
    // period is shown again.
    setPrintable(false);
}

// Stages the rows in m_shown with the figures as the labels show them, without reading the history
// again. The pickers still hold the period of those rows, because changing either one switches the
// print off.
void BankTab::print()
{
    if (!hasAccountingRight(m_context))
        return;
    // All three fields are plain text, so a swapped order would compile and print the wrong
    // totals: deposited, withdrawn, balance.
    const ShownFigures figures{m_deposited->text(), m_withdrawn->text(), m_balance->text()};
    try {
        stageBankList(m_context.year(), m_shown, {m_from->date(), m_to->date()}, figures);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kWriteFailed, error);
        return;
    }
    // The wait is null until setPrintWait is called, and without it no report opens. The report
    // opens from the callback, after the rows have been staged.
    if (m_printWait)
        m_printWait->start([this] { reports::open(m_context, kBankReport); });
}

} // namespace qalvor::bank
