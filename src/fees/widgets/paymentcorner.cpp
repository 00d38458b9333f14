/*
 * Takes a student from a serial or a phone number to a stored receipt. lookUpSerial sets
 * m_student, showAccount reads his stored lines into m_lines and picks his state, and buildMonths
 * works out m_grid from that state, the two fee boxes and the date. Clicking a month turns an
 * answer into a line of m_pending, which save hands over in a draft. The months, pending and done
 * grids only mirror these lists, so whoever changes a list redraws its grid. A change of the
 * serial or phone text drops the student with his lines through clearShown.
 */
#include "fees/widgets/paymentcorner.h"

#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/exactnumber.h"
#include "core/prompter.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "fees/batchimport.h"
#include "fees/feebooking.h"
#include "fees/feeschecks.h"
#include "fees/feeshistory.h"
#include "fees/feesreports.h"
#include "fees/feestexts.h"
#include "fees/widgets/batchtool.h"
#include "fees/widgets/feesparts.h"
#include "fees/pendingpayments.h"
#include "fees/studentfees.h"
#include "platform/outputfile.h"
#include "platform/reportservice.h"
#include "platform/spreadsheeterror.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/firstbox.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/progressramp.h"
#include "ledger/ledgertexts.h"
#include "ledger/widgets/codepicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qalvor::fees {
namespace {

// The layouts take the content and the buttons over as children of the new box, whatever their
// parent was. The content alone stretches, so the captions of boxes side by side stay level.
QWidget *titled(const QString &caption, QWidget *content, QWidget *parent, std::initializer_list<QWidget *> buttons = {})
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *head = new QHBoxLayout;
    head->addWidget(plainLabel(caption, box));
    for (QWidget *button : buttons)
        head->addWidget(button);
    head->addStretch();
    layout->addLayout(head);
    layout->addWidget(content, 1);
    return box;
}

} // namespace

