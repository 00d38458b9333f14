/*
 * Runs the expense tab: an entry form on one side, the history with its total and print on the
 * other. A saved or deleted expense goes through the ledger functions, then the progress ramp,
 * then finishOperation(), which clears the form and lists the year again. The listing shown is
 * kept in m_listing, which serves the print and the delete cell, while the model holds the same
 * lines for the grid. Printing is open only after a period has been shown and until the dates or
 * the data change through a finished operation.
 */
#include "expenses/widgets/expensestab.h"

#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/prompter.h"
#include "core/yeardatabase.h"
#include "expenses/expensereport.h"
#include "expenses/expensetexts.h"
#include "expenses/widgets/expenselinesmodel.h"
#include "ledger/amounts.h"
#include "ledger/cashbalance.h"
#include "ledger/cashlinestorage.h"
#include "ledger/widgets/codepicker.h"
#include "platform/reportservice.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/printwait.h"
#include "platform/widgets/progressramp.h"
#include "platform/widgets/waitcursor.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace qalvor::expenses {
namespace {

void tellFailure(AppContext &context, const DatabaseError &error)
{
    // The log gets the technical text, the user a readable message.
    qWarning("expenses: %s", error.what());
    context.prompter().error(userMessage(error, texts::kWriteFailed));
}

} // namespace

