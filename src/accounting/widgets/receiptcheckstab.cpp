/*
 * Runs a page with two halves: on the left a receipt is looked up by number and given a verdict or
 * a note, on the right two grids list a period's paid receipts and recorded checks. The shown
 * receipt lives in m_details and m_paidOn; any change to the receipt box empties both, so a
 * verdict needs a lookUp() for the number now in the box. New verdicts and quick entries are added
 * to the verified grid, whose first column holds the key that correct() reads back. Slots that
 * reach the database test the accounting right first and report a DatabaseError instead of letting
 * it out.
 */
#include "accounting/widgets/receiptcheckstab.h"

#include "accounting/accountingtexts.h"
#include "accounting/receiptchecks.h"
#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/displaytext.h"
#include "core/prompter.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "fees/accountstorage.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"
#include "platform/widgets/grid.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qalvor {

using namespace accounting;

namespace {

// The first width is 0 in both grids. In the verified grid that column carries the check's key for
// correct(); in the paid grid its cells are left unset.
const QList<int> kPaidWidths{0, twips(1300), twips(1300)};
const QList<int> kVerifiedWidths{0, twips(1200), twips(2000)};

QStringList paidHeaders()
{
    return {QString(), texts::kColReceipt, texts::kColAmount};
}

QStringList verifiedHeaders()
{
    return {QString(), texts::kColReceipt, texts::kNote};
}

} // namespace

