#pragma once

#include "core/prompter.h"

#include <QDialogButtonBox>
#include <QString>

#include <memory>

class QAbstractButton;
class QInputDialog;
class QMessageBox;

// The message and input boxes of the running program, built apart from showing them so that their
// look can be checked: the skin applied, button texts whole inside their buttons, titles readable.
namespace qalvor::promptdialogs {

// Dialog buttons show their words alone (a style's pictures overlap Arabic text), joined as written,
// wide enough to hold them whole.
void fitButtons(const QList<QAbstractButton *> &buttons);
// Fits a dialog's buttons each time it shows: dialogs make their buttons, and give them the style's
// pictures again, as they are shown.
void keepButtonsFitted(QWidget *dialog);

std::unique_ptr<QMessageBox> messageBox(const QString &text, Prompter::Icon icon, const QString &caption,
                                        QDialogButtonBox::StandardButtons buttons, const QString &skin,
                                        QWidget *parent = nullptr);
std::unique_ptr<QInputDialog> inputBox(const QString &title, const QString &text, const QString &defaultText,
                                       const QString &skin, QWidget *parent = nullptr);

} // namespace qalvor::promptdialogs