// Builds the controls, lays them out and connects them; nothing is read from the database for the
// history until load() is called. The period starts 30 days back and ends today, so on 31 March it
// runs from 1 March.
ExpensesTab::ExpensesTab(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_code(listBox(QStringLiteral("Combo8"), this))
    , m_statement(textBox(QStringLiteral("Text9"), this))
    , m_date(datePicker(QStringLiteral("DT15"), context.today(), this))
    , m_amount(textBox(QStringLiteral("Text10"), this))
    , m_from(datePicker(QStringLiteral("DT16"), context.today().addDays(-30), this))
    , m_to(datePicker(QStringLiteral("DT17"), context.today(), this))
    , m_grid(new QTableView(this))
    , m_lines(new ExpenseLinesModel(this))
    , m_total(plainLabel(QStringLiteral("0"), this, QStringLiteral("Label43")))
    , m_print(namedButton(texts::kPrint, QStringLiteral("Command19"), this))
{
    QWidget *entry = panel(QStringLiteral("Picture15"), this);
    QWidget *history = panel(QStringLiteral("Picture16"), this);
    filterAmount(m_amount);
    m_grid->setObjectName(QStringLiteral("grd19"));
    m_grid->setModel(m_lines);
    // The widths stand in the order of the model's Column enum. The key column, which comes first,
    // gets 0 and so takes no room.
    grid::prepareView(m_grid, {0, twips(4700), twips(2000), twips(3000), twips(2000), twips(1200), twips(800)});
    m_total->setLayoutDirection(Qt::LeftToRight);
    // There is no shown period to print yet; showPeriod() enables the button.
    m_print->setEnabled(false);

    // The code's other half and category, which the picker resolves; never shown.
    auto *complement = plainLabel(QString(), this, QStringLiteral("Label23"));
    auto *category = plainLabel(QString(), this, QStringLiteral("Label40"));
    complement->hide();
    category->hide();
    auto *picker = new ledger::CodePicker(context, m_code, texts::kExpenses, complement, category,
                                          ledger::CodePicker::Preset::LastCodeWhenShown);
    picker->setFocusTarget(m_statement, false);

    auto *save = namedButton(texts::kSave, QStringLiteral("Command18"), entry);
    auto *form = new QFormLayout(entry);
    form->addRow(plainLabel(texts::kCode, entry), m_code);
    form->addRow(plainLabel(texts::kStatement, entry), m_statement);
    form->addRow(plainLabel(texts::kDate, entry), m_date);
    form->addRow(plainLabel(texts::kSpentAmount, entry), m_amount);
    form->addRow(save);
    makeDefaultButton(save, {m_statement, m_amount, m_date});

    auto *show = namedButton(texts::kShow, QStringLiteral("Command20"), history);
    auto *bar = new QProgressBar(history);
    bar->setObjectName(QStringLiteral("ProgressBar6"));
    bar->setTextVisible(false);
    m_success = new ProgressRamp(bar, context);
    auto *range = new QHBoxLayout;
    range->addWidget(plainLabel(texts::kFromDate, history));
    range->addWidget(m_from);
    range->addWidget(plainLabel(texts::kTo, history));
    range->addWidget(m_to);
    range->addWidget(show);
    range->addStretch(1);
    range->addWidget(m_print);
    auto *sum = new QHBoxLayout;
    sum->addWidget(plainLabel(texts::kTotal, history));
    sum->addWidget(m_total);
    sum->addStretch(1);
    auto *column = new QVBoxLayout(history);
    column->addLayout(range);
    column->addWidget(m_grid, 1);
    column->addLayout(sum);
    column->addWidget(bar);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(entry);
    layout->addWidget(history, 1);
    setTabOrderChain({m_code, m_statement, m_date, m_amount, save, m_from, m_to, show, m_print, m_grid});

    connect(save, &QPushButton::clicked, this, &ExpensesTab::save);
    connect(show, &QPushButton::clicked, this, &ExpensesTab::showPeriod);
    connect(m_print, &QPushButton::clicked, this, &ExpensesTab::print);
    // A print always matches the period it names: a change of the dates after "عرض" takes it back.
    for (QDateEdit *picker : {m_from, m_to})
        connect(picker, &QDateEdit::dateChanged, m_print, [this] { m_print->setEnabled(false); });
    grid::onCellClick(m_grid, [this](int row, int column) { cellClicked(row, column); });
}

QList<QAbstractButton *> ExpensesTab::printButtons() const
{
    return {m_print};
}

void ExpensesTab::load()
{
    listAll();
}

void ExpensesTab::listAll()
{
    const WaitCursor busy;
    try {
        showListing(listExpenses(m_context.year()));
    } catch (const DatabaseError &error) {
        // A failed read leaves the former listing and total in place, as showListing() is not
        // reached.
        qWarning("expenses: %s", error.what());
        m_context.prompter().error(sharedtexts::kReadFailed);
    }
}

void ExpensesTab::showListing(const ExpenseListing &listing)
{
    // The copy and the model must hold the same lines in the same order, because cellClicked()
    // uses the grid's row number as an index into m_listing.
    m_listing = listing;
    m_lines->setLines(listing.lines);
    m_total->setText(listing.total.toText());
}

void ExpensesTab::save()
{
    if (!hasAccountingRight(m_context))
        return;
    // The trimmed text is put back into the boxes, so what the user sees is what gets recorded.
    m_statement->setText(m_statement->text().trimmed());
    m_amount->setText(m_amount->text().trimmed());
    const ExpenseForm form{m_code->currentText(), m_statement->text(), m_amount->text(), m_date->date()};
    const ledger::Outcome outcome = recordExpense(m_context.year(), form,
                                                  {m_context.session().panel(Session::User), m_context.now()});
    // On failure the form keeps its contents, and the focus goes to the field to correct when the
    // outcome names one.
    if (!outcome.done()) {
        m_context.prompter().error(outcome.message);
        if (outcome.focus == ledger::Field::Statement)
            m_statement->setFocus();
        else if (outcome.focus == ledger::Field::Amount)
            m_amount->setFocus();
        return;
    }
    // The form is cleared and the list read again from the ramp's callback, not here.
    m_success->start([this] { finishOperation(); });
}

void ExpensesTab::showPeriod()
{
    if (!hasAccountingRight(m_context))
        return;
    try {
        // The wait cursor lives inside the try block, so it is gone before the handler shows its
        // message.
        const WaitCursor busy;
        showListing(listExpenses(m_context.year(), m_from->date(), m_to->date()));
    } catch (const DatabaseError &error) {
        qWarning("expenses: %s", error.what());
        m_context.prompter().error(sharedtexts::kReadFailed);
        return;
    }
    // Reached only when the listing was read, so m_listing and the two date boxes now agree.
    m_print->setEnabled(true);
}

void ExpensesTab::print()
{
    // Without a PrintWait, which is set from outside after construction, the button does nothing.
    if (!hasAccountingRight(m_context) || !m_printWait)
        return;
    try {
        const WaitCursor busy;
        // Stages the lines already on screen and does not query again. The dates are taken from
        // the boxes, which still name the listed period because changing them disables the button.
        stageExpenses(m_context.year(), m_listing, m_from->date(), m_to->date());
    } catch (const DatabaseError &error) {
        tellFailure(m_context, error);
        return;
    }
    // The report reads the staged table, so it is opened only after staging has succeeded.
    m_printWait->start([this] { reports::open(m_context, kExpenseReport); });
}

void ExpensesTab::cellClicked(int row, int column)
{
    // The right is tested last, so a click on another cell or outside the listed rows ends before
    // that test.
    if (column != ExpenseLinesModel::Delete || row < 0 || row >= m_listing.lines.size() || !hasAccountingRight(m_context))
        return;
    // A copy, since the entry itself is removed from m_listing further down.
    const ExpenseLine line = m_listing.lines.at(row);
    Prompter &prompter = m_context.prompter();
    // No is the preselected answer, so a hasty Enter deletes nothing.
    if (!prompter.askYesNo(texts::kConfirmAmountDelete + line.mon, Prompter::Icon::Information, Prompter::Answer::No))
        return;
    const ledger::Outcome outcome = deleteExpense(m_context.year(), line.aut, line.dec,
                                                  {m_context.session().panel(Session::User), m_context.now()});
    // The row stays when the deletion was refused or failed, because the expense is then still
    // stored.
    if (outcome.status == ledger::Outcome::Status::Refused || outcome.status == ledger::Outcome::Status::Failed) {
        prompter.error(outcome.message);
        return;
    }
    // Taken back now or already before: the row cannot be clicked again.
    m_listing.lines.removeAt(row);
    // Removed from the model as well as from m_listing; if only one changed, later clicks would
    // hit the wrong expense.
    m_lines->removeLine(row);
    // When this call did not do the deletion itself, there is no success to announce and the form
    // keeps its contents.
    if (outcome.done())
        m_success->start([this] { finishOperation(); });
}

void ExpensesTab::finishOperation()
{
    m_context.prompter().information(texts::kDone);
    // listAll() below shows the whole year, which no longer matches the period in the date boxes,
    // so printing waits for another showPeriod().
    m_print->setEnabled(false);
    m_statement->clear();
    m_amount->clear();
    m_statement->setFocus();
    listAll();
    try {
        // The balance in the session panel is read again because the operation changed the cash. A
        // failure here is only logged, as the operation itself is already done.
        m_context.session().setPanel(Session::CashBalance, ledger::cashBalanceText(m_context.year()));
    } catch (const DatabaseError &error) {
        qWarning("expenses: %s", error.what());
    }
}

} // namespace qalvor::expenses