ReceiptChecksTab::ReceiptChecksTab(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_receipt(digitsBox(QStringLiteral("Text1"), this))
    , m_note(textBox(QStringLiteral("Text2"), this))
    , m_from(datePicker(QStringLiteral("DT21"), context.today(), this))
    , m_to(datePicker(QStringLiteral("DT22"), context.today(), this))
    , m_paid(new QTableWidget(this))
    , m_verified(new QTableWidget(this))
{
    auto *lookUp = namedButton(texts::kShowStatements, QStringLiteral("Command13"), this);
    auto *sound = namedButton(texts::kReceiptSound, QStringLiteral("Command14"), this);
    auto *unsound = namedButton(texts::kReceiptUnsound, QStringLiteral("Command15"), this);
    auto *confirm = namedButton(texts::kConfirmNote, QStringLiteral("Command16"), this);
    auto *listing = namedButton(texts::kShowStatements, QStringLiteral("Command1"), this);
    m_paid->setObjectName(QStringLiteral("grd10"));
    m_verified->setObjectName(QStringLiteral("grd11"));
    grid::prepare(m_paid, paidHeaders(), kPaidWidths);
    grid::prepare(m_verified, verifiedHeaders(), kVerifiedWidths);

    auto *details = new QGridLayout;
    details->addWidget(plainLabel(texts::kReceiptNumber, this), 0, 0);
    details->addWidget(m_receipt, 0, 1);
    details->addWidget(lookUp, 0, 2);
    const QList<std::pair<QString, QString>> captions{
        {texts::kStudentSerial, QStringLiteral("Label30")}, {texts::kStudentName, QStringLiteral("Label53")},
        {texts::kClass, QStringLiteral("Label54")},         {texts::kColNumber, QStringLiteral("Label55")},
        {texts::kPaidAmount, QStringLiteral("Label56")},    {texts::kMonthsPaid, QStringLiteral("Label57")},
        {texts::kPaymentDate, QStringLiteral("Label58")}};
    // The position of a label in m_details follows this list, and lookUp() and judge() use it as a
    // bare index: 1 is the name, 2 the class, 4 the paid amount, 6 the payment date. Reordering or
    // adding a caption means changing the values in lookUp() and those indexes too. Row 0 holds
    // the receipt box, so the seven captions take rows 1 to 7.
    for (const auto &[caption, name] : captions) {
        const int row = details->rowCount();
        // The labels start at "0" rather than empty, but the first character typed in the receipt
        // box clears them through textChanged. That lets receiptShown() take an empty first label
        // to mean that no receipt is shown.
        auto *value = plainLabel(QStringLiteral("0"), this, name);
        details->addWidget(plainLabel(caption, this), row, 0);
        details->addWidget(value, row, 1, 1, 2);
        m_details << value;
    }
    auto *verdicts = new QHBoxLayout;
    verdicts->addWidget(sound);
    verdicts->addWidget(unsound);
    details->addLayout(verdicts, details->rowCount(), 0, 1, 3);
    const int noteRow = details->rowCount();
    details->addWidget(plainLabel(texts::kNote, this), noteRow, 0);
    details->addWidget(m_note, noteRow, 1);
    details->addWidget(confirm, noteRow, 2);
    auto *left = new QVBoxLayout;
    left->addLayout(details);
    left->addStretch(1);

    auto *period = new QHBoxLayout;
    period->addWidget(plainLabel(texts::kFrom, this));
    period->addWidget(m_from);
    period->addWidget(plainLabel(texts::kTo, this));
    period->addWidget(m_to);
    period->addWidget(listing);
    period->addStretch(1);
    auto *lists = new QGridLayout;
    lists->addWidget(plainLabel(texts::kPaidReceipts, this), 0, 0);
    lists->addWidget(plainLabel(texts::kVerifiedReceipts, this), 0, 1);
    lists->addWidget(m_paid, 1, 0);
    lists->addWidget(m_verified, 1, 1);
    auto *right = new QVBoxLayout;
    right->addLayout(period);
    right->addLayout(lists, 1);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);
    // As the tab reads: the top row across both halves, then the verdicts under the receipt, then the lists.
    setTabOrderChain({m_receipt, lookUp, m_from, m_to, listing, sound, unsound, m_note, confirm, m_paid, m_verified});

    // A click into the box changes no text and so sends no textChanged; the filter catches the
    // press itself.
    m_receipt->installEventFilter(this);
    connect(m_receipt, &QLineEdit::textChanged, this, &ReceiptChecksTab::clearReceipt);
    // Return in an empty box does nothing, whereas the button goes on to lookUp() and its error
    // message. The call is written with this-> because the local button of the same name hides the
    // method.
    connect(m_receipt, &QLineEdit::returnPressed, this, [this] {
        if (!m_receipt->text().isEmpty())
            this->lookUp();
    });
    connect(m_note, &QLineEdit::returnPressed, this, &ReceiptChecksTab::quickEntry);
    connect(lookUp, &QPushButton::clicked, this, &ReceiptChecksTab::lookUp);
    // The two buttons record fixed verdict texts, while confirmNote() sends the typed note down
    // the same path through judge().
    connect(sound, &QPushButton::clicked, this, [this] { judge(texts::kSound); });
    connect(unsound, &QPushButton::clicked, this, [this] { judge(texts::kUnsound); });
    connect(confirm, &QPushButton::clicked, this, &ReceiptChecksTab::confirmNote);
    connect(listing, &QPushButton::clicked, this, &ReceiptChecksTab::list);
    grid::onCellClick(m_verified, [this](int row, int column) { correct(row, column); });
}

bool ReceiptChecksTab::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_receipt && event->type() == QEvent::MouseButtonPress)
        clearReceipt();
    // The press is not swallowed: the base class returns false, so the box still gets its focus
    // and cursor.
    return QWidget::eventFilter(watched, event);
}

// The labels and the stored date must go together, since judge() sends the amount from a label and
// the date from m_paidOn as facts about one receipt.
void ReceiptChecksTab::clearReceipt()
{
    for (QLabel *label : m_details)
        label->clear();
    m_paidOn.clear();
}

