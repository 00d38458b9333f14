/*
 * Runs the staff tab in two halves that share one progress bar: the register of members, and the
 * payments and settlements booked for the member chosen there. A click in the register takes a
 * member for editing, deletes him, or hands his number and name to the pay half, which then shows
 * his history. Saving in either half writes first and then runs a ramp, whose end gives the
 * message and refreshes the tables. The operation list must be filled before startPay, which
 * selects the payment in it and thereby fills the code list.
 */
#include "administration/widgets/stafftab.h"

#include "administration/administrationtexts.h"
#include "administration/staffpay.h"
#include "administration/staffregister.h"
#include "administration/staffstorage.h"
#include "administration/widgets/pageparts.h"
#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/displaytext.h"
#include "platform/widgets/controls.h"
#include "core/prompter.h"
#include "core/session.h"
#include "core/yeardatabase.h"
#include "ledger/ledgertexts.h"
#include "ledger/widgets/codebox.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/progressramp.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qalvor::administration {
namespace {

// The school months by number, October first.
const QStringList kSchoolMonths = {QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
                                   QStringLiteral("1"),  QStringLiteral("2"),  QStringLiteral("3"),
                                   QStringLiteral("4"),  QStringLiteral("5"),  QStringLiteral("6"),
                                   QStringLiteral("7"),  QStringLiteral("8"),  QStringLiteral("9")};

// Refills a list and leaves nothing selected. The signals are blocked because clearing and
// refilling move the current index, which for the operation list would run chooseOperation in
// between.
void fillQuietly(QComboBox *list, const QStringList &items)
{
    const QSignalBlocker blocker(list);
    list->clear();
    list->addItems(items);
    list->setCurrentIndex(-1);
}

// A figure shown alone: left to right, so that a negative balance keeps its sign in front.
QLabel *figure(const QString &name, QWidget *parent)
{
    auto *label = plainLabel(QStringLiteral("0"), parent, name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(twips(1200));
    label->setLayoutDirection(Qt::LeftToRight);
    label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    return label;
}

QTableWidget *historyGrid(const QString &name, QWidget *parent)
{
    auto *grid = new QTableWidget(parent);
    grid->setObjectName(name);
    return grid;
}

} // namespace

// The register and the pay half each have a ramp of their own, so each can finish with its own
// steps, but both ramps drive the same bar. The two build methods also create the controls that
// the other methods use, so both have to run here.
StaffTab::StaffTab(AppContext &context, ReadFailures &failures, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_failures(failures)
    , m_bar(new QProgressBar(this))
    , m_registerRamp(new ProgressRamp(m_bar, context))
    , m_payRamp(new ProgressRamp(m_bar, context))
{
    setObjectName(QStringLiteral("Picture8"));
    m_bar->setObjectName(QStringLiteral("ProgressBar11"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);

    auto *layout = new QHBoxLayout(this);
    // Right to left: the register first, at the right.
    layout->addWidget(buildRegister(), 6);
    layout->addWidget(buildPay(), 5);
}

QWidget *StaffTab::buildRegister()
{
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    m_name = textBox(QStringLiteral("Text7"), frame);
    m_phone = numberTextBox(QStringLiteral("Text8"), frame);
    m_job = textBox(QStringLiteral("Text9"), frame);
    m_key = plainLabel(QString(), frame, QStringLiteral("Label27"));
    // The hidden label holds the number of the member being edited, apart from m_member, which
    // holds the one chosen for pay. The two can differ.
    m_key->hide();
    m_grid = new QTableWidget(frame);
    m_grid->setObjectName(QStringLiteral("grd6"));

    auto *form = new QGridLayout;
    form->addWidget(plainLabel(texts::kStaffName, frame, QStringLiteral("Label28")), 0, 0);
    form->addWidget(m_name, 0, 1);
    form->addWidget(plainLabel(texts::kStaffPhone, frame), 1, 0);
    form->addWidget(m_phone, 1, 1);
    form->addWidget(plainLabel(texts::kStaffJob, frame), 2, 0);
    form->addWidget(m_job, 2, 1);
    auto *save = namedButton(texts::kSaveButton, QStringLiteral("Command11"), frame);
    auto *cancel = namedButton(texts::kCancel, QStringLiteral("Command12"), frame);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(save, 2);
    buttons->addWidget(cancel, 1);
    auto *column = new QVBoxLayout(frame);
    column->addLayout(form);
    column->addLayout(buttons);
    column->addWidget(m_bar);
    column->addWidget(m_grid, 1);

    setTabOrderChain({m_name, m_phone, m_job, save, cancel, m_grid});
    makeDefaultButton(save, {m_name, m_phone, m_job});
    connect(save, &QPushButton::clicked, this, &StaffTab::saveMember);
    connect(cancel, &QPushButton::clicked, this, &StaffTab::cancelMember);
    grid::onCellClick(m_grid, [this](int row, int column) { clickStaffList(row, column); });
    return frame;
}

QWidget *StaffTab::buildPay()
{
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    m_member = plainLabel(QString(), frame, QStringLiteral("Label33"));
    m_memberName = plainLabel(QString(), frame, QStringLiteral("Label30"));
    // Against its caption at its right: a number or a Latin name would otherwise stand at the label's left
    // end, beside the next caption.
    for (QLabel *value : {m_member, m_memberName})
        value->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    m_operation = listBox(QStringLiteral("Combo3"), frame);
    m_month = listBox(QStringLiteral("Combo4"), frame);
    // The caption is kept as a member because it is hidden and shown together with the month list.
    m_monthCaption = plainLabel(texts::kMonth, frame, QStringLiteral("Label31(10)"));
    m_code = listBox(QStringLiteral("Combo8"), frame);
    ledger::makeCodeBox(m_code);
    m_amount = amountBox(QStringLiteral("Text10"), frame);
    m_date = datePicker(QStringLiteral("DT11"), m_context.today(), frame);
    m_payments = historyGrid(QStringLiteral("grd12"), frame);
    m_settlements = historyGrid(QStringLiteral("grd13"), frame);
    m_paid = figure(QStringLiteral("Label36"), frame);
    m_settled = figure(QStringLiteral("Label38"), frame);
    m_balance = figure(QStringLiteral("Label40"), frame);
    auto *save = namedButton(texts::kSaveButton, QStringLiteral("Command13"), frame);

    auto *form = new QGridLayout;
    form->addWidget(plainLabel(texts::kStaffChosenNumber, frame), 0, 0);
    form->addWidget(m_member, 0, 1);
    form->addWidget(plainLabel(texts::kStaffChosenName, frame), 0, 2);
    form->addWidget(m_memberName, 0, 3);
    form->addWidget(plainLabel(texts::kOperationKind, frame), 1, 0);
    form->addWidget(m_operation, 1, 1);
    form->addWidget(m_monthCaption, 1, 2);
    form->addWidget(m_month, 1, 3);
    form->addWidget(plainLabel(texts::kCode, frame), 2, 0);
    form->addWidget(m_code, 2, 1);
    form->addWidget(plainLabel(texts::kAmount, frame), 2, 2);
    form->addWidget(m_amount, 2, 3);
    form->addWidget(plainLabel(texts::kDate, frame), 3, 0);
    form->addWidget(m_date, 3, 1);
    form->addWidget(save, 3, 2, 1, 2);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);

    auto *histories = new QGridLayout;
    histories->addWidget(plainLabel(texts::kPaymentsHistory, frame), 0, 0);
    histories->addWidget(plainLabel(texts::kSettlementsHistory, frame), 0, 1);
    histories->addWidget(m_payments, 1, 0);
    histories->addWidget(m_settlements, 1, 1);
    histories->setRowStretch(1, 1);

    auto *totals = new QHBoxLayout;
    for (const auto &[caption, value] : {std::pair{texts::kPaymentsTotal, m_paid},
                                        std::pair{texts::kSettlementsTotal, m_settled},
                                        std::pair{texts::kBalance, m_balance}}) {
        totals->addWidget(plainLabel(caption, frame));
        totals->addWidget(value, 1);
    }

    auto *column = new QVBoxLayout(frame);
    column->addLayout(form);
    column->addLayout(histories, 1);
    column->addLayout(totals);

    setTabOrderChain({m_operation, m_month, m_code, m_amount, m_date, save});
    makeDefaultButton(save, {m_amount, m_date});
    // This connection lets startPay fill the code list merely by selecting an operation.
    connect(m_operation, &QComboBox::currentIndexChanged, this, &StaffTab::chooseOperation);
    onListChoice(m_month, m_amount);
    // The code box gets typedCode as its check of a typed text, so that the text is judged by the
    // operation selected at that moment.
    ledger::moveOnFromCodeBox(m_code, m_amount, [this](const QString &text) { return typedCode(text); });
    connect(save, &QPushButton::clicked, this, &StaffTab::savePay);
    return frame;
}

// The column order is relied on by clickStaffList: 0 to 3 hold the member's data, 4 the delete
// cell and 5 the show cell. A DatabaseError passes through to the caller; refillStaffList catches
// it by way of refillWhileHidden.
void StaffTab::fillStaffList()
{
    grid::prepare(m_grid, {texts::kStaffNumber, texts::kStaffName, texts::kStaffPhone, texts::kStaffJob, QString(), QString()},
                  {twips(1000), twips(2000), twips(1400), twips(1400), twips(700), twips(700)});
    const QList<StaffRecord> staff = listStaff(m_context.year());
    m_grid->setRowCount(int(staff.size()));
    for (int row = 0; row < staff.size(); ++row) {
        const StaffRecord &member = staff.at(row);
        grid::setText(m_grid, row, 0, QString::number(member.mtr));
        grid::setText(m_grid, row, 1, member.nom);
        grid::setText(m_grid, row, 2, member.tel);
        grid::setText(m_grid, row, 3, member.foc);
        grid::setText(m_grid, row, 4, texts::kDelete);
        grid::setText(m_grid, row, 5, texts::kShow);
    }
}

// Leaves no operation selected, which startPay counts on: setCurrentIndex signals only a change,
// so going from none to the payment is sure to run chooseOperation.
void StaffTab::fillOperations()
{
    fillQuietly(m_operation, {ledger::texts::kStaffPayment, ledger::texts::kStaffSettlement});
}

void StaffTab::fillMonths()
{
    fillQuietly(m_month, kSchoolMonths);
}

// Puts the pay half into its starting state. It needs fillOperations before it, since findText
// gives -1 on an empty list and no operation would then be selected. The history shown is that of
// the member already chosen, or empty tables if there is none.
void StaffTab::startPay()
{
    m_code->clear();
    m_date->setDate(m_context.today());
    m_month->hide();
    m_monthCaption->hide();
    showHistory();
    // Choosing the payment runs the operation choice, which fills the code list.
    m_operation->setCurrentIndex(m_operation->findText(ledger::texts::kStaffPayment));
}

void StaffTab::clickStaffList(int row, int column)
{
    if (row < 0 || row >= m_grid->rowCount())
        return;
    const QString number = grid::text(m_grid, row, 0);
    // Taking a member for editing leaves the pay half as it is; only the show cell changes the
    // member chosen there.
    if (column <= 3) {
        m_key->setText(number);
        m_name->setText(grid::text(m_grid, row, 1));
        m_phone->setText(grid::text(m_grid, row, 2));
        m_job->setText(grid::text(m_grid, row, 3));
        return;
    }
    if (column == 5) {
        chooseMember(number, grid::text(m_grid, row, 1));
        return;
    }
    // The column is tested first, so the question is asked for the delete cell alone.
    if (column != 4 || !m_context.prompter().askYesNo(texts::kConfirmDelete, Prompter::Icon::Information, Prompter::Answer::No))
        return;
    bool deleted = false;
    try {
        deleted = deleteStaff(m_context.year(), number.toLongLong());
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), texts::kWriteFailed, error);
        return;
    }
    // With nothing deleted, the click ends without a message or a refill.
    if (!deleted)
        return;
    // A deleted member can no longer be booked.
    if (m_member->text() == number)
        chooseMember(QString(), QString());
    // Its end also clears the edit form, so a deleted member who had been taken for editing does
    // not stay there with his number.
    startRegisterPopup();
}

