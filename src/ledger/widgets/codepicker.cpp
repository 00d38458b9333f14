/*
 * Keeps a code box and the labels beside it in step with the stored codes. refill loads the list
 * and may preset a text; that change, like typing or choosing, leads to resolve, which looks the
 * text up and fills the labels. judge does a similar lookup but only decides about the focus and
 * changes no widget. When the codes cannot be read, the error is logged and the widgets stay as
 * they are.
 */
#include "ledger/widgets/codepicker.h"

#include "ledger/codestorage.h"
#include "ledger/ledgertexts.h"
#include "ledger/operationcodes.h"
#include "ledger/widgets/codebox.h"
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
    makeCodeBox(picker);
    connect(picker, &QComboBox::editTextChanged, this, &CodePicker::resolve);
    connect(picker, &QComboBox::activated, this, &CodePicker::resolve);
    connect(&context.session(), &Session::codesChanged, this, &CodePicker::refill);
    // Comes after the connections, because a preset text reaches resolve through editTextChanged.
    refill();
}

// Give both controls together: resolve tests only bankType before it uses the two.
void CodePicker::setBankControls(QComboBox *bankType, QLabel *amountCaption)
{
    m_bankType = bankType;
    m_amountCaption = amountCaption;
}

// Call it once per picker, since each call adds further event filters and connections.
void CodePicker::setFocusTarget(QWidget *target, bool afterAnyMatch)
{
    moveOnFromCodeBox(m_picker, target, [this, afterAnyMatch](const QString &text) { return judge(text, afterAnyMatch); });
}

TypedCode CodePicker::judge(const QString &text, bool afterAnyMatch) const
{
    try {
        const std::optional<CodeMatch> match = pickedCode(m_context.year(), m_category, text);
        if (!match)
            return {};
        // With codes 5 and 51, a typed 5 names a code but stays, as it may still grow; 51 moves
        // on, provided matches by number are allowed to.
        return {true, (afterAnyMatch || !match->byNumber) && !typedCodeMayGrow(m_context.year(), m_category, text)};
    } catch (const DatabaseError &error) {
        qWarning("cash desk: cannot read the codes: %s", error.what());
        return {};
    }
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
    // The blocker's scope has ended, so this text is resolved and the labels follow it.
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
    // Shows the half the user did not enter: the statement for a number, the number for a
    // statement.
    m_complement->setText(match->byNumber ? match->row.dec : QString::number(match->row.cod));
    m_categoryLabel->setText(match->row.cas);
    if (m_bankType) {
        // A der the box does not list gives index -1 and so no selection. The caption is built
        // from the box's text, not from the code row.
        m_bankType->setCurrentIndex(m_bankType->findText(match->row.der));
        const QString type = m_bankType->currentText();
        m_amountCaption->setText((type == texts::kCapital ? texts::kAmountOf : texts::kAmountOfThe) + type);
    }
}

} // namespace qalvor::ledger
