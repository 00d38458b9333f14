/*
 * Shows the receipts between two dates in three grids, for complete, exempt and withdrawn
 * receipts, with a count for each and one money total. Reading a period fills m_receipts, and the
 * grids are drawn from it row for row, so a click finds its receipt by using the row as an index.
 * A click on the receipt number opens the report. A click on the delete cell goes through a
 * refusal check, questions, the deletion itself and a progress run, after which the period is read
 * again. Changing either date empties everything until the period is listed anew.
 */
#include "fees/widgets/receiptspanel.h"

#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/prompter.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "fees/feebooking.h"
#include "fees/feesaccount.h"
#include "fees/feesreports.h"
#include "fees/feestexts.h"
#include "fees/widgets/feesparts.h"
#include "platform/reportservice.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/progressramp.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

namespace qalvor::fees {
namespace {

// These positions must match the cell order that fill() writes: the row id is at 0, the receipt
// number at 1 and the delete cell at 5.
constexpr int kReceiptColumn = 1;
constexpr int kDeleteColumn = 5;

// Without showAmount the amount column gets width 0 but keeps its place, so the click columns are
// the same in all three grids. Rows must stay in the order of the receipts, because clicked() uses
// the row number as the list index.
void fill(QTableWidget *grid, const QList<ListedReceipt> &receipts, bool showAmount)
{
    grid::prepare(grid,
                  {QString(), texts::kReceiptShort, texts::kAmountHeader, texts::kPayerHeader, texts::kDateHeader, QString(),
                   QString()},
                  {0, twips(800), showAmount ? twips(900) : 0, twips(1000), twips(1200), twips(600), 0});
    QList<QStringList> rows;
    for (const ListedReceipt &r : receipts) {
        const QString aut = QString::number(r.aut);
        rows << QStringList{aut, r.rec, r.mon, r.ser, shownDate(r.dat), texts::kDeleteCell, aut};
    }
    setRows(grid, rows);
}

} // namespace

ReceiptsPanel::ReceiptsPanel(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_from(datePicker(QStringLiteral("DT3"), context.today(), this))
    , m_to(datePicker(QStringLiteral("DT4"), context.today(), this))
    , m_total(plainLabel(QStringLiteral("0"), this, QStringLiteral("Label6")))
    , m_completeCount(plainLabel(QStringLiteral("0"), this, QStringLiteral("Label9")))
    , m_exemptCount(plainLabel(QStringLiteral("0"), this, QStringLiteral("Label8")))
    , m_withdrawnCount(plainLabel(QStringLiteral("0"), this, QStringLiteral("Label7")))
    , m_complete(namedGrid(QStringLiteral("grd7"), this))
    , m_exempt(namedGrid(QStringLiteral("grd8"), this))
    , m_withdrawn(namedGrid(QStringLiteral("grd9"), this))
    , m_deletionRamp(nullptr)
{
    setObjectName(QStringLiteral("Picture8"));
    auto *show = namedButton(texts::kShowReceipts, QStringLiteral("Command11"), this);
    auto *exportButton = namedButton(texts::kExport, QStringLiteral("Command43"), this);
    auto *top = new QHBoxLayout;
    top->addWidget(plainLabel(texts::kFromDate, this, QStringLiteral("Label5(0)")));
    top->addWidget(m_from);
    top->addWidget(plainLabel(texts::kToDate, this, QStringLiteral("Label5(1)")));
    top->addWidget(m_to);
    top->addWidget(show);
    top->addWidget(plainLabel(texts::kReceiptsTotal, this, QStringLiteral("Label31(18)")));
    top->addWidget(m_total);
    auto *bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("ProgressBar3"));
    bar->setTextVisible(false);
    // The ramp needs the bar, which is created in this body, so the member starts as nullptr in
    // the initializer list and is set here.
    m_deletionRamp = new ProgressRamp(bar, context);
    top->addWidget(bar, 1);
    auto *counts = new QHBoxLayout;
    counts->addWidget(plainLabel(texts::kCompleteCount, this, QStringLiteral("Label31(15)")));
    counts->addWidget(m_completeCount);
    counts->addWidget(exportButton);
    counts->addStretch();
    counts->addWidget(plainLabel(texts::kExemptCount, this, QStringLiteral("Label31(17)")));
    counts->addWidget(m_exemptCount);
    counts->addStretch();
    counts->addWidget(plainLabel(texts::kWithdrawnCount, this, QStringLiteral("Label31(16)")));
    counts->addWidget(m_withdrawnCount);
    counts->addStretch();
    auto *note = plainLabel(texts::kReceiptsNote, this, QStringLiteral("Label31(21)"));
    note->setWordWrap(true);
    auto *layout = new QGridLayout(this);
    layout->addLayout(top, 0, 0, 1, 3);
    layout->addLayout(counts, 1, 0, 1, 3);
    layout->addWidget(m_complete, 2, 0);
    layout->addWidget(m_exempt, 2, 1);
    layout->addWidget(m_withdrawn, 2, 2);
    layout->setColumnStretch(0, 5);
    layout->setColumnStretch(1, 4);
    layout->setColumnStretch(2, 4);
    layout->addWidget(note, 3, 0, 1, 3);
    clearLists();
    setTabOrderChain({m_from, m_to, show, exportButton, m_complete, m_exempt, m_withdrawn});

    // A new date empties the lists, so receipts of the old range can't be clicked or exported
    // under the new dates.
    for (QDateEdit *picker : {m_from, m_to})
        connect(picker, &QDateEdit::dateChanged, this, &ReceiptsPanel::clearLists);
    connect(show, &QPushButton::clicked, this, &ReceiptsPanel::list);
    connect(exportButton, &QPushButton::clicked, this, &ReceiptsPanel::exportList);
    for (QTableWidget *grid : {m_complete, m_exempt, m_withdrawn}) {
        grid::onCellClick(grid, [this, grid](int row, int column) { clicked(grid, row, column); });
        // A click outside the rows is passed on as row -1, which clicked() answers with the
        // message that there is no receipt.
        grid::onEmptyClick(grid, [this, grid] { clicked(grid, -1, -1); });
    }
}

// The stored receipts and the grids are emptied together; otherwise a row number could point at a
// receipt that is no longer shown.
void ReceiptsPanel::clearLists()
{
    m_receipts = {};
    fill(m_complete, {}, true);
    fill(m_exempt, {}, false);
    fill(m_withdrawn, {}, false);
    for (QLabel *label : {m_total, m_completeCount, m_exemptCount, m_withdrawnCount})
        label->setText(QStringLiteral("0"));
}

void ReceiptsPanel::list()
{
    // Clearing comes before the read, so a failed read leaves empty lists and zeros beside the
    // error, not the previous period's receipts.
    clearLists();
    try {
        m_receipts = receiptsOfPeriod(m_context.year(), m_from->date(), m_to->date());
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kReadFailed, error);
        return;
    }
    fill(m_complete, m_receipts.complete, true);
    fill(m_exempt, m_receipts.exempt, false);
    fill(m_withdrawn, m_receipts.withdrawn, false);
    m_total->setText(m_receipts.total);
    m_completeCount->setText(QString::number(m_receipts.complete.size()));
    m_exemptCount->setText(QString::number(m_receipts.exempt.size()));
    m_withdrawnCount->setText(QString::number(m_receipts.withdrawn.size()));
}

