/*
 * Finds a teacher, shows what he is due and what he was paid, and books payments or takes them
 * back. lookUp() fills the name and m_serialFound; showAccount() insists on the name, then reads
 * m_dues and lists the payments into m_shown, and the grid clicks and prints work from these two.
 * pay() and reverse() write first and, when the outcome is done, go through the progress ramp to
 * finishOperation(), which lists the payments afresh. A change or a click in either search box
 * runs reset(), after which the teacher has to be looked up again.
 */
#include "teacherpay/widgets/paycorner.h"

#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/prompter.h"
#include "core/settingsstorage.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "core/yearsettings.h"
#include "fees/feestexts.h"
#include "fees/widgets/feesparts.h"
#include "ledger/ledgertexts.h"
#include "ledger/reversal.h"
#include "ledger/widgets/codepicker.h"
#include "platform/reportservice.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/printwait.h"
#include "platform/widgets/progressramp.h"
#include "teacherpay/classremainder.h"
#include "teacherpay/teacherpayprint.h"
#include "teacherpay/teacherpaytexts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qalvor::teacherpay {
namespace {

// Column numbers of the payments grid: 0 is the aut, 1 the date, 2 the time, 3 the amount and 4
// the delete cell. They must match the headers prepared in the constructor and the order of the
// cells in showPayments().
enum PaymentColumn { Date = 1, Delete = 4 };

QLabel *figure(const QString &name, QWidget *parent)
{
    auto *label = plainLabel(QStringLiteral("0"), parent, name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(twips(1200));
    // A figure alone reads left to right, so that a negative one keeps its sign in front.
    label->setLayoutDirection(Qt::LeftToRight);
    return label;
}

// Turns 2024-03-05 into 05/03/2024. Text that is not an ISO date comes back unchanged, so an odd
// stored value stays visible instead of becoming blank.
QString shownDate(const QString &iso)
{
    const QDate date = QDate::fromString(iso, Qt::ISODate);
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : iso;
}

} // namespace

// Members are initialised in the order the header declares them, and two of them depend on it:
// m_panel has to exist before the widgets that take it as parent, and m_institutionPercent before
// m_percent, which shows its text.
PayCorner::PayCorner(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_serial(digitsBox(QStringLiteral("Text7"), this))
    , m_phone(digitsBox(QStringLiteral("Text18"), this))
    , m_name(plainLabel(QString(), this, QStringLiteral("Label10")))
    , m_phoneShown(plainLabel(QString(), this, QStringLiteral("Label19")))
    , m_serialFound(plainLabel(QString(), this, QStringLiteral("Label20")))
    , m_panel(panel(QStringLiteral("Picture12"), this))
    , m_hourly(figure(QStringLiteral("Label11"), m_panel))
    , m_monthly(figure(QStringLiteral("Label12"), m_panel))
    , m_percentage(figure(QStringLiteral("Label13"), m_panel))
    , m_total(figure(QStringLiteral("Label14"), m_panel))
    // Until the settings are read the percent is one that cannot be read.
    , m_institutionPercent(classremainder::institutionPercent(QString()))
    , m_percent(plainLabel(m_institutionPercent.toText(), m_panel, QStringLiteral("Label18")))
    , m_details(fees::namedGrid(QStringLiteral("grd13"), m_panel))
    , m_amount(amountBox(QStringLiteral("Text8"), m_panel))
    , m_payDate(datePicker(QStringLiteral("DT7"), context.today(), m_panel))
    , m_from(datePicker(QStringLiteral("DT8"), context.today().addDays(-30), m_panel))
    , m_to(datePicker(QStringLiteral("DT9"), context.today(), m_panel))
    , m_payments(fees::namedGrid(QStringLiteral("grd14"), m_panel))
    , m_paid(figure(QStringLiteral("Label16"), m_panel))
    , m_final(figure(QStringLiteral("Label17"), m_panel))
    , m_code(new QComboBox(this))
    , m_printPayments(namedButton(texts::kPrint, QStringLiteral("Command24"), m_panel))
    , m_printPercentage(namedButton(texts::kPrint, QStringLiteral("Command15"), m_panel))
{
    using namespace texts;
    // Never shown: it keeps the serial of the teacher who was really found, apart from the box
    // that the user can edit. Dues, payments and reversals are all read by this label's text.
    m_serialFound->hide();
    auto *showAccount = namedButton(kShowAccount, QStringLiteral("Command14"), this);
    auto *save = namedButton(kSave, QStringLiteral("Command21"), m_panel);
    auto *cancel = namedButton(kCancel, QStringLiteral("Command23"), m_panel);
    auto *period = namedButton(kShow, QStringLiteral("Command25"), m_panel);
    // Built before the ramp, which is given the bar to work on.
    m_bar = new QProgressBar(m_panel);
    m_bar->setObjectName(QStringLiteral("ProgressBar5"));
    m_bar->setTextVisible(false);
    m_ramp = new ProgressRamp(m_bar, context);

    // The teachers' code: on a panel of its own that is never shown; the payment books what it holds.
    auto *hidden = new QWidget(this);
    hidden->hide();
    // m_code was created with this corner as its parent; moving it under the hidden widget keeps
    // it out of sight while pay() can still read its text.
    m_code->setParent(hidden);
    m_code->setObjectName(QStringLiteral("Combo7"));
    auto *picker = new ledger::CodePicker(context, m_code, ledger::texts::kTeachers,
                                          plainLabel(QString(), hidden, QStringLiteral("Label22")),
                                          plainLabel(QString(), hidden, QStringLiteral("Label38")),
                                          ledger::CodePicker::Preset::LastCode);
    picker->setFocusTarget(m_serial, false);

    auto *strip = new QHBoxLayout;
    strip->addWidget(plainLabel(kSerialHeader, this));
    strip->addWidget(m_serial);
    strip->addWidget(plainLabel(fees::texts::kPhone, this));
    strip->addWidget(m_phone);
    strip->addWidget(showAccount);
    strip->addSpacing(twips(300));
    strip->addWidget(m_name, 1);
    strip->addWidget(m_phoneShown);
    strip->addWidget(m_serialFound);

    // The dues and the percentage details.
    auto *dues = new QGridLayout;
    const QList<QPair<QString, QLabel *>> figures = {
        {kHourlyDues, m_hourly}, {kMonthlyDues, m_monthly}, {kPercentageDues, m_percentage}, {kTotalDues, m_total}};
    // Lays the four figures out two to a row, each caption followed by its number. For i = 3 the
    // row is 3 / 2 = 1, the caption's column 2 * 1 = 2 and the figure's column 3.
    for (int i = 0; i < figures.size(); ++i) {
        dues->addWidget(plainLabel(figures.at(i).first, m_panel), i / 2, 2 * (i % 2));
        dues->addWidget(figures.at(i).second, i / 2, 2 * (i % 2) + 1);
    }
    // Columns 0 to 3 are taken, so the empty column 4 absorbs the spare width and the figures stay
    // together.
    dues->setColumnStretch(4, 1);
    auto *percentLine = new QHBoxLayout;
    percentLine->addWidget(plainLabel(kInstitutionPercent, m_panel));
    percentLine->addWidget(m_percent);
    percentLine->addWidget(plainLabel(kPercentSign, m_panel));
    percentLine->addStretch(1);
    percentLine->addWidget(plainLabel(kPercentageDetails, m_panel));
    percentLine->addWidget(m_printPercentage);
    auto *left = new QVBoxLayout;
    left->addLayout(dues);
    left->addLayout(percentLine);
    left->addWidget(m_details, 1);

    // The payment and the payments.
    auto *entry = new QGridLayout;
    entry->addWidget(plainLabel(kPaidAmount, m_panel), 0, 0);
    // A box's own least width is that of the font's widest glyph, far more than an amount needs.
    m_amount->setMinimumWidth(twips(1000));
    entry->addWidget(m_amount, 0, 1);
    entry->addWidget(plainLabel(kPaymentDate, m_panel), 0, 2);
    entry->addWidget(m_payDate, 0, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    buttons->addWidget(m_bar, 1);
    // The period's start on one line, its end and its buttons on the next: the payments side stays
    // narrow enough to leave the months' details their width on a small screen.
    auto *listing = new QHBoxLayout;
    listing->addWidget(plainLabel(kListFrom, m_panel));
    listing->addWidget(m_from);
    listing->addStretch(1);
    auto *listingButtons = new QHBoxLayout;
    listingButtons->addWidget(plainLabel(kListTo, m_panel));
    listingButtons->addWidget(m_to);
    listingButtons->addWidget(period);
    listingButtons->addWidget(m_printPayments);
    listingButtons->addStretch(1);
    auto *balance = new QHBoxLayout;
    balance->addWidget(plainLabel(kPaidTotal, m_panel));
    balance->addWidget(m_paid);
    balance->addWidget(plainLabel(kFinalBalance, m_panel));
    balance->addWidget(m_final);
    balance->addStretch(1);
    auto *warning = plainLabel(kReversalWarning, m_panel);
    warning->setWordWrap(true);
    auto *right = new QVBoxLayout;
    right->addLayout(entry);
    right->addLayout(buttons);
    right->addWidget(warning);
    right->addLayout(listing);
    right->addLayout(listingButtons);
    right->addWidget(m_payments, 1);
    right->addLayout(balance);

    auto *panelLayout = new QHBoxLayout(m_panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    // Two thirds for the months' details, whose eleven columns stay in view at 1024 pixels across.
    panelLayout->addLayout(left, 2);
    panelLayout->addLayout(right, 1);
    // Stays hidden until showAccount() has an account to put in it; reset() hides it again.
    m_panel->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(strip);
    layout->addWidget(m_panel, 1);
    // Takes the height while the panel is hidden, so that the strip stays at the top.
    layout->addStretch();
    // The dues stand at the right, the payment at the left.
    setTabOrderChain({m_serial, m_phone, showAccount, m_printPercentage, m_details, m_amount, m_payDate, save, cancel, m_from,
                      m_to, period, m_printPayments, m_payments});

    // Eleven headers and eleven widths, in the order in which cellsOf() has to give the cells of a
    // row. The month must stay in column 0, where monthTotal() reads it.
    grid::prepare(m_details,
                  {kMonthHeader, kClassHeader, kStudentsHeader, kTeachersHeader, kRemainderHeader, kInstitutionHeader,
                   kPoolHeader, kClassHoursHeader, kHourShareHeader, kTeacherHoursHeader, kDueHeader},
                  {twips(600), twips(1000), twips(850), twips(850), twips(850), twips(850), twips(850), twips(500),
                   twips(1000), twips(500), twips(850)});
    // Column 0 holds the payment's aut and has no width, so the number is in the grid without
    // being seen.
    grid::prepare(m_payments, {QString(), kDateHeader, kTimeHeader, kAmountHeader, QString()},
                  {0, twips(1300), twips(1000), twips(1100), twips(600)});

    for (QLineEdit *box : {m_serial, m_phone})
        box->installEventFilter(this);
    // textChanged also fires when code calls setText() or clear() with a different text, not just
    // on typing. lookUp() and pay() both change this box and have to order their steps around the
    // reset() that follows.
    connect(m_serial, &QLineEdit::textChanged, this, &PayCorner::reset);
    // The link runs one way. A new phone empties the serial, but a new serial leaves the phone
    // alone, so the number typed is still there after lookUp() has put the matching serial in its
    // box.
    connect(m_phone, &QLineEdit::textChanged, this, [this] {
        reset();
        m_serial->clear();
    });
    // Both boxes share lookUp() and differ only in the message for a miss and in the finder passed
    // as a function pointer.
    connect(m_serial, &QLineEdit::returnPressed, this, [this] { lookUp(m_serial, texts::kSerialNotStored, &teacherBySerial); });
    connect(m_phone, &QLineEdit::returnPressed, this, [this] { lookUp(m_phone, texts::kPhoneNotStored, &teacherByPhone); });
    connect(showAccount, &QPushButton::clicked, this, &PayCorner::showAccount);
    grid::onCellClick(m_details, [this](int row, int column) { monthTotal(row, column); });
    connect(save, &QPushButton::clicked, this, &PayCorner::pay);
    makeDefaultButton(save, {m_amount, m_payDate});
    connect(cancel, &QPushButton::clicked, this, &PayCorner::cancel);
    connect(period, &QPushButton::clicked, this, &PayCorner::listPeriod);
    grid::onCellClick(m_payments, [this](int row, int column) { reverse(row, column); });
    connect(m_printPayments, &QPushButton::clicked, this, &PayCorner::printPayments);
    connect(m_printPercentage, &QPushButton::clicked, this, &PayCorner::printPercentage);
}

void PayCorner::load()
{
    try {
        // Value and label change together, so the percent on screen is the one duesOf() will be
        // given. If the read fails both keep what they had and the error goes to the log, without
        // a message to the user. An account already on screen is not counted again here.
        m_institutionPercent = classremainder::institutionPercent(yearSettings(m_context.year()).pou);
        m_percent->setText(m_institutionPercent.toText());
    } catch (const DatabaseError &error) {
        qWarning("teacher pay: %s", error.what());
    }
}

QList<QAbstractButton *> PayCorner::printButtons() const
{
    return {m_printPayments, m_printPercentage};
}

bool PayCorner::eventFilter(QObject *watched, QEvent *event)
{
    // A click in either box drops the looked-up teacher, as typing in it does.
    if (event->type() == QEvent::MouseButtonPress) {
        // Emptying the serial runs reset() through textChanged only if the box held text; the
        // direct call below covers the case where it was already empty.
        if (watched == m_phone)
            m_serial->clear();
        reset();
    }
    return QWidget::eventFilter(watched, event);
}

// Forgets the teacher found, but leaves the texts of the search boxes as they are. With the name
// empty, showAccount() refuses until a new lookup succeeds. m_dues and m_shown are not emptied;
// they stay behind the hidden panel until the next account replaces them.
void PayCorner::reset()
{
    m_name->clear();
    m_phoneShown->clear();
    m_serialFound->clear();
    m_amount->clear();
    m_panel->hide();
}

void PayCorner::lookUp(QLineEdit *box, const QString &notFound, Finder find)
{
    // Enter in an empty box is ignored without a message, as it is for a user without the
    // accounting right.
    if (!hasAccountingRight(m_context) || box->text().isEmpty())
        return;
    std::optional<FoundTeacher> found;
    try {
        found = find(m_context.year(), box->text());
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kReadFailed, error);
        return;
    }
    if (!found) {
        m_context.prompter().message(notFound, Prompter::Icon::Warning);
        // Clearing the box sets off reset() as well, so nothing of an earlier teacher remains
        // after a miss.
        box->clear();
        box->setFocus();
        return;
    }
    // Found by phone, his serial goes into the serial box first; that drops whatever was shown.
    if (box != m_serial)
        m_serial->setText(found->ser);
    // The labels are filled last: putting a different serial in the box above runs reset(), which
    // would empty them again.
    showStoredText(m_name, found->nom);
    m_phoneShown->setText(found->tel);
    m_serialFound->setText(found->ser);
}

void PayCorner::showAccount()
{
    if (!hasAccountingRight(m_context))
        return;
    if (m_serial->text().isEmpty()) {
        m_context.prompter().error(ledger::texts::kEnterTeacherSerial);
        m_serial->setFocus();
        return;
    }
    // A serial alone is not enough. The name is filled by a successful lookUp() and emptied by
    // reset(), so an empty name means that the serial was typed but not yet confirmed with Enter.
    if (storedText(m_name).isEmpty()) {
        m_context.prompter().error(ledger::texts::kEnterTeacherSerialThenEnter);
        m_serial->setFocus();
        return;
    }
    try {
        // Read into m_dues in one go; if this throws, the function returns before the panel is
        // touched.
        m_dues = duesOf(m_context.year(), m_serialFound->text(), m_institutionPercent);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kReadFailed, error);
        return;
    }
    // The order matters: listAll() reads the total back from the label that showDues() sets, so
    // the other way round the final balance would be worked out from the previous teacher's total.
    // The panel is shown once both sides are filled.
    showDues();
    listAll();
    m_panel->show();
}

void PayCorner::showDues()
{
    QList<QStringList> rows;
    for (const PercentageRow &row : std::as_const(m_dues.rows))
        rows << cellsOf(row);
    // The grid gets one row for each entry of m_dues.rows, in the same order, which lets
    // monthTotal() check a clicked row against that list.
    fees::setRows(m_details, rows);
    m_hourly->setText(m_dues.hourly.toText());
    m_monthly->setText(m_dues.monthly.toText());
    m_percentage->setText(m_dues.percentage.toText());
    m_total->setText(m_dues.total().toText());
}

// Lists the teacher's payments without a date limit and works out both totals from them. It runs
// when an account is opened and again after a payment or a reversal.
void PayCorner::listAll()
{
    QList<Payment> payments;
    try {
        payments = paymentsOf(m_context.year(), m_serialFound->text());
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kReadFailed, error);
    }
    showPayments(payments);
    const ExactNumber paid = totalOf(payments);
    m_paid->setText(paid.toText());
    // Final balance is total dues less all that was paid: with 12000 due and payments of 5000 and
    // 3000, the paid total is 8000 and the final balance 4000. It goes below zero when more was
    // paid than is due.
    m_final->setText((ExactNumber::readLeading(m_total->text()) - paid).toText());
    // The payments print is given the dates of the two period pickers, which do not describe an
    // unlimited list. Only listPeriod() turns the button on.
    m_printPayments->setEnabled(false);
}

// Narrows the grid to the chosen dates. The paid total and the final balance are left alone, since
// they stand for all the payments and not for the period.
void PayCorner::listPeriod()
{
    if (!hasAccountingRight(m_context))
        return;
    QList<Payment> payments;
    try {
        payments = paymentsBetween(m_context.year(), m_serialFound->text(), m_from->date(), m_to->date());
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kReadFailed, error);
    }
    showPayments(payments);
    m_printPayments->setEnabled(true);
}