void StaffTab::saveMember()
{
    StaffForm form = trimmed({m_name->text(), m_phone->text(), m_job->text(), std::nullopt});
    bool isNumber = false;
    // A label reading 17 gives the key 17; an empty one fails to parse and leaves the form without
    // a key.
    const qint64 key = m_key->text().toLongLong(&isNumber);
    if (isNumber)
        form.key = key;
    // The trimmed texts go back into the boxes before the save, so that after a refusal they show
    // what was judged.
    m_name->setText(form.name);
    m_phone->setText(form.phone);
    m_job->setText(form.job);
    std::optional<StaffRefusal> refusal;
    try {
        refusal = saveStaff(m_context.year(), form);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), texts::kWriteFailed, error);
        return;
    }
    if (refusal) {
        m_context.prompter().error(refusal->message);
        // The refusal's field value is used as an index, so the boxes must stand in the order of
        // that enumeration. A field added or moved there needs the same change here.
        QLineEdit *boxes[] = {m_name, m_phone, m_job};
        boxes[int(refusal->focus)]->setFocus();
        return;
    }
    startRegisterPopup();
}

// Shared end of saving and deleting. The database work is done before it is called; the list on
// screen changes only when the ramp runs these steps.
void StaffTab::startRegisterPopup()
{
    m_registerRamp->start([this] {
        m_context.prompter().information(texts::kDone);
        clearMemberForm();
        refillStaffList();
    });
}