// Writes just the complete receipts, as last listed; exempt and withdrawn ones stay out of the
// file. An empty path means the writing failed.
void ReceiptsPanel::exportList()
{
    const QString path = writeReceiptList(m_context.folder(), m_receipts.complete);
    if (path.isEmpty()) {
        m_context.prompter().error(sharedtexts::kWriteFailed);
        return;
    }
    m_context.openInDesktop(path);
}

void ReceiptsPanel::clicked(QTableWidget *grid, int row, int column)
{
    const bool complete = grid == m_complete;
    const QList<ListedReceipt> &list = complete ? m_receipts.complete : grid == m_exempt ? m_receipts.exempt : m_receipts.withdrawn;
    // With three receipts, rows 0 to 2 pass, while -1 and 3 are refused before the list is
    // indexed.
    if (row < 0 || row >= list.size()) {
        m_context.prompter().error(texts::kNoReceipt);
        return;
    }
    // Each list shows its receipt on a click on its number, as the tab's note tells the office.
    if (column == kReceiptColumn)
        reports::open(m_context, kReceiptReport, reports::Filter::fromText(reports::FilterField::Rec, list[row].rec));
    else if (column == kDeleteColumn)
        remove(list[row], complete);
}

// The receipt is a reference into m_receipts, which list() replaces, so it must not be used after
// that call. The complete flag says which list it came from and goes into the deletion request.
void ReceiptsPanel::remove(const ListedReceipt &receipt, bool complete)
{
    // While the progress run of one deletion lasts, its receipt is still in the grid, so further
    // delete clicks are ignored until the lists are read again.
    if (m_deletionRamp->isRunning())
        return;
    const ReceiptDeletion deletion{receipt.aut, receipt.ser, complete};
    Prompter &prompter = m_context.prompter();
    try {
        YearDatabase &year = m_context.year();
        const QString refusal = deletionRefusalBeforeQuestions(year, deletion, m_context.today());
        if (!refusal.isEmpty()) {
            prompter.error(refusal);
            return;
        }
        // Each question needs a yes; the first other answer leaves before deleteReceipt is called.
        for (const QString &question : ledger::reversalQuestions(deletionRequest(deletion).source, receipt.mon)) {
            if (!prompter.askYesNo(question, Prompter::Icon::Information, Prompter::Answer::No))
                return;
        }
        const ledger::Outcome outcome
            = deleteReceipt(year, deletion, {m_context.session().panel(Session::User), m_context.now()});
        // Tested ahead of the general failure branch, so a receipt that is already gone refreshes
        // the lists instead of showing an error.
        if (outcome.status == ledger::Outcome::Status::NotFound) {
            // Taken back already (from another list or the movement tab): nothing to do but show it.
            list();
            return;
        }
        if (!outcome.done()) {
            prompter.error(outcome.message);
            return;
        }
        // The cash balance shown in the session is taken from the outcome, and only once the
        // deletion is done.
        m_context.session().setPanel(Session::CashBalance, outcome.balance);
    } catch (const DatabaseError &error) {
        reportFailure(prompter, sharedtexts::kWriteFailed, error);
        return;
    }
    // The callback captures only the panel, not the receipt, whose reference may be stale by the
    // time the run ends.
    m_deletionRamp->start([this] { finishDeletion(); });
}

// Runs when the progress ends. The list is read for the dates the pickers show at that moment,
// which drops the deleted receipt and renews the counts and total.
void ReceiptsPanel::finishDeletion()
{
    m_context.prompter().information(texts::kDone);
    list();
}

} // namespace qalvor::fees