void PayCorner::showPayments(const QList<Payment> &payments)
{
    // Grid row n and m_shown entry n are the same payment. reverse() relies on this to find what
    // was clicked, and printPayments() prints this list, so the grid should not be filled by any
    // other route.
    m_shown = payments;
    QList<QStringList> rows;
    for (const Payment &payment : payments)
        rows << QStringList{QString::number(payment.aut), shownDate(payment.dat), payment.heu, payment.mon, texts::kDeleteCell};
    fees::setRows(m_payments, rows);
    // The payment's cells stand at the grid's left edge.
    for (int row = 0; row < m_payments->rowCount(); ++row) {
        for (int column = Date; column <= Delete; ++column) {
            // item() gives null for a cell that was never set. AlignAbsolute is needed because Qt
            // otherwise mirrors AlignLeft to the right in a right-to-left layout.
            if (QTableWidgetItem *cell = m_payments->item(row, column))
                cell->setTextAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
        }
    }
}

void PayCorner::monthTotal(int row, int column)
{
    // Only the month column answers a click. The row is checked against the list as well, so a
    // click that matches no entry does nothing.
    if (!hasAccountingRight(m_context) || column != 0 || row < 0 || row >= m_dues.rows.size())
        return;
    const QString month = grid::text(m_details, row, 0);
    // The free function is named with its namespace because this member has the same name and
    // would hide it.
    m_context.prompter().information(texts::kMonthTotal + month + texts::kMonthTotalIs
                                     + teacherpay::monthTotal(m_dues.rows, month).toText());
}