PaymentCorner::PaymentCorner(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_phone(digitsBox(QStringLiteral("Text17"), this))
    , m_serial(digitsBox(QStringLiteral("Text3"), this))
    , m_found(namedGrid(QStringLiteral("grd1"), this))
    , m_phoneHits(namedGrid(QStringLiteral("grd01"), this))
    , m_panel(panel(QStringLiteral("Picture6"), this))
    , m_state(listBox(QStringLiteral("Combo2"), m_panel))
    , m_registrationFee(amountBox(QStringLiteral("Text4"), m_panel))
    , m_monthlyFee(amountBox(QStringLiteral("Text5"), m_panel))
    , m_paymentDate(datePicker(QStringLiteral("DT2"), context.today(), m_panel))
    , m_months(namedGrid(QStringLiteral("grd2"), m_panel))
    , m_pendingGrid(namedGrid(QStringLiteral("grd3"), m_panel))
    , m_done(namedGrid(QStringLiteral("grd4"), m_panel))
    , m_debts(namedGrid(QStringLiteral("grd5"), m_panel))
    , m_payAll(namedButton(texts::kPayAll, QStringLiteral("Command9"), m_panel))
    , m_clearAll(namedButton(texts::kClearAll, QStringLiteral("Command7"), m_panel))
    , m_paid(plainLabel(QStringLiteral("0"), m_panel, QStringLiteral("Label2")))
    , m_remaining(plainLabel(QStringLiteral("0"), m_panel, QStringLiteral("Label45")))
    , m_paidMonths(plainLabel(QString(), m_panel, QStringLiteral("Label75")))
    , m_receipt(digitsBox(QStringLiteral("Text6"), m_panel))
    , m_save(namedButton(texts::kSave, QStringLiteral("Command6"), m_panel))
    , m_receipts(listBox(QStringLiteral("Combo3"), m_panel))
    , m_withCopy(new QCheckBox(m_panel))
    , m_remark(textBox(QStringLiteral("Text19"), m_panel))
    , m_history(namedButton(texts::kExport, QStringLiteral("Command44"), m_panel))
    , m_saveBar(new QProgressBar(m_panel))
    , m_saveRamp(new ProgressRamp(m_saveBar, context))
    , m_code(new QComboBox(m_panel))
{
    setObjectName(QStringLiteral("Picture5"));
    m_withCopy->setObjectName(QStringLiteral("Check6"));
    m_saveBar->setObjectName(QStringLiteral("ProgressBar2"));
    m_saveBar->setTextVisible(false);
    // The bar keeps its place while hidden, so that nothing under the grids moves during a save.
    QSizePolicy barPolicy = m_saveBar->sizePolicy();
    barPolicy.setRetainSizeWhenHidden(true);
    m_saveBar->setSizePolicy(barPolicy);
    m_saveBar->hide();
    // The student payment's code: never shown, it always holds the last code of its category.
    auto *hidden = new QWidget(m_panel);
    // Widgets inside a hidden parent stay off the screen even if they are shown themselves, so the
    // picker can work on the combo box unseen. m_code was built as a child of m_panel and has to
    // move here.
    hidden->hide();
    m_code->setParent(hidden);
    m_code->setObjectName(QStringLiteral("Combo1"));
    auto *codePicker = new ledger::CodePicker(context, m_code, ledger::texts::kStudents,
                                              plainLabel(QString(), hidden, QStringLiteral("Label21")),
                                              plainLabel(QString(), hidden, QStringLiteral("Label37")),
                                              ledger::CodePicker::Preset::LastCode);
    codePicker->setFocusTarget(m_serial, false);
    auto *showAccount = namedButton(texts::kShowAccount, QStringLiteral("Command5"), this);
    auto *refresh = namedButton(texts::kRefresh, QStringLiteral("Command8"), m_panel);
    auto *print = namedButton(texts::kPrintReceipt, QStringLiteral("Command10"), m_panel);

    // The search strip.
    grid::prepare(m_found, {QString(), QString(), QString(), QString()}, {0, twips(1200), twips(600), twips(2400)});
    m_found->horizontalHeader()->hide();
    // One row for the one student found: lookUpSerial writes his class, number and name into
    // columns 1 to 3 and clearShown empties them.
    m_found->setRowCount(1);
    grid::holdRows(m_found, 1);
    grid::prepare(m_phoneHits, {texts::kNumberHeader, texts::kNameHeader, texts::kSerialHeader, texts::kClassHeader, QString()},
                  {twips(700), twips(3000), twips(1500), twips(1000), twips(1000)});
    m_phoneHits->hide();
    auto *strip = new QHBoxLayout;
    // Each caption beside its own box, so that nobody types a serial into the phone box.
    strip->addWidget(plainLabel(texts::kPhone, this));
    strip->addWidget(m_phone);
    strip->addWidget(plainLabel(texts::kOrSerial, this));
    strip->addWidget(m_serial);
    strip->addWidget(showAccount);
    strip->addWidget(m_found, 1);

    // The payment panel.
    m_state->addItems(registrationStates());
    // addItems selects the first state by itself; without this a payment could be entered under a
    // state nobody chose.
    m_state->setCurrentIndex(-1);
    auto *fees = new QHBoxLayout;
    fees->addWidget(plainLabel(texts::kStateCaption, m_panel));
    fees->addWidget(m_state);
    fees->addWidget(plainLabel(texts::kRegistrationFee, m_panel));
    fees->addWidget(m_registrationFee);
    fees->addWidget(plainLabel(texts::kMonthlyFee, m_panel));
    fees->addWidget(m_monthlyFee);
    fees->addWidget(plainLabel(texts::kPaymentDate, m_panel));
    fees->addWidget(m_paymentDate);
    fees->addStretch();
    auto *grids = new QHBoxLayout;
    grids->addWidget(titled(texts::kMonthsCaption, m_months, m_panel, {refresh}), 2);
    grids->addWidget(titled(texts::kPendingCaption, m_pendingGrid, m_panel, {m_payAll, m_clearAll}), 4);
    grids->addWidget(titled(texts::kDoneCaption, m_done, m_panel), 5);
    grids->addWidget(titled(texts::kDebtsCaption, m_debts, m_panel), 2);
    auto *totals = new QHBoxLayout;
    totals->addWidget(plainLabel(texts::kPaidHeader, m_panel));
    totals->addWidget(m_paid);
    totals->addWidget(plainLabel(texts::kRemainingHeader, m_panel));
    totals->addWidget(m_remaining);
    totals->addWidget(plainLabel(texts::kPaidMonths, m_panel));
    totals->addWidget(m_paidMonths, 1);
    auto *receipt = new QHBoxLayout;
    receipt->addWidget(plainLabel(texts::kReceiptHeader, m_panel));
    receipt->addWidget(m_receipt);
    receipt->addWidget(m_save);
    receipt->addSpacing(20);
    receipt->addWidget(m_receipts);
    receipt->addWidget(m_withCopy);
    receipt->addWidget(plainLabel(texts::kWithArchive, m_panel, QStringLiteral("Label107")));
    receipt->addWidget(print);
    receipt->addSpacing(20);
    receipt->addWidget(m_remark, 1);
    receipt->addWidget(m_history);
    auto *panelLayout = new QVBoxLayout(m_panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addLayout(fees);
    panelLayout->addLayout(grids, 1);
    panelLayout->addLayout(totals);
    panelLayout->addLayout(receipt);
    // A line of its own: squeezed into the receipt row on a 1024-pixel screen it lay over the receipt list.
    panelLayout->addWidget(m_saveBar);
    auto *batchTool = new BatchTool(context, *this, m_panel);
    batchTool->setVisible(context.maintenance() && context.session().granted(Session::RightAdministration));
    panelLayout->addWidget(batchTool);
    m_panel->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(strip);
    layout->addWidget(m_phoneHits, 1);
    layout->addWidget(m_panel, 1);
    // Takes the height while the panels below are hidden, so that the strip stays at the top.
    layout->addStretch();
    setTabOrderChain({m_phone, m_serial, showAccount, m_found, m_state, m_registrationFee, m_monthlyFee, m_paymentDate,
                      refresh, m_months, m_payAll, m_clearAll, m_pendingGrid, m_done, m_debts, m_receipt, m_save, m_receipts,
                      m_withCopy, print, m_remark, m_history});
    // A student is most often found by his serial.
    setFirstBox(this, m_serial);
    // Run on empty lists to give both grids their columns; the months and debts get theirs in
    // buildMonths.
    showPending();
    showDone();

    for (QLineEdit *box : {m_serial, m_phone})
        box->installEventFilter(this);
    // textChanged also answers setText, so a serial put in by choosePhoneHit or the batch tool
    // clears the former student just as typing does.
    connect(m_serial, &QLineEdit::textChanged, this, &PaymentCorner::clearShown);
    connect(m_phone, &QLineEdit::textChanged, this, [this] {
        clearShown();
        // Emptying a filled serial box runs clearShown a second time through its own signal, so
        // clearShown has to bear repeating.
        m_serial->clear();
    });
    connect(m_serial, &QLineEdit::returnPressed, this, [this] {
        if (!m_serial->text().isEmpty())
            lookUpSerial();
    });
    connect(m_phone, &QLineEdit::returnPressed, this, [this] {
        if (!m_phone->text().isEmpty())
            searchPhone();
    });
    grid::onCellClick(m_phoneHits, [this](int row, int) { choosePhoneHit(row); });
    connect(showAccount, &QPushButton::clicked, this, &PaymentCorner::showAccount);
    // activated answers the user alone, even when the same state is picked again. Code that sets
    // the index has to call stateChosen itself, as showAccount and chooseState do.
    connect(m_state, &QComboBox::activated, this, &PaymentCorner::stateChosen);
    grid::onCellClick(m_months, [this](int row, int) { addMonth(row); });
    grid::onCellClick(m_pendingGrid, [this](int row, int) { removeLine(row); });
    connect(m_payAll, &QPushButton::clicked, this, &PaymentCorner::payAll);
    connect(m_clearAll, &QPushButton::clicked, this, &PaymentCorner::clearAll);
    connect(refresh, &QPushButton::clicked, this, &PaymentCorner::refresh);
    connect(print, &QPushButton::clicked, this, &PaymentCorner::printReceipt);
    connect(m_history, &QPushButton::clicked, this, &PaymentCorner::exportHistory);
    // The lambda drops the flag that clicked carries, so that save runs with its default
    // AfterSave.
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
}

bool PaymentCorner::eventFilter(QObject *watched, QEvent *event)
{
    // A click in either box drops the student shown, as typing in it does; in the phone box it empties
    // the serial box too.
    if (event->type() == QEvent::MouseButtonPress) {
        clearShown();
        if (watched == m_phone)
            m_serial->clear();
    }
    // The click is only watched and goes on to the box, which still gets its cursor.
    return QWidget::eventFilter(watched, event);
}

void PaymentCorner::clearShown()
{
    // Without a student showAccount refuses, so an account cannot be opened for a serial that has
    // changed since the look-up.
    m_student.reset();
    m_lines.clear();
    m_pending.clear();
    showDone();
    showPending();
    // showPending has just written the totals of an empty list; the labels are blanked after it.
    m_paid->clear();
    m_remaining->clear();
    m_paidMonths->clear();
    m_panel->hide();
    for (int column = 0; column < m_found->columnCount(); ++column)
        grid::setText(m_found, 0, column, QString());
    m_phoneHits->hide();
}

void PaymentCorner::lookUpSerial()
{
    std::optional<FoundStudent> found;
    try {
        found = studentBySerial(m_context.year(), m_serial->text());
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kReadFailed, error);
        return;
    }
    if (!found) {
        m_context.prompter().message(texts::kSerialNotStored, Prompter::Icon::Warning);
        m_serial->clear();
        m_serial->setFocus();
        return;
    }
    // Fills the search strip and no more; the fees are read when showAccount is asked for.
    m_student = found;
    grid::setText(m_found, 0, 1, found->cla);
    grid::setText(m_found, 0, 2, found->num);
    grid::setText(m_found, 0, 3, found->nom);
}

void PaymentCorner::searchPhone()
{
    QList<PhoneHit> hits;
    try {
        hits = studentsByPhone(m_context.year(), m_phone->text());
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kReadFailed, error);
        return;
    }
    if (hits.isEmpty()) {
        m_context.prompter().message(texts::kPhoneNotFound, Prompter::Icon::Warning);
        m_phone->clear();
        return;
    }
    QList<QStringList> rows;
    for (const PhoneHit &hit : hits)
        rows << QStringList{hit.num, hit.nom, hit.ser, hit.cla, hit.state};
    // The cells follow the columns prepared in the constructor, and choosePhoneHit takes the
    // serial from column 2.
    setRows(m_phoneHits, rows);
    m_phoneHits->show();
}

