#pragma once

#include "core/prompter.h"

#include <QDialogButtonBox>
#include <QString>

#include <memory>

class QAbstractButton;
class QFileDialog;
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
// A Yes/No question whose `byDefault` button is the default one and holds the focus.
std::unique_ptr<QMessageBox> questionBox(const QString &text, Prompter::Icon icon, const QString &caption,
                                         Prompter::Answer byDefault, const QString &skin, QWidget *parent = nullptr);
std::unique_ptr<QInputDialog> inputBox(const QString &title, const QString &text, const QString &defaultText,
                                       Prompter::Entry entry, const QString &skin, QWidget *parent = nullptr);
// The file and folder chooser, opened on `path` (a folder, or a file to propose): wide enough for its
// Arabic buttons and labels, with names, sizes and dates in their written order inside its
// right-to-left lists ("2012-2013.mdb" never reads "mdb.2012-2013").
std::unique_ptr<QFileDialog> fileDialog(const QString &title, const QString &path, const QString &filter,
                                        const QString &skin, QWidget *parent = nullptr);

} // namespace qalvor::promptdialogs