void PayCorner::pay()
{
    if (!hasAccountingRight(m_context))
        return;
    // If trimming changes the serial, textChanged runs reset(), which empties the amount, the name
    // and the found serial. The form below is therefore built after both trims, from what the
    // widgets hold by then.
    m_serial->setText(m_serial->text().trimmed());
    m_amount->setText(m_amount->text().trimmed());
    // Carries both serials, the one now in the box and the one found by the lookup, so that
    // payTeacher() has the two to compare.
    const PayForm form{m_code->currentText(), m_serial->text(), m_serialFound->text(), storedText(m_name), m_amount->text(),
                       m_payDate->date()};
    ledger::Outcome outcome;
    try {
        // The user's name from the session panel and the present time go along with the form; the
        // payment date is a separate value picked by the user.
        outcome = payTeacher(m_context.year(), form,
                             {m_context.session().panel(Session::User), m_context.now()});
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kWriteFailed, error);
        return;
    }
    // Two ways to fail are kept apart: an exception is a database error, while an outcome that is
    // not done brings its own message and may name the field to correct. The entry is left as
    // typed so that it can be mended.
    if (!outcome.done()) {
        m_context.prompter().error(outcome.message);
        if (outcome.focus == ledger::Field::Serial)
            m_serial->setFocus();
        else if (outcome.focus == ledger::Field::Amount)
            m_amount->setFocus();
        return;
    }
    // payTeacher() has already returned done, so the ramp delays only the closing steps and not
    // the booking.
    m_ramp->start([this] { finishOperation(); });
}

