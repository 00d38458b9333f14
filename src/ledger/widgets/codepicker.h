#pragma once

#include <QObject>
#include <QString>

class QComboBox;
class QLabel;
class QWidget;

namespace qalvor {
class AppContext;
}

namespace qalvor::ledger {

struct TypedCode;

// A tab's code picker, a code box (see codebox.h). It lists the codes of its category from the stored
// codes, afresh whenever the codes or the picker mode change, and resolves its text, as it changes,
// among them: the other half of the code into the complement label and the category into the category
// label. The bank picker also sets the bank operation and the caption of the amount box. A text that
// matches no code leaves everything as it was; the save resolves the text again and decides.
class CodePicker : public QObject {
    Q_OBJECT
public:
    // How the picker's text is set after a refill: empty, or the category's last code (the hidden
    // pickers of the student and teacher payments always hold one, so that these payments have a
    // code; the expense picker holds it only when codes are shown).
    enum class Preset { None, LastCode, LastCodeWhenShown };

    CodePicker(AppContext &context, QComboBox *picker, QString category, QLabel *complement, QLabel *categoryLabel,
               Preset preset = Preset::None);
    // Bank picker only.
    void setBankControls(QComboBox *bankType, QLabel *amountCaption);
    // The box the focus moves on to once the user is done with the code (see codebox.h). A typed code
    // moves it on at once when no longer code of the category begins with it: after any match, or
    // only after a statement match.
    void setFocusTarget(QWidget *target, bool afterAnyMatch);

    void refill();
    void resolve();

private:
    TypedCode judge(const QString &text, bool afterAnyMatch) const;

    AppContext &m_context;
    QComboBox *m_picker;
    QString m_category;
    QLabel *m_complement;
    QLabel *m_categoryLabel;
    Preset m_preset;
    QComboBox *m_bankType = nullptr;
    QLabel *m_amountCaption = nullptr;
};

} // namespace qalvor::ledger
