/*
 * Shows the cash movement of a chosen period: its lines, the sums per account and five overall
 * figures. The period buttons set the two date pickers and go through showPeriod() to list(),
 * which fills both tables and all figures from one read. Printing stages the lines and figures as
 * they stand on screen, then waits before the report opens. A click in the delete column reverses
 * the line's operation after checks and questions, and a progress ramp then lists the same period
 * again and renews the cash balance in the session.
 */
#include "cashdesk/widgets/movementtab.h"

#include "ledger/amounts.h"
#include "cashdesk/cashmovement.h"
#include "cashdesk/movementlinesmodel.h"
#include "cashdesk/movementreport.h"
#include "cashdesk/pagerows.h"
#include "ledger/cashbalance.h"
#include "ledger/reversal.h"
#include "ledger/cashlinestorage.h"
#include "cashdesk/cashtexts.h"
#include "cashdesk/widgets/cashparts.h"
#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/displaytext.h"
#include "core/prompter.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "platform/widgets/controls.h"
#include "platform/reportservice.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/printwait.h"
#include "platform/widgets/progressramp.h"
#include "platform/widgets/waitcursor.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qalvor::cashdesk {

using namespace qalvor::ledger;

// Both pickers start on today's date, but nothing is listed until a period button is clicked.
// m_refresh is set in the body because it needs the progress bar created there.
MovementTab::MovementTab(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_from(datePicker(QStringLiteral("DT21"), context.today(), this))
    , m_to(datePicker(QStringLiteral("DT22"), context.today(), this))
    , m_model(new MovementLinesModel(context.year(), this))
    , m_lines(new QTableView(this))
    , m_totals(new QTableWidget(this))
    , m_previous(figureLabel(QStringLiteral("Label42"), this))
    , m_in(figureLabel(QStringLiteral("Label34"), this))
    , m_out(figureLabel(QStringLiteral("Label35"), this))
    , m_netCaption(plainLabel(texts::kNetToday, this, QStringLiteral("Label5(26)")))
    , m_net(figureLabel(QStringLiteral("Label44"), this))
    , m_closing(figureLabel(QStringLiteral("Label36"), this))
    , m_print(namedButton(texts::kPrint, QStringLiteral("Command32"), this))
{
    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("Picture20"));
    m_lines->setObjectName(QStringLiteral("grd22"));
    m_totals->setObjectName(QStringLiteral("grd23"));

    auto *between = namedButton(texts::kShowBetween, QStringLiteral("Command33"), box);
    auto *today = namedButton(texts::kShowToday, QStringLiteral("Command34"), box);
    auto *month = namedButton(texts::kShowMonth, QStringLiteral("Command35"), box);
    auto *year = namedButton(texts::kShowYear, QStringLiteral("Command36"), box);
    auto *bar = new QProgressBar(box);
    bar->setObjectName(QStringLiteral("ProgressBar8"));
    m_refresh = new ProgressRamp(bar, context);

    // The period and the print on one row, the period buttons on the next, each sum under its caption:
    // the tab keeps its controls whole on a 1024-pixel screen.
    auto *top = new QHBoxLayout;
    top->addWidget(plainLabel(texts::kFrom, box, QStringLiteral("Label5(23)")));
    top->addWidget(m_from);
    top->addWidget(plainLabel(texts::kTo, box, QStringLiteral("Label5(24)")));
    top->addWidget(m_to);
    top->addStretch(1);
    top->addWidget(m_print);
    auto *periods = new QHBoxLayout;
    for (QPushButton *button : {between, today, month, year})
        periods->addWidget(button);
    periods->addStretch(1);

    auto *sums = new QGridLayout;
    sums->setHorizontalSpacing(twips(300));
    const QList<QPair<QWidget *, QLabel *>> pairs = {
        {plainLabel(texts::kPreviousBalance, box, QStringLiteral("Label5(25)")), m_previous},
        {plainLabel(texts::kTotalIn, box, QStringLiteral("Label5(22)")), m_in},
        {plainLabel(texts::kTotalOut, box, QStringLiteral("Label5(21)")), m_out},
        {m_netCaption, m_net},
        {plainLabel(texts::kCurrentBalance, box, QStringLiteral("Label5(20)")), m_closing}};
    // Each pair takes one column, the caption in row 0 and its figure below it in row 1.
    for (int column = 0; column < pairs.size(); ++column) {
        sums->addWidget(pairs.at(column).first, 0, column);
        sums->addWidget(pairs.at(column).second, 1, column);
    }
    // The stretch goes to the empty column after the last pair: five pairs fill columns 0 to 4,
    // and column 5 takes the free width, so the figures stay close together.
    sums->setColumnStretch(int(pairs.size()), 1);

    auto *layout = new QVBoxLayout(box);
    layout->addLayout(top);
    layout->addLayout(periods);
    layout->addLayout(sums);
    layout->addWidget(bar);
    layout->addWidget(plainLabel(texts::kLinesCaption, box, QStringLiteral("Label5(18)")));
    layout->addWidget(m_lines, 3);
    layout->addWidget(plainLabel(texts::kTotalsCaption, box, QStringLiteral("Label5(19)")));
    layout->addWidget(m_totals, 2);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box);

    // The model is set before the widths, so that the view already has its ten columns when they
    // are sized.
    m_lines->setModel(m_model);
    grid::prepareView(m_lines, {0, twips(4400), twips(1200), twips(1000), twips(2000), twips(700), twips(1300),
                                twips(1000), twips(1200), twips(700)});
    // The statement takes the width the other columns leave, so that it is not cut short beside an empty
    // strip.
    grid::giveFreeWidthTo(m_lines, MovementLinesModel::Statement);
    grid::prepare(m_totals, {texts::kColAccount, texts::kColSumIn, texts::kColSumOut, texts::kColBalance},
                  {twips(3400), twips(2800), twips(2800), twips(2800)});
    // The period and its listings, the print of what they show, then the lines.
    setTabOrderChain({m_from, m_to, between, today, month, year, m_print, m_lines, m_totals});

    // Lists the dates as the pickers hold them; the other three buttons overwrite the pickers
    // first.
    connect(between, &QPushButton::clicked, this, [this] { showPeriod(texts::kNetPeriod); });
    connect(today, &QPushButton::clicked, this, [this] {
        m_from->setDate(m_context.today());
        m_to->setDate(m_context.today());
        showPeriod(texts::kNetToday);
    });
    connect(month, &QPushButton::clicked, this, [this] {
        // The date is read at the click, not kept from construction. On 17 March the period
        // becomes 1 March to 17 March: it ends today, not at the end of the month.
        const QDate today = m_context.today();
        m_to->setDate(today);
        m_from->setDate(QDate(today.year(), today.month(), 1));
        showPeriod(texts::kNetMonth);
    });
    connect(year, &QPushButton::clicked, this, [this] {
        try {
            // The year's first and last day come from its stored counters as ISO text, such as
            // 2024-09-01. A text that does not parse gives an invalid date, which the picker
            // ignores.
            const Counters counters = yearCounters(m_context.year());
            m_from->setDate(QDate::fromString(counters.dat, Qt::ISODate));
            m_to->setDate(QDate::fromString(counters.dtf, Qt::ISODate));
        } catch (const DatabaseError &error) {
            qWarning("cash desk: %s", error.what());
        }
        showPeriod(texts::kNetYear);
    });
    // One handler serves every cell; the column decides between showing the text and deleting the
    // line.
    connect(m_lines, &QTableView::clicked, this, &MovementTab::cellClicked);
    // Told after the painting that found it, never from inside it.
    connect(m_model, &MovementLinesModel::readFailed, this, [this](const QString &detail) {
        qWarning("cash desk: %s", qPrintable(detail));
        m_context.prompter().error(sharedtexts::kReadFailed);
    }, Qt::QueuedConnection);
    connect(m_print, &QPushButton::clicked, this, &MovementTab::print);
}