// Drops the amount being typed and stops the ramp. It does not touch the database, so a payment
// already booked stays booked; taking one back is the work of reverse().
void PayCorner::cancel()
{
    m_amount->clear();
    m_amount->setFocus();
    m_ramp->stop();
    m_bar->setValue(0);
}

void PayCorner::reverse(int row, int column)
{
    // Only the delete cell answers. The row bound is that of m_shown, the list indexed just below.
    if (!hasAccountingRight(m_context) || column != Delete || row < 0 || row >= m_shown.size())
        return;
    // A copy and not a reference, because the entry is removed from m_shown further down.
    const Payment payment = m_shown.at(row);
    Prompter &prompter = m_context.prompter();
    // Each question has to be answered with yes, and a single no leaves before anything is
    // written. No is the preset answer, so a hasty Enter does not take money back.
    for (const QString &question : ledger::reversalQuestions(ledger::ReversalSource::TeacherPayment, payment.mon)) {
        if (!prompter.askYesNo(question, Prompter::Icon::Information, Prompter::Answer::No))
            return;
    }
    ledger::Outcome outcome;
    try {
        // The payment is named by its aut, not by its row, since row numbers shift as rows are
        // removed.
        outcome = reversePayment(m_context.year(), payment.aut, m_serialFound->text(),
                                 {m_context.session().panel(Session::User), m_context.now()});
    } catch (const DatabaseError &error) {
        reportFailure(prompter, sharedtexts::kWriteFailed, error);
        return;
    }
    // Refused and failed leave the row in place, so the user can try again.
    if (outcome.status == ledger::Outcome::Status::Refused || outcome.status == ledger::Outcome::Status::Failed) {
        prompter.error(outcome.message);
        return;
    }
    // Taken back now or already before: the row goes at once, so that it is never taken back twice.
    m_shown.removeAt(row);
    // List and grid lose the same index together and stay in step: after row 1 of rows 0, 1 and 2
    // is taken out, the old row 2 is row 1 in both.
    m_payments->removeRow(row);
    if (outcome.done())
        m_ramp->start([this] { finishOperation(); });
}

