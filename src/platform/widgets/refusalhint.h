#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// A refused key is never dropped without a word: a note beside the box, in the box's window where it
// covers no other box (just outside a window too small for that, never over the box), says for a few
// seconds why what was typed or pasted was not taken. The window keeps one such note, the label named
// kRefusalHintName, and shows the latest refusal in it.
namespace qalvor {

inline const QString kRefusalHintName = QStringLiteral("refusalHint");

void showRefusal(QWidget *box, const QString &why);
// Takes the note of the box's last refusal away once what was refused has been typed again right.
void withdrawRefusal(QWidget *box);
// Shows `why` every time the box's key filter refuses a key or a paste.
void explainRefusals(QLineEdit *box, const QString &why);

} // namespace qalvor