void PaymentCorner::choosePhoneHit(int row)
{
    const QString serial = grid::text(m_phoneHits, row, 2);
    m_serial->setText(serial);
    m_phoneHits->hide();
    lookUpSerial();
}

void PaymentCorner::showAccount()
{
    if (m_serial->text().isEmpty()) {
        m_context.prompter().error(texts::kEnterSerial);
        m_serial->setFocus();
        return;
    }
    // A serial typed without Enter has no student yet, as only lookUpSerial sets one.
    if (!m_student) {
        m_context.prompter().error(texts::kPressEnter);
        m_serial->setFocus();
        return;
    }
    StudentFees fees;
    try {
        // Read whole before a widget is touched, so a failed read leaves the screen as it was.
        fees = studentFeesOf(m_context.year(), m_serial->text(), m_student->cla);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kReadFailed, error);
        return;
    }
    m_receipts->clear();
    const StudentReceipts &receipts = fees.receipts;
    m_receipts->addItems(receipts.numbers);
    // indexOf gives -1 when the largest number is not in the list, which leaves no receipt chosen.
    m_receipts->setCurrentIndex(int(receipts.numbers.indexOf(receipts.largest)));
    const Account &account = fees.account;
    m_lines = account.lines;
    m_pending.clear();
    showDone();
    if (account.classFees) {
        m_registrationFee->setText(account.classFees->first);
        m_monthlyFee->setText(account.classFees->second);
    }
    // The student's state is that of his last line; choosing it prepares the months as a choice does.
    m_state->setCurrentIndex(m_lines.isEmpty() ? -1 : int(registrationStates().indexOf(m_lines.last().cas)));
    // m_lines has to be set by now: buildMonths and zeroLines read it.
    if (m_state->currentIndex() >= 0)
        stateChosen();
    else
        showPending(true);
    // Needed without a state, where nothing has built the grids yet; after stateChosen it reads
    // the fee boxes again as that left them.
    buildMonths();
    m_remark->setText(fees.remark);
    m_panel->show();
}