// Common end of a payment and of a reversal, run by the ramp. The dues are not read again, as
// neither operation changes m_dues here; the payments are.
void PayCorner::finishOperation()
{
    m_bar->setValue(0);
    m_context.prompter().information(sharedtexts::kDone);
    m_amount->clear();
    // Replaces a period listing by the full one, so the payments print is disabled again until a
    // period is shown.
    listAll();
    try {
        // The cash balance on the session panel is read afresh from the year's settings. A failure
        // here is only logged, because the operation itself has already been reported as done.
        m_context.session().setPanel(Session::CashBalance, numberText(yearSettings(m_context.year()).cca));
    } catch (const DatabaseError &error) {
        qWarning("teacher pay: %s", error.what());
    }
}

// Prints the rows held in m_shown instead of reading them again, so a payment just taken back is
// already gone from the paper too. Without a print wait, which setPrintWait() supplies, nothing
// happens.
void PayCorner::printPayments()
{
    if (!hasAccountingRight(m_context) || !m_printWait)
        return;
    try {
        writePaymentsPrint(m_context.year(), {storedText(m_name), m_serial->text()}, m_from->date(), m_to->date(),
                           m_shown);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kWriteFailed, error);
        return;
    }
    // Opened from the callback so that the report comes after the rows written above; a failed
    // write has returned by then.
    m_printWait->start([this] { reports::open(m_context, kUnpaidReport); });
}

void PayCorner::printPercentage()
{
    if (!hasAccountingRight(m_context) || !m_printWait)
        return;
    try {
        // The percent and the percentage dues are passed as the label texts and the rows come from
        // m_dues, so the print repeats the figures on screen and counts nothing again.
        writePercentagePrint(m_context.year(), {storedText(m_name), m_serial->text()}, m_percent->text(),
                             m_percentage->text(), m_dues.rows);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kWriteFailed, error);
        return;
    }
    m_printWait->start([this] { reports::open(m_context, kPercentageReport); });
}

} // namespace qalvor::teacherpay