QList<QAbstractButton *> MovementTab::printButtons() const
{
    return {m_print};
}

// Stages first and opens the report only after the wait, since the report is opened by name alone
// and gets nothing from this tab directly.
void MovementTab::print()
{
    // Nothing listed yet, or a period without a line: a print would be a blank page.
    if (m_model->lines().isEmpty()) {
        m_context.prompter().error(sharedtexts::kNoData);
        return;
    }
    // What the tab shows now: the lines as last listed, the period as the pickers hold it.
    const MovementPrintTotals totals{m_previous->text(), m_closing->text(), m_in->text(), m_out->text(),
                                     m_net->text(),      m_from->date(),    m_to->date()};
    try {
        // The wait cursor lives only inside the try block, so it is gone before a failure is
        // reported or the print wait starts.
        const WaitCursor busy;
        stageMovementPrint(m_context.year(), m_model->lines(), totals);
    } catch (const DatabaseError &error) {
        reportWriteFailure(m_context, error);
        return;
    }
    // m_printWait stays null until setPrintWait() is called; without it no report is opened.
    if (m_printWait)
        m_printWait->start([this] { reports::open(m_context, kMovementReport); });
}

// Hides both tables while they are refilled. The caption names the period of the net figure, so it
// changes together with the listing; finishDeletion() calls list() directly and thereby keeps the
// caption of the last button.
void MovementTab::showPeriod(const QString &netCaption)
{
    m_lines->hide();
    m_totals->hide();
    list();
    m_lines->show();
    m_totals->show();
    m_netCaption->setText(netCaption);
}