void ReceiptChecksTab::lookUp()
{
    if (!hasAccountingRight(m_context))
        return;
    // Trimming comes before the search. If it alters the text, textChanged empties the old details
    // at this point, ahead of the new ones being written.
    m_receipt->setText(m_receipt->text().trimmed());
    if (m_receipt->text().isEmpty()) {
        m_context.prompter().error(texts::kTypeReceipt);
        return;
    }
    try {
        const auto receipt = lookUpReceipt(m_context.year(), m_receipt->text());
        if (!receipt) {
            m_context.prompter().message(texts::kNoReceipt, Prompter::Icon::Warning);
            // Clearing the box also empties the details of an earlier receipt, through
            // textChanged.
            m_receipt->clear();
            m_receipt->setFocus();
            return;
        }
        // The stored form of the date is kept apart because the last label only gets the form made
        // by shownDay(), and judge() needs the stored one.
        m_paidOn = receipt->dat;
        // The order here is that of the captions in the constructor. The loop below runs over the
        // labels, so there must be at least as many values as labels.
        const QStringList values{receipt->ser, receipt->nom, receipt->cla, receipt->num,
                                 receipt->mon, receipt->mois, shownDay(receipt->dat)};
        for (int index = 0; index < m_details.size(); ++index)
            m_details[index]->setText(values[index]);
        // The name and the class shown with a number of several parts ("1-3") keep it left to right; the
        // other figures are read back as they stand.
        for (const int shownOnly : {1, 2})
            m_details[shownOnly]->setText(isolateNumbers(values[shownOnly]));
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kReadFailed, error);
    }
}

bool ReceiptChecksTab::receiptShown()
{
    // When trimming changes the text, textChanged clears the details and the second test below
    // then asks for a new lookup.
    m_receipt->setText(m_receipt->text().trimmed());
    if (m_receipt->text().isEmpty()) {
        m_context.prompter().error(texts::kTypeReceipt);
        m_receipt->setFocus();
        return false;
    }
    // The first label can stand for all of them because lookUp() fills them together and
    // clearReceipt() empties them together.
    if (m_details.first()->text().isEmpty()) {
        m_context.prompter().error(texts::kShowReceiptFirst);
        m_receipt->setFocus();
        return false;
    }
    return true;
}

void ReceiptChecksTab::confirmNote()
{
    if (!hasAccountingRight(m_context))
        return;
    m_receipt->setText(m_receipt->text().trimmed());
    m_note->setText(m_note->text().trimmed());
    // The receipt is tested before the note, so a missing receipt is reported first. judge()
    // repeats the right and receipt tests because the verdict buttons call it directly.
    if (!receiptShown())
        return;
    if (m_note->text().isEmpty()) {
        m_context.prompter().error(texts::kTypeNote);
        m_note->setFocus();
        return;
    }
    judge(m_note->text());
}

void ReceiptChecksTab::judge(const QString &verdict)
{
    if (!hasAccountingRight(m_context))
        return;
    if (!receiptShown())
        return;
    const QString rec = m_receipt->text();
    try {
        // The amount is read back from label 4, which lookUp() writes exactly as stored; only
        // labels 1 and 2 go through isolateNumbers(). Formatting the amount for display would
        // change what is passed here.
        const VerdictOutcome outcome =
            recordVerdict(m_context.year(), rec, m_details[4]->text(), m_paidOn, verdict);
        if (outcome.added) {
            addVerified(outcome.aut, rec, verdict);
            return;
        }
        // Nothing was added, so the verdict replaces the text of the rows already listed under
        // this receipt number. If the grid holds no such row, for instance because another period
        // is listed, the grid stays as it is.
        for (int row = 0; row < m_verified->rowCount(); ++row) {
            if (grid::text(m_verified, row, 1) == rec)
                grid::setText(m_verified, row, 2, verdict);
        }
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kWriteFailed, error);
    }
}

void ReceiptChecksTab::addVerified(qint64 aut, const QString &rec, const QString &text)
{
    const int row = m_verified->rowCount();
    // The row has to exist first, since a QTableWidget takes no items beyond its row count.
    m_verified->setRowCount(row + 1);
    grid::setText(m_verified, row, 0, QString::number(aut));
    grid::setText(m_verified, row, 1, rec);
    grid::setText(m_verified, row, 2, text);
}