// Stops the register's ramp alone; one started by savePay is a separate object. A member already
// stored stays stored.
void StaffTab::cancelMember()
{
    m_registerRamp->stop();
    clearMemberForm();
}

void StaffTab::clearMemberForm()
{
    m_name->clear();
    m_phone->clear();
    m_job->clear();
    m_name->setFocus();
    // An emptied number makes the next save go out without a key, instead of aiming at the member
    // edited before.
    m_key->clear();
    m_bar->setValue(0);
}

void StaffTab::refillStaffList()
{
    refillWhileHidden(m_grid, m_failures, [this] { fillStaffList(); });
}

// Sets the member that savePay books for. Empty texts undo the choice, and showHistory then
// empties both tables.
void StaffTab::chooseMember(const QString &number, const QString &name)
{
    m_member->setText(number);
    // Written with showStoredText because savePay reads the name back with storedText, not from
    // the label's own text.
    showStoredText(m_memberName, name);
    showHistory();
}

void StaffTab::showHistory()
{
    // Column 0 of both tables has no width and carries the line's key out of sight.
    grid::prepare(m_payments, {QString(), texts::kDate, texts::kAmount}, {0, twips(1300), twips(1500)});
    grid::prepare(m_settlements, {QString(), texts::kDate, texts::kMonth, texts::kAmount},
                  {0, twips(1300), twips(700), twips(1500)});
    // Stays at its default when no member is chosen or the read fails. The code below then runs
    // just the same and takes its rows and totals from that default, so another member's figures
    // do not remain on screen.
    StaffHistory history;
    if (!m_member->text().isEmpty()) {
        try {
            history = staffHistory(m_context.year(), m_member->text().toLongLong());
        } catch (const DatabaseError &error) {
            m_failures.report(error);
        }
    }
    m_payments->setRowCount(int(history.payments.size()));
    for (int row = 0; row < history.payments.size(); ++row) {
        const StaffPayLine &line = history.payments.at(row);
        grid::setText(m_payments, row, 0, QString::number(line.aut));
        grid::setText(m_payments, row, 1, shownDay(line.dat));
        grid::setText(m_payments, row, 2, line.mon);
    }
    m_settlements->setRowCount(int(history.settlements.size()));
    for (int row = 0; row < history.settlements.size(); ++row) {
        const StaffPayLine &line = history.settlements.at(row);
        grid::setText(m_settlements, row, 0, QString::number(line.aut));
        grid::setText(m_settlements, row, 1, shownDay(line.dat));
        grid::setText(m_settlements, row, 2, line.moi);
        grid::setText(m_settlements, row, 3, line.mon);
    }
    // The totals come from the history object and are not added up from the table rows.
    m_paid->setText(history.paid.toText());
    m_settled->setText(history.settled.toText());
    m_balance->setText(history.balance().toText());
}

