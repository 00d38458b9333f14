/*
 * Drives the payment corner as a cashier would, through its own methods, to enter payments from a
 * table for one student or a run of serials. The rows read by chooseTable stay in m_rows, and
 * importFor picks those of a serial and puts them in the corner as pending lines. The other task
 * spans two buttons: receiptStep loads a receipt into the corner and the two labels, and
 * savePrintRow builds the print row from what they then hold.
 */
#include "fees/widgets/batchtool.h"

#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/prompter.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "fees/batchimport.h"
#include "fees/feebooking.h"
#include "fees/feestexts.h"
#include "fees/studentfees.h"
#include "fees/widgets/paymentcorner.h"
#include "platform/spreadsheeterror.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/failurereport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qalvor::fees {

BatchTool::BatchTool(AppContext &context, PaymentCorner &corner, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_corner(corner)
    , m_last(textBox(QStringLiteral("Text14"), this))
    , m_savePrint(namedButton(texts::kSavePrintRow, QStringLiteral("Command41"), this))
    , m_date(plainLabel(QStringLiteral("Label46"), this, QStringLiteral("Label46")))
    , m_state(plainLabel(QStringLiteral("Label47"), this, QStringLiteral("Label47")))
{
    m_last->setText(QStringLiteral("195"));
    m_last->setMaximumWidth(twips(1200));
    auto *walkButton = namedButton(texts::kWalk, QStringLiteral("Command38"), this);
    auto *import = namedButton(QStringLiteral("Command37"), QStringLiteral("Command37"), this);
    auto *next = namedButton(texts::kNext, QStringLiteral("Command40"), this);
    auto *rebuild = panel(QStringLiteral("Picture21"), this);
    auto *step = namedButton(texts::kReceiptStep, QStringLiteral("Command42"), rebuild);
    // The button and the labels were made in the initialiser list, before their panel existed, and
    // move into it here.
    m_savePrint->setParent(rebuild);
    m_date->setParent(rebuild);
    m_state->setParent(rebuild);
    auto *rebuildLayout = new QHBoxLayout(rebuild);
    rebuildLayout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : std::initializer_list<QWidget *>{step, m_savePrint, m_date, m_state})
        rebuildLayout->addWidget(w);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : std::initializer_list<QWidget *>{m_last, walkButton, import, next, rebuild})
        layout->addWidget(w);
    layout->addStretch();

    connect(walkButton, &QPushButton::clicked, this, &BatchTool::walk);
    connect(import, &QPushButton::clicked, this, &BatchTool::importPayments);
    connect(next, &QPushButton::clicked, this, &BatchTool::nextStudent);
    connect(step, &QPushButton::clicked, this, &BatchTool::receiptStep);
    connect(m_savePrint, &QPushButton::clicked, this, &BatchTool::savePrintRow);
}

bool BatchTool::chooseTable()
{
    const QString path = m_context.prompter().openFile(texts::kImportTableTitle, texts::kImportTableFilter);
    if (path.isEmpty())
        return false;
    try {
        // Assigned only when the whole read succeeds; a cancelled choice or an unreadable table
        // leaves the former rows in place.
        m_rows = readImportTable(path);
    } catch (const SpreadsheetError &error) {
        qWarning("fees: payments table: %s", error.what());
        m_context.prompter().error(texts::kImportTableUnreadable);
        return false;
    }
    return true;
}

void BatchTool::importFor(const QString &serial)
{
    // The fees and the date are read from the corner at this moment, so it has to show the right
    // account first. The lines replace those pending there.
    m_corner.putPending(importedLines(m_rows, serial, m_corner.registrationFee(), m_corner.monthlyFee(),
                                      m_corner.paymentDate()));
}

void BatchTool::importPayments()
{
    if (chooseTable())
        importFor(m_corner.serialBox()->text());
}

void BatchTool::walk()
{
    QLineEdit *serialBox = m_corner.serialBox();
    // With the box already at the last serial no table is asked for and the closing message is all
    // that happens.
    if (serialBox->text() != m_last->text()) {
        if (!chooseTable())
            return;
        // Serials compared as numbers: the walk ends at the last serial however either is written.
        for (QString serial = serialBox->text(); walkTries(serial, m_last->text()); serial = nextSerial(serial)) {
            // The order counts. A new serial clears the corner, lookUpSerial finds the student
            // showAccount asks for, and showAccount fills in the class fees. chooseState empties
            // the pending lines, so the import follows it.
            serialBox->setText(serial);
            m_corner.lookUpSerial();
            m_corner.showAccount();
            m_corner.chooseState(texts::kComplete);
            importFor(serial);
            // Shown at once because the usual save leaves a progress bar running, and a save asked
            // for meanwhile returns without writing.
            m_corner.save(PaymentCorner::AfterSave::ShowAtOnce);
        }
        serialBox->setText(m_last->text());
    }
    m_context.prompter().information(texts::kOk);
}

void BatchTool::nextStudent()
{
    m_corner.serialBox()->setText(nextSerial(m_corner.serialBox()->text()));
    m_corner.lookUpSerial();
    m_corner.showAccount();
    // Comes last: showAccount writes the totals labels itself.
    m_corner.showLabels(receiptLabels(m_corner.accountLines()));
}

void BatchTool::receiptStep()
{
    const auto &student = m_corner.student();
    const QString serial = m_corner.serialBox()->text();
    ReceiptLines receipt;
    try {
        receipt = receiptAndClassFees(m_context.year(), serial, m_corner.chosenReceipt(), student ? student->cla : QString());
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kReadFailed, error);
        return;
    }
    if (!receipt.lines.isEmpty()) {
        // savePrintRow reads the date and state back from these labels. The last line speaks for
        // the whole receipt; last() needs a list that is not empty.
        m_date->setText(receipt.lines.last().dat);
        m_state->setText(receipt.lines.last().cas);
    }
    m_corner.showReceiptLines(receipt.lines, receipt.classFees);
    m_savePrint->setEnabled(true);
}

void BatchTool::savePrintRow()
{
    // One press uses the button up, whatever comes of it; receiptStep enables it again.
    m_savePrint->setEnabled(false);
    if (!m_corner.student() || m_corner.chosenReceipt().isEmpty()) {
        m_context.prompter().error(texts::kNoReceipt);
        return;
    }
    const FoundStudent student = *m_corner.student();
    const Session &session = m_context.session();
    const PendingTotals sums = receiptLabels(m_corner.accountLines());
    const ReceiptPrintRow row{m_corner.chosenReceipt(), student.ser, student.cla, student.num, student.nom, sums.paid,
                              sums.months, m_date->text(), m_state->text(), session.panel(Session::Year),
                              session.panel(Session::Institution), sums.remaining, QString(), QString()};
    try {
        rebuildPrintRow(m_context.year(), row);
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), sharedtexts::kWriteFailed, error);
        return;
    }
    m_context.prompter().message(texts::kOk, Prompter::Icon::None);
}

} // namespace qalvor::fees