// Return in the note box takes the note as the amount of a paper receipt, without a lookup. A
// refusal leaves the amount in place to be corrected; a success moves the receipt box to the next
// number and empties the note, so that a pile of receipts can be entered by typing amounts alone.
void ReceiptChecksTab::quickEntry()
{
    if (m_note->text().isEmpty() || !hasAccountingRight(m_context))
        return;
    try {
        // The namespace is spelled out because the method of the same name would otherwise hide
        // the free function.
        const QuickEntry entry = accounting::quickEntry(m_context.year(), m_receipt->text(), m_note->text(),
                                                        m_context.today());
        m_receipt->setText(entry.number);
        if (!entry.refusal.isEmpty()) {
            m_context.prompter().error(entry.refusal);
            return;
        }
        addVerified(entry.aut, entry.number, entry.amount);
        m_receipt->setText(entry.next);
        m_note->clear();
        m_note->setFocus();
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kWriteFailed, error);
    }
}

void ReceiptChecksTab::list()
{
    if (!hasAccountingRight(m_context))
        return;
    // Both grids are emptied before the read, so that a failed one does not leave the rows of an
    // earlier period under the new dates.
    m_paid->setRowCount(0);
    m_verified->setRowCount(0);
    try {
        const ReceiptLists lists = receiptLists(m_context.year(), m_from->date(), m_to->date());
        m_paid->setRowCount(int(lists.paid.size()));
        for (int row = 0; row < lists.paid.size(); ++row) {
            grid::setText(m_paid, row, 1, lists.paid[row].first);
            grid::setText(m_paid, row, 2, lists.paid[row].second);
        }
        m_verified->setRowCount(int(lists.verified.size()));
        for (int row = 0; row < lists.verified.size(); ++row) {
            grid::setText(m_verified, row, 0, lists.verified[row].aut);
            grid::setText(m_verified, row, 1, lists.verified[row].rec);
            grid::setText(m_verified, row, 2, lists.verified[row].act);
        }
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kReadFailed, error);
    }
}

// Corrects the clicked cell of a check: column 1 is the receipt number, column 2 the amount.
// Clicks on other columns are ignored.
void ReceiptChecksTab::correct(int row, int column)
{
    if ((column != 1 && column != 2) || !hasAccountingRight(m_context))
        return;
    bool keyed = false;
    const qint64 key = grid::text(m_verified, row, 0).toLongLong(&keyed);
    // A first cell that is not a whole number gives no key at all rather than the 0 that
    // toLongLong() returns on failure.
    const std::optional<qint64> aut = keyed ? std::optional<qint64>(key) : std::nullopt;
    const QString rec = grid::text(m_verified, row, 1);
    const QString third = grid::text(m_verified, row, 2);
    const auto answer = column == 1 ? m_context.prompter().inputNumber(third, texts::kAskReceipt, rec)
                                    : m_context.prompter().inputNumber(rec, texts::kAskAmount, third);
    if (!answer)
        return;
    try {
        YearDatabase &year = m_context.year();
        const CorrectionOutcome outcome = column == 1 ? correctCheckNumber(year, aut, *answer, m_context.today())
                                                      : correctCheckAmount(year, aut, *answer, m_context.today());
        // An ignored answer ends silently and a refused one with its message; both leave the cell
        // alone. The grid is written only after the correction went through, so it does not show a
        // value the database turned down.
        if (outcome.kind == Correction::Ignored)
            return;
        if (outcome.kind == Correction::Refused) {
            m_context.prompter().error(outcome.refusal);
            return;
        }
        grid::setText(m_verified, row, column, answer->trimmed());
        m_note->clear();
        m_note->setFocus();
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kWriteFailed, error);
    }
}

} // namespace qalvor
