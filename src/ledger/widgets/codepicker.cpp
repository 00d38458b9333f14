#include "ledger/widgets/codepicker.h"

#include "ledger/codestorage.h"
#include "ledger/ledgertexts.h"
#include "ledger/operationcodes.h"
#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/session.h"
#include "core/yeardatabase.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

namespace qalvor::ledger {

CodePicker::CodePicker(AppContext &context, QComboBox *picker, QString category, QLabel *complement,
                       QLabel *categoryLabel, Preset preset)
    : QObject(picker)
    , m_context(context)
    , m_picker(picker)
    , m_category(std::move(category))
    , m_complement(complement)
    , m_categoryLabel(categoryLabel)
    , m_preset(preset)
{
    picker->setEditable(true);
    picker->setInsertPolicy(QComboBox::NoInsert);
    connect(picker, &QComboBox::editTextChanged, this, &CodePicker::resolve);
    connect(picker, &QComboBox::activated, this, &CodePicker::resolve);
    connect(&context.session(), &Session::codesChanged, this, &CodePicker::refill);
    refill();
}

void CodePicker::setBankControls(QComboBox *bankType, QLabel *amountCaption)
{
    m_bankType = bankType;
    m_amountCaption = amountCaption;
}

void CodePicker::setFocusTarget(QWidget *target, bool afterAnyMatch)
{
    m_focusTarget = target;
    m_focusAfterAnyMatch = afterAnyMatch;
}

void CodePicker::refill()
{
    CodeListing listing;
    try {
        listing = storedCodeListing(m_context.year());
    } catch (const DatabaseError &error) {
        qWarning("cash desk: cannot read the codes: %s", error.what());
        return;
    }
    {
        // Filling an empty list would choose its first item and resolve it.
        const QSignalBlocker blocker(m_picker);
        m_picker->clear();
        m_picker->addItems(listing.items.value(m_category));
        m_picker->setCurrentIndex(-1);
        m_picker->clearEditText();
    }
    const bool preset = m_preset == Preset::LastCode || (m_preset == Preset::LastCodeWhenShown && listing.mode == 1);
    if (preset && listing.texts.contains(m_category))
        m_picker->setEditText(listing.texts.value(m_category));
}

void CodePicker::resolve()
{
    std::optional<CodeMatch> match;
    try {
        match = pickedCode(m_context.year(), m_category, m_picker->currentText());
    } catch (const DatabaseError &error) {
        qWarning("cash desk: cannot read the codes: %s", error.what());
        return;
    }
    if (!match)
        return;
    m_complement->setText(match->byNumber ? match->row.dec : QString::number(match->row.cod));
    m_categoryLabel->setText(match->row.cas);
    if (m_bankType) {
        m_bankType->setCurrentIndex(m_bankType->findText(match->row.der));
        const QString type = m_bankType->currentText();
        m_amountCaption->setText((type == texts::kCapital ? texts::kAmountOf : texts::kAmountOfThe) + type);
    }
    // Only the user's own choice moves the focus on: a picker preset or refilled out of sight (the
    // hidden pickers of the payments, a tab not shown) leaves it where the user has it.
    if (m_focusTarget && m_picker->hasFocus() && (m_focusAfterAnyMatch || !match->byNumber))
        m_focusTarget->setFocus();
}

} // namespace qalvor::ledger