// Fits the pay form to the selected operation: the codes that belong to it, and the month for a
// settlement. The month is hidden first and shown again only for a settlement, and savePay later
// reads that state.
void StaffTab::chooseOperation()
{
    m_month->hide();
    m_monthCaption->hide();
    const bool settlement = m_operation->currentText() == ledger::texts::kStaffSettlement;
    try {
        // The codes are read before fillQuietly starts, so a failure leaves the list as it was,
        // and the month below is still set up.
        fillQuietly(m_code, staffPayCodes(m_context.year(), settlement));
    } catch (const DatabaseError &error) {
        m_failures.report(error);
    }
    if (settlement) {
        fillMonths();
        m_month->show();
        m_monthCaption->show();
    }
}

// Tells the code box whether a typed text names a code of the selected operation. A read failure
// is only logged and gives a default answer, so no message interrupts the typing.
ledger::TypedCode StaffTab::typedCode(const QString &text) const
{
    try {
        return {namesStaffPayCode(m_context.year(), m_operation->currentText() == ledger::texts::kStaffSettlement, text), false};
    } catch (const DatabaseError &error) {
        qWarning("staff pay: cannot read the codes: %s", error.what());
        return {};
    }
}

void StaffTab::savePay()
{
    m_amount->setText(m_amount->text().trimmed());
    StaffPayForm form;
    form.member = m_member->text();
    form.name = storedText(m_memberName);
    form.operation = m_operation->currentText();
    form.month = m_month->currentText();
    // isHidden tells whether the list itself was hidden, whereas isVisible would also be false if
    // a parent were hidden.
    form.monthShown = !m_month->isHidden();
    form.amount = m_amount->text();
    form.code = m_code->currentText();
    form.date = m_date->date();
    // The booking also receives the session's user and the current time. It answers with an
    // Outcome: if it is not done, its message is shown, the form stays as filled in, and the ramp
    // does not start.
    const ledger::Outcome outcome = bookStaffPay(
        m_context.year(), form, {m_context.session().panel(Session::User), m_context.now()});
    if (!outcome.done()) {
        m_context.prompter().error(outcome.message);
        if (outcome.focus == ledger::Field::Amount)
            m_amount->setFocus();
        return;
    }
    m_payRamp->start([this] { finishPay(); });
}

// Runs when the pay ramp ends, with the booking already made. It shows the new line in the history
// and returns the form to a payment, while the member stays chosen for the next booking.
void StaffTab::finishPay()
{
    m_context.prompter().information(texts::kDone);
    m_amount->clear();
    m_amount->setFocus();
    // Both tables are hidden while they are rebuilt. showHistory reports a failed read itself, so
    // they are shown again in that case too.
    m_payments->hide();
    m_settlements->hide();
    showHistory();
    m_payments->show();
    m_settlements->show();
    fillMonths();
    // Emptied before chooseOperation refills it: if the codes cannot be read, that method leaves
    // the list alone, and it then stays empty instead of keeping the old choice.
    m_code->clear();
    m_month->hide();
    m_monthCaption->hide();
    {
        // Back to a payment with no code chosen, the operation choice run even when it was one already.
        const QSignalBlocker blocker(m_operation);
        m_operation->setCurrentIndex(m_operation->findText(ledger::texts::kStaffPayment));
    }
    // Called directly so that it runs exactly once. After a payment the index does not change and
    // would send no signal; after a settlement the change would send one, which is blocked above.
    chooseOperation();
    m_bar->setValue(0);
}

} // namespace qalvor::administration