void PaymentCorner::trimFees()
{
    m_registrationFee->setText(m_registrationFee->text().trimmed());
    m_monthlyFee->setText(m_monthlyFee->text().trimmed());
}

void PaymentCorner::stateChosen()
{
    trimFees();
    m_pending.clear();
    showPending(true);
    // zeroLines below works from m_grid, so the grid of the new state has to be built first.
    buildMonths();
    // Removes the zeros that a state without fees writes below, so that they are not taken for
    // fees when a paying state follows.
    for (QLineEdit *box : {m_registrationFee, m_monthlyFee}) {
        if (box->text() == QLatin1String("0"))
            box->clear();
    }
    const bool paying = paysFees(m_state->currentText());
    m_months->setEnabled(paying);
    m_clearAll->setEnabled(paying);
    if (!paying) {
        // A state that pays nothing gets its lines made for it, with the months grid and the clear
        // button disabled above.
        m_pending = zeroLines(m_grid, m_lines);
        showPending();
        for (QLineEdit *box : {m_registrationFee, m_monthlyFee}) {
            if (box->text().isEmpty())
                box->setText(QStringLiteral("0"));
        }
    }
    // payAll claims whole fees without regard to earlier payments, so whether lines are stored
    // enters into the offer.
    m_payAll->setEnabled(payAllOffered(m_state->currentText(), !m_lines.isEmpty()));
}

