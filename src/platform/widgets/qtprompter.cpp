/*
 * Shows messages, questions and file choosers and waits for the answer: each call builds a skinned
 * box through promptdialogs, parents it to the active window and runs it with exec. An
 * ArrowWhileAsking is declared before the box in each call, so it lasts until the box is gone.
 * Only the skin is kept between calls.
 */
#include "platform/widgets/qtprompter.h"

#include "platform/widgets/promptdialogs.h"
#include "platform/widgets/waitcursor.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace qalvor {
namespace {

// The chosen file or folder; empty when the user cancelled.
QString chosen(QFileDialog &dialog)
{
    // An accepted dialog with nothing selected also gives an empty string, as value(0) of an empty
    // list does, so callers need test for one case only.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

} // namespace

QtPrompter::QtPrompter(QString skin)
    : m_skin(std::move(skin))
{
}

void QtPrompter::showMessage(const QString &text, Icon icon, const QString &caption)
{
    const ArrowWhileAsking arrow;
    promptdialogs::messageBox(text, icon, caption, QDialogButtonBox::Ok, m_skin, QApplication::activeWindow())->exec();
}

bool QtPrompter::showYesNo(const QString &text, Icon icon, const QString &caption, Answer byDefault)
{
    const ArrowWhileAsking arrow;
    // Any result but Yes counts as no, so leaving the box with Escape answers false.
    return promptdialogs::questionBox(text, icon, caption, byDefault, m_skin, QApplication::activeWindow())->exec()
        == QMessageBox::Yes;
}

std::optional<QString> QtPrompter::showInput(const QString &title, const QString &text, const QString &defaultText,
                                             Entry entry)
{
    const ArrowWhileAsking arrow;
    const auto box = promptdialogs::inputBox(title, text, defaultText, entry, m_skin, QApplication::activeWindow());
    // Cancel gives nullopt, while an accepted empty text comes back as an empty string, so the two
    // stay apart.
    if (box->exec() != QDialog::Accepted)
        return std::nullopt;
    return box->textValue();
}

QString QtPrompter::showOpenFile(const QString &title, const QString &filter)
{
    const ArrowWhileAsking arrow;
    const auto dialog = promptdialogs::fileDialog(title, QString(), filter, m_skin, QApplication::activeWindow());
    dialog->setFileMode(QFileDialog::ExistingFile);
    return chosen(*dialog);
}

QString QtPrompter::showSaveFile(const QString &title, const QString &proposedPath)
{
    const ArrowWhileAsking arrow;
    const auto dialog = promptdialogs::fileDialog(title, proposedPath, QString(), m_skin, QApplication::activeWindow());
    // In save mode the name may be that of a file that does not exist yet.
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    return chosen(*dialog);
}

QString QtPrompter::showFolder(const QString &title)
{
    const ArrowWhileAsking arrow;
    const auto dialog = promptdialogs::fileDialog(title, QString(), QString(), m_skin, QApplication::activeWindow());
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    return chosen(*dialog);
}

} // namespace qalvor
