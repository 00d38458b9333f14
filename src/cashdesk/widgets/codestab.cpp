/*
 * Lets the user enter, edit and delete operation codes, and keeps the grid, the entry fields and
 * the stored codes in step. Clicking a grid row copies its key into a hidden label, and that label
 * later tells a save or a deletion which row is meant. Both writes end in a progress ramp, whose
 * completion clears the entry, refills the lists and lists the codes again. Listing also sets the
 * mode box from storage and announces the change through the session.
 */
#include "cashdesk/widgets/codestab.h"

#include "cashdesk/cashtexts.h"
#include "ledger/codestorage.h"
#include "ledger/operationcodes.h"
#include "cashdesk/widgets/cashparts.h"
#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/prompter.h"
#include "core/session.h"
#include "core/yeardatabase.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/progressramp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qalvor::cashdesk {

using namespace qalvor::ledger;
namespace {

QComboBox *list(const QString &name, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    return combo;
}

} // namespace

// The key label and the delete button are created on hiddenPanel, not on this tab, so the panel
// must live as long as the tab reads m_editKey. m_popup is missing from the initializers because
// its progress bar is only built in the body.
CodesTab::CodesTab(AppContext &context, QWidget *hiddenPanel, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_grid(new QTableWidget(this))
    , m_code(new QLineEdit(this))
    , m_statement(new QLineEdit(this))
    , m_category(list(QStringLiteral("Combo6"), this))
    , m_bankType(list(QStringLiteral("Combo13"), this))
    , m_bankTypeLabel(plainLabel(texts::kOperationTypeLabel, this, QStringLiteral("Label31(58)")))
    , m_mode(new QCheckBox(this))
    , m_modeCaption(plainLabel(QString(), this, QStringLiteral("Label31(42)")))
    , m_editKey(plainLabel(QString(), hiddenPanel, QStringLiteral("Label1")))
{
    m_grid->setObjectName(QStringLiteral("grd6"));
    m_code->setObjectName(QStringLiteral("Text1"));
    filterDigits(m_code);
    m_statement->setObjectName(QStringLiteral("Text2"));
    m_mode->setObjectName(QStringLiteral("Check2"));
    // The bank operation and its label start hidden together; categoryChanged() shows them for the
    // bank category alone.
    m_bankType->hide();
    m_bankTypeLabel->hide();

    auto *entry = new QWidget(this);
    entry->setObjectName(QStringLiteral("Picture1"));
    auto *form = new QFormLayout;
    form->addRow(plainLabel(texts::kCodeLabel, entry), m_code);
    form->addRow(plainLabel(texts::kStatementLabel, entry), m_statement);
    form->addRow(plainLabel(texts::kCategoryLabel, entry), m_category);
    form->addRow(m_bankTypeLabel, m_bankType);
    auto *modeRow = new QHBoxLayout;
    modeRow->addWidget(m_mode);
    modeRow->addWidget(m_modeCaption, 1);
    auto *buttons = new QHBoxLayout;
    auto *saveButton = namedButton(texts::kSaveCode, QStringLiteral("Command2"), entry);
    auto *cancelButton = namedButton(texts::kCancel, QStringLiteral("Command3"), entry);
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);
    auto *bar = new QProgressBar(entry);
    bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_popup = new ProgressRamp(bar, context);
    auto *entryLayout = new QVBoxLayout(entry);
    entryLayout->addLayout(form);
    entryLayout->addLayout(modeRow);
    entryLayout->addLayout(buttons);
    entryLayout->addWidget(bar);
    entryLayout->addStretch(1);
    entry->setFixedWidth(twips(5600));

    auto *deleteButton = namedButton(texts::kDeleteCode, QStringLiteral("Command1"), hiddenPanel);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(entry);
    layout->addWidget(m_grid, 1);

    setTabOrderChain({m_code, m_statement, m_category, m_bankType, m_mode, saveButton, cancelButton, m_grid});

    connect(saveButton, &QPushButton::clicked, this, &CodesTab::save);
    makeDefaultButton(saveButton, {m_code, m_statement, m_category, m_bankType});
    connect(cancelButton, &QPushButton::clicked, this, &CodesTab::cancel);
    connect(deleteButton, &QPushButton::clicked, this, &CodesTab::deleteCode);
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) { chooseRow(row); });
    // This also fires while fillCategories() clears and refills the combo, so a refill of the
    // categories resets the bank operation too.
    connect(m_category, &QComboBox::currentTextChanged, this, &CodesTab::categoryChanged);
    // clicked comes from the user and not from setChecked(), so listCodes() can set the box
    // without the mode being written back to storage.
    connect(m_mode, &QCheckBox::clicked, this, &CodesTab::switchMode);
    showModeCaption();
}

void CodesTab::fillCategories()
{
    m_category->clear();
    m_category->addItems(texts::kCategories);
    // Adding items to an empty combo selects the first one; -1 undoes that, so currentText() stays
    // empty until the user picks a category.
    m_category->setCurrentIndex(-1);
}

void CodesTab::fillBankOperations()
{
    m_bankType->clear();
    m_bankType->addItems(texts::kBankOperations);
    m_bankType->setCurrentIndex(-1);
}