void PaymentCorner::buildMonths()
{
    // A row of the months grid is an index into m_grid for addMonth, so the two are rebuilt
    // together and in one order.
    m_grid = monthsGrid(m_state->currentText(), m_registrationFee->text(), m_monthlyFee->text(), m_paymentDate->date());
    grid::prepare(m_months, {texts::kMonthHeader, texts::kFeeHeader, QString()}, {twips(1000), twips(900), 0});
    QList<QStringList> rows;
    for (const FeeLine &line : m_grid)
        rows << QStringList{line.label, line.fee, QString::number(line.month)};
    setRows(m_months, rows);
    grid::prepare(m_debts, {texts::kMonthHeader, texts::kDebtHeader}, {twips(1000), twips(1000)});
    rows.clear();
    // Set against the stored lines only; pending ones do not count here until they are saved.
    for (const Debt &debt : debts(m_grid, m_lines))
        rows << QStringList{debt.label, debt.amount};
    setRows(m_debts, rows);
}

void PaymentCorner::showPending(bool blankTotals)
{
    grid::prepare(m_pendingGrid, {texts::kMonthHeader, texts::kDueHeader, texts::kPaidHeader, texts::kRemainingHeader, QString()},
                  {twips(1000), twips(900), twips(900), twips(900), 0});
    QList<QStringList> rows;
    for (const PendingLine &line : m_pending)
        rows << QStringList{line.label, line.due, line.paid, line.remaining, QString::number(line.month)};
    // Drawn in list order without gaps: removeLine takes the clicked row as an index into
    // m_pending, and addMonth selects the index that enterLine gives.
    setRows(m_pendingGrid, rows);
    const PendingTotals sums = totals(m_pending);
    // Blank labels rather than sums while nothing is entered yet, as after a new state or
    // clearAll.
    m_paid->setText(blankTotals ? QString() : sums.paid);
    m_remaining->setText(blankTotals ? QString() : sums.remaining);
    m_paidMonths->setText(blankTotals ? QString() : sums.months);
}

void PaymentCorner::showDone()
{
    grid::prepare(m_done,
                  {QString(), texts::kMonthHeader, texts::kDueHeader, texts::kPaidHeader, texts::kRemainingHeader,
                   texts::kReceiptHeader, texts::kDateHeader},
                  {0, twips(1000), twips(900), twips(900), twips(900), twips(900), 0});
    QList<QStringList> rows;
    for (const AccountLine &line : m_lines)
        rows << QStringList{QString::number(line.aut), line.moi, figureOf(line.mon), figureOf(line.pay), figureOf(line.res),
                            line.rec, shownDate(line.dat)};
    setRows(m_done, rows);
}

// The number is a FeeFocus; None, or a value that names no box, leaves the focus where it is.
void PaymentCorner::focusOn(int focus)
{
    switch (FeeFocus(focus)) {
    case FeeFocus::RegistrationFee:
        m_registrationFee->setFocus();
        break;
    case FeeFocus::MonthlyFee:
        m_monthlyFee->setFocus();
        break;
    case FeeFocus::Serial:
        m_serial->setFocus();
        break;
    case FeeFocus::None:
        break;
    }
}

