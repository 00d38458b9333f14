#include "platform/widgets/qtprompter.h"

#include "platform/widgets/promptdialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace qalvor {

QtPrompter::QtPrompter(QString skin)
    : m_skin(std::move(skin))
{
}

void QtPrompter::showMessage(const QString &text, Icon icon, const QString &caption)
{
    promptdialogs::messageBox(text, icon, caption, QDialogButtonBox::Ok, m_skin, QApplication::activeWindow())->exec();
}

bool QtPrompter::showYesNo(const QString &text, Icon icon, const QString &caption)
{
    return promptdialogs::messageBox(text, icon, caption, QDialogButtonBox::Yes | QDialogButtonBox::No, m_skin,
                                     QApplication::activeWindow())
               ->exec()
        == QMessageBox::Yes;
}

std::optional<QString> QtPrompter::showInput(const QString &title, const QString &text, const QString &defaultText)
{
    const auto box = promptdialogs::inputBox(title, text, defaultText, m_skin, QApplication::activeWindow());
    if (box->exec() != QDialog::Accepted)
        return std::nullopt;
    return box->textValue();
}

QString QtPrompter::showOpenFile(const QString &title, const QString &filter)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, QString(), filter);
}

QString QtPrompter::showSaveFile(const QString &title, const QString &proposedPath)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, proposedPath);
}

QString QtPrompter::showFolder(const QString &title)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title);
}

} // namespace qalvor