void MovementTab::list()
{
    const WaitCursor busy;
    // After a failed read this stays empty and the code below still runs, so the lines, accounts
    // and sums of the earlier period are cleared rather than left under the new dates.
    Movement movement;
    try {
        movement = movementOf(m_context.year(), m_from->date(), m_to->date());
    } catch (const DatabaseError &error) {
        qWarning("cash desk: %s", error.what());
        m_context.prompter().error(sharedtexts::kReadFailed);
    }
    m_model->setLines(movement.lines);
    // Sets the exact number of accounts, which also drops surplus rows: after a period with seven
    // accounts, one with three leaves three rows.
    m_totals->setRowCount(int(movement.accounts.size()));
    for (int row = 0; row < movement.accounts.size(); ++row) {
        const AccountSums &sums = movement.accounts.at(row);
        grid::setText(m_totals, row, 0, sums.title);
        grid::setText(m_totals, row, 1, sums.in.toText());
        grid::setText(m_totals, row, 2, sums.out.toText());
        // A negative balance keeps its sign in front inside the right-to-left grid.
        const Money balance = sums.in - sums.out;
        // With 200 in and 350 out the balance is -150 and is wrapped to read left to right; with
        // 350 in and 200 out, 150 is shown as it is.
        grid::setText(m_totals, row, 3, balance.isNegative() ? leftToRight(balance.toText()) : balance.toText());
    }
    m_in->setText(movement.totalIn.toText());
    m_out->setText(movement.totalOut.toText());
    m_previous->setText(movement.previous.toText());
    // The closing balance and the net are derived from the same Movement as the other sums, so the
    // five figures belong to one read.
    m_closing->setText(movement.closing().toText());
    m_net->setText(movement.net().toText());
}

// In the delete column the steps run from the cheapest to the final one: the right, the line, a
// refusal, the questions, then the reversal. Leaving at any step before the last writes nothing
// from here.
void MovementTab::cellClicked(const QModelIndex &index)
{
    const int row = index.row();
    if (index.column() != MovementLinesModel::Delete) {
        // The tooltip belongs to the whole view and holds the full text of the last clicked cell,
        // which helps where a column cuts the text short. It stays until another such cell is
        // clicked.
        m_lines->setToolTip(isolateNumbers(m_model->text(row, index.column())));
        return;
    }
    if (!hasAccountingRight(m_context))
        return;
    ReversalRequest request;
    request.source = ReversalSource::Movement;
    // Empty when the model has no line for this row; the click then does nothing.
    const std::optional<MovementLine> line = m_model->lineAt(row);
    if (!line)
        return;
    request.aut = line->aut;
    request.shownText = line->mem;
    request.rows = allPageRows();
    // The amount only words the questions; the request does not carry it.
    const QString amount = line->mon;
    Prompter &prompter = m_context.prompter();
    try {
        YearDatabase &year = m_context.year();
        // Asked before the questions, so that the user does not confirm a reversal that is refused
        // anyway.
        const QString refusal = refusalBeforeQuestions(year, request, m_context.today());
        if (!refusal.isEmpty()) {
            prompter.error(refusal);
            return;
        }
        // Every question needs a yes; the first other answer ends the deletion.
        for (const QString &question : reversalQuestions(request.source, amount)) {
            if (!prompter.askYesNo(question, Prompter::Icon::Information, Prompter::Answer::No))
                return;
        }
        const Outcome outcome = reverseOperation(year, request, {m_context.session().panel(Session::User), m_context.now()});
        // Only these two results bring a message. Any other result that is not done ends quietly,
        // and the listing stays as it was.
        if (outcome.status == Outcome::Status::Refused || outcome.status == Outcome::Status::Failed)
            prompter.error(outcome.message);
        if (!outcome.done())
            return;
    } catch (const DatabaseError &error) {
        reportWriteFailure(m_context, error);
        return;
    }
    // The reversed line remains in the table until the ramp completes and finishDeletion() lists
    // again.
    m_refresh->start([this] { finishDeletion(); });
}

// Lists the period the pickers hold now, then renews the balance shown in the session panel, which
// the reversal may have changed.
void MovementTab::finishDeletion()
{
    m_context.prompter().information(texts::kDone);
    m_lines->hide();
    m_totals->hide();
    list();
    try {
        // A failure here is only logged: the reversal is done and the list already renewed. The
        // tables are shown again in either case.
        m_context.session().setPanel(Session::CashBalance, cashBalanceText(m_context.year()));
    } catch (const DatabaseError &error) {
        qWarning("cash desk: %s", error.what());
    }
    m_lines->show();
    m_totals->show();
}

} // namespace qalvor::cashdesk