void PaymentCorner::addMonth(int row)
{
    trimFees();
    if (const auto refusal = missingFeeInput(m_registrationFee->text(), m_monthlyFee->text(), m_state->currentText())) {
        m_context.prompter().error(refusal->message);
        focusOn(int(refusal->focus));
        return;
    }
    if (row < 0 || row >= m_grid.size())
        return;
    // A reference into m_grid: nothing may rebuild the grid until the answer has been dealt with.
    const FeeLine &fee = m_grid[row];
    const auto answer = m_context.prompter().inputAmount(amountTitle(fee), texts::kAmountPrompt, fee.fee);
    // Only stored lines count as earlier. With 200 still owed and 150 pending, an answer of 200
    // passes, as enterLine puts it in place of the 150.
    const AddOutcome outcome = lineForAnswer(fee, earlierPayments(m_lines, fee.label), answer);
    if (outcome.refusal) {
        m_context.prompter().error(outcome.refusal->message);
        return;
    }
    if (!outcome.line)
        return;
    const int index = enterLine(m_pending, *outcome.line);
    showPending();
    // After showPending, which writes the rows anew.
    grid::selectRow(m_pendingGrid, index);
}

void PaymentCorner::removeLine(int row)
{
    if (row < 0 || row >= m_pending.size())
        return;
    if (!m_context.prompter().askYesNo(texts::kRemoveLine, Prompter::Icon::Information, Prompter::Answer::No))
        return;
    m_pending.removeAt(row);
    showPending();
}

void PaymentCorner::payAll()
{
    // Qualified because the member of the same name hides the free function. Lines entered by hand
    // are replaced.
    m_pending = fees::payAll(m_grid);
    showPending();
}

void PaymentCorner::clearAll()
{
    m_pending.clear();
    showPending(true);
}

void PaymentCorner::refresh()
{
    if (const auto refusal = missingFeeInput(m_registrationFee->text(), m_monthlyFee->text(), m_state->currentText())) {
        m_context.prompter().error(refusal->message);
        focusOn(int(refusal->focus));
        return;
    }
    buildMonths();
    m_payAll->setEnabled(payAllOffered(m_state->currentText(), !m_lines.isEmpty()));
}

void PaymentCorner::printReceipt()
{
    // The report filters by number, so the list's text is read as one; 0 stands in when no whole
    // number comes of it.
    const qint64 number = ExactNumber::readLeading(m_receipts->currentText()).wholePart().value_or(0);
    const QString report = m_withCopy->isChecked() ? kReceiptWithCopyReport : kReceiptReport;
    reports::open(m_context, report, reports::Filter::of(reports::FilterField::Rec, number));
}

void PaymentCorner::save(AfterSave after)
{
    // The bar of the last save is still running and its finishSave has yet to read the account; a
    // second save now would send the same pending lines again.
    if (m_saveRamp->isRunning())
        return;
    const QString serial = m_serial->text().trimmed();
    if (serial != m_serial->text())
        m_serial->setText(serial);
    // Shows the number as it is read, before the draft takes the box. Text that is no receipt
    // number stays as typed and goes to saveReceipt.
    if (const auto number = receiptNumber(m_receipt->text()))
        m_receipt->setText(QString::number(*number));
    const Session &session = m_context.session();
    const ReceiptDraft draft{m_code->currentText(), serial, m_student, m_state->currentText(), m_registrationFee->text(),
                             m_monthlyFee->text(), m_paymentDate->date(), m_pending, m_receipt->text(), m_remark->text(),
                             session.panel(Session::Year), session.panel(Session::Institution)};
    for (QPushButton *button : {m_save, m_clearAll, m_payAll})
        button->setEnabled(false);
    ledger::Outcome outcome;
    try {
        outcome = saveReceipt(m_context.year(), draft, {session.panel(Session::User), m_context.now()});
    } catch (const DatabaseError &error) {
        // A database failure becomes an outcome with a message and takes the same way out as a
        // refusal.
        outcome.message = ledger::failureMessage(error);
    }
    // Restored before the outcome is looked at, so a refusal and a success leave the buttons
    // alike. The last two go back by the rules of stateChosen, not simply on.
    m_save->setEnabled(true);
    m_clearAll->setEnabled(paysFees(m_state->currentText()));
    m_payAll->setEnabled(payAllOffered(m_state->currentText(), !m_lines.isEmpty()));
    if (!outcome.done()) {
        // The pending lines and the boxes stay, so the cashier can correct the entry and save
        // again.
        m_context.prompter().error(outcome.message);
        if (outcome.focus == ledger::Field::Serial)
            m_serial->setFocus();
        return;
    }
    // Offers the next number: after receipt 120 the box holds 121.
    m_receipt->setText(QString::number(outcome.receipt.toLongLong() + 1));
    m_context.session().setPanel(Session::CashBalance, outcome.balance);
    // The batch walk goes straight on to its next serial and cannot wait for the bar.
    if (after == AfterSave::ShowAtOnce) {
        showAccount();
        return;
    }
    m_saveBar->setValue(0);
    m_saveBar->show();
    // save returns while the bar runs; the pending lines stay up until finishSave reads the
    // account.
    m_saveRamp->start([this] { finishSave(); });
}

