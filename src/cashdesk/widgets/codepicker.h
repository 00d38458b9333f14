#pragma once

#include <QObject>
#include <QString>

class QComboBox;
class QLabel;
class QWidget;

namespace qalvor {
class AppContext;
}

namespace qalvor::cashdesk {

// Resolves the text of a code picker, as it changes, among the codes of the picker's category: the
// other half of the code into the complement label and the category into the category label. The
// bank picker also sets the bank operation and the caption of the amount box. A text that matches
// no code leaves everything as it was; the save resolves the text again and decides.
class CodePicker : public QObject {
    Q_OBJECT
public:
    CodePicker(AppContext &context, QComboBox *picker, QString category, QLabel *complement, QLabel *categoryLabel);
    // Bank picker only.
    void setBankControls(QComboBox *bankType, QLabel *amountCaption);
    // The box the focus moves to after a match: after any match, or only after a statement match.
    void setFocusTarget(QWidget *target, bool afterAnyMatch);

    void resolve();

private:
    AppContext &m_context;
    QComboBox *m_picker;
    QString m_category;
    QLabel *m_complement;
    QLabel *m_categoryLabel;
    QComboBox *m_bankType = nullptr;
    QLabel *m_amountCaption = nullptr;
    QWidget *m_focusTarget = nullptr;
    bool m_focusAfterAnyMatch = false;
};

} // namespace qalvor::cashdesk