// Does not catch DatabaseError itself: switchMode() and finishPopup() each handle it in their own
// way, and a new caller has to do the same.
void CodesTab::listCodes()
{
    // Column 0 gets width 0 because it carries the row's key, which chooseRow() reads back from
    // the grid.
    grid::prepare(m_grid, {QString(), texts::kCodeLabel, texts::kStatementLabel, texts::kGridCategory},
                  {0, twips(3500), twips(7300), twips(3000)});
    const CodeListing listing = storedCodeListing(m_context.year());
    {
        const QSignalBlocker blocker(m_mode);
        // Mode 1 checks the box and any other stored value clears it, matching the 1 or 0 that
        // switchMode() writes. With signals blocked, the caption has to be set by hand afterwards.
        m_mode->setChecked(listing.mode == 1);
    }
    showModeCaption();
    m_grid->setRowCount(int(listing.gridRows.size()));
    for (int row = 0; row < listing.gridRows.size(); ++row) {
        const CodeRow &code = listing.gridRows.at(row);
        grid::setText(m_grid, row, 0, QString::number(code.aut));
        grid::setText(m_grid, row, 1, QString::number(code.cod));
        grid::setText(m_grid, row, 2, code.dec);
        grid::setText(m_grid, row, 3, code.cas);
    }
    // Comes last, when the grid and the mode box already show the new state.
    m_context.session().announceCodesChanged();
}

void CodesTab::save()
{
    if (!hasAccountingRight(m_context))
        return;
    m_code->setText(m_code->text().trimmed());
    m_statement->setText(m_statement->text().trimmed());
    CodeEntry entry;
    entry.code = m_code->text();
    entry.statement = m_statement->text();
    entry.category = m_category->currentText();
    entry.bankType = m_bankType->currentText();
    // isHidden() tells whether the combo itself was hidden by categoryChanged(); isVisible() would
    // also be false whenever the tab or its window is not on screen.
    entry.bankTypeShown = !m_bankType->isHidden();
    entry.editKey = m_editKey->text();
    try {
        const auto refusal = saveCode(m_context.year(), entry);
        if (refusal) {
            // A refusal keeps the entry as typed and moves the focus to the field it names, so the
            // user can correct it and save again.
            m_context.prompter().error(refusal->message);
            if (refusal->focus == CodeField::Code)
                m_code->setFocus();
            else if (refusal->focus == CodeField::Statement)
                m_statement->setFocus();
            return;
        }
    } catch (const DatabaseError &error) {
        reportWriteFailure(m_context, error);
        return;
    }
    // The fields and the key keep their values until the ramp has finished; finishPopup() clears
    // them then.
    m_popup->start([this] { finishPopup(); });
}

// Drops the key along with the texts, so that a later deletion asks for a row again. The category
// and the bank operation keep their choice.
void CodesTab::cancel()
{
    m_statement->clear();
    m_editKey->clear();
    m_code->clear();
    m_code->setFocus();
    m_popup->stop();
}

void CodesTab::chooseRow(int row)
{
    // From here until cancel() or finishPopup() the key stays set, so a save or a deletion refers
    // to this row.
    m_editKey->setText(grid::text(m_grid, row, 0));
    m_code->setText(grid::text(m_grid, row, 1));
    m_statement->setText(grid::text(m_grid, row, 2));
    m_category->setCurrentText(grid::text(m_grid, row, 3));
    // Choosing the same category again still asks for the bank operation afresh.
    categoryChanged();
}

// Empties the bank operation on every change: going from the bank to another category leaves
// currentText() empty, so save() does not pass on an operation chosen earlier.
void CodesTab::categoryChanged()
{
    m_bankTypeLabel->hide();
    m_bankType->hide();
    fillBankOperations();
    if (m_category->currentText() == texts::kBank) {
        m_bankTypeLabel->show();
        m_bankType->show();
    }
}

void CodesTab::switchMode()
{
    showModeCaption();
    if (!hasAccountingRight(m_context))
        return;
    try {
        // The mode is stored before listCodes() runs, because the listing sets the box from the
        // stored value and tells the pickers to refill.
        setPickerMode(m_context.year(), m_mode->isChecked() ? 1 : 0);
        listCodes();
    } catch (const DatabaseError &error) {
        reportWriteFailure(m_context, error);
    }
}

void CodesTab::deleteCode()
{
    if (!hasAccountingRight(m_context))
        return;
    // An empty key means that no row was chosen since the last cancel or finished write; a code
    // typed by hand is not enough to delete.
    if (m_editKey->text().isEmpty()) {
        m_context.prompter().error(texts::kClickCodeToDelete);
        return;
    }
    if (!m_context.prompter().askYesNo(texts::kConfirmDelete, Prompter::Icon::Information, Prompter::Answer::No))
        return;
    try {
        if (!removeCode(m_context.year(), m_editKey->text().toLongLong()))
            return;
    } catch (const DatabaseError &error) {
        reportWriteFailure(m_context, error);
        return;
    }
    m_popup->start([this] { finishPopup(); });
}

// Common end of a save and a deletion, run when the ramp completes.
void CodesTab::finishPopup()
{
    m_context.prompter().information(texts::kDone);
    m_statement->clear();
    m_editKey->clear();
    m_code->clear();
    m_code->setFocus();
    m_bankTypeLabel->hide();
    m_bankType->hide();
    fillCategories();
    // The grid is hidden while it is rebuilt. The catch does not return, so the grid comes back
    // even when the listing fails.
    m_grid->hide();
    try {
        listCodes();
    } catch (const DatabaseError &error) {
        qWarning("cash desk: cannot list the codes: %s", error.what());
        m_context.prompter().error(sharedtexts::kReadFailed);
    }
    m_grid->show();
}

void CodesTab::showModeCaption()
{
    m_modeCaption->setText(m_mode->isChecked() ? texts::kShowCodes : texts::kShowStatements);
}

} // namespace qalvor::cashdesk