void PaymentCorner::finishSave()
{
    m_context.prompter().information(texts::kDone);
    m_saveBar->hide();
    // Reads the account again, which moves the saved lines from the pending grid to the done one.
    showAccount();
}

QString PaymentCorner::registrationFee() const
{
    return m_registrationFee->text();
}

QString PaymentCorner::monthlyFee() const
{
    return m_monthlyFee->text();
}

QDate PaymentCorner::paymentDate() const
{
    return m_paymentDate->date();
}

QString PaymentCorner::chosenReceipt() const
{
    // Empty when no receipt is chosen, which savePrintRow tests.
    return m_receipts->currentText();
}

void PaymentCorner::chooseState(const QString &state)
{
    // Setting the index does not fire activated, hence the direct call. A state not in the list
    // gives -1 and leaves none chosen.
    m_state->setCurrentIndex(int(registrationStates().indexOf(state)));
    stateChosen();
}

void PaymentCorner::putPending(const QList<PendingLine> &lines)
{
    // Replaces the whole list, so it has to follow a chooseState call, which empties it.
    m_pending = lines;
    showPending();
}

void PaymentCorner::showReceiptLines(const QList<AccountLine> &lines, const std::optional<std::pair<QString, QString>> &classFees)
{
    // The order matters: the fees and m_lines are set before chooseState, which builds the months
    // and debts from them, and the labels come last because chooseState writes them too.
    if (classFees) {
        m_registrationFee->setText(classFees->first);
        m_monthlyFee->setText(classFees->second);
    }
    // From here until the account is read again the corner knows this receipt's lines alone.
    m_lines = lines;
    showDone();
    if (!lines.isEmpty())
        chooseState(lines.last().cas);
    showLabels(receiptLabels(lines));
}

void PaymentCorner::showLabels(const PendingTotals &sums)
{
    m_paid->setText(sums.paid);
    m_remaining->setText(sums.remaining);
    m_paidMonths->setText(sums.months);
}

void PaymentCorner::exportHistory()
{
    if (m_lines.isEmpty()) {
        m_context.prompter().error(texts::kNoData);
        return;
    }
    const QString path = m_context.path(kHistoryFile);
    m_history->setEnabled(false);
    // The name and class come from the search strip, where lookUpSerial put them.
    const HistoryHeading heading{m_context.session().panel(Session::Institution), m_context.session().panel(Session::Year),
                                 grid::text(m_found, 0, 3), grid::text(m_found, 0, 1)};
    bool written = false;
    // written stays false when the file cannot be prepared and when the sheet fails, so both end
    // in the one message below.
    if (outputfile::prepare(path) == outputfile::Status::Ready) {
        try {
            writeHistory(path, heading, m_lines);
            written = true;
        } catch (const SpreadsheetError &error) {
            qWarning("fees: history sheet: %s", error.what());
        }
    }
    // Before the early return, so a failed export can be tried again.
    m_history->setEnabled(true);
    if (!written) {
        m_context.prompter().message(outputfile::closeSpreadsheetMessage(), Prompter::Icon::Warning);
        return;
    }
    m_context.openInDesktop(path);
}

} // namespace qalvor::fees
