#include "platform/widgets/qtprompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace qalvor {
namespace {

QMessageBox::Icon boxIcon(Prompter::Icon icon)
{
    switch (icon) {
    case Prompter::Icon::Information:
        return QMessageBox::Information;
    case Prompter::Icon::Warning:
        return QMessageBox::Warning;
    case Prompter::Icon::Error:
        return QMessageBox::Critical;
    case Prompter::Icon::Question:
        return QMessageBox::Question;
    case Prompter::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Stored and typed texts are always shown as plain text, never interpreted as markup.
int showBox(const QString &text, Prompter::Icon icon, const QString &caption, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(boxIcon(icon), caption, text, buttons, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    return box.exec();
}

} // namespace

void QtPrompter::message(const QString &text, Icon icon, const QString &caption)
{
    showBox(text, icon, caption, QMessageBox::Ok);
}

bool QtPrompter::askYesNo(const QString &text, Icon icon, const QString &caption)
{
    return showBox(text, icon, caption, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<QString> QtPrompter::input(const QString &title, const QString &text, const QString &defaultText)
{
    bool ok = false;
    const QString answer =
        QInputDialog::getText(QApplication::activeWindow(), title, text, QLineEdit::Normal, defaultText, &ok);
    return ok ? std::optional<QString>(answer) : std::nullopt;
}

QString QtPrompter::openFile(const QString &title, const QString &filter)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, QString(), filter);
}

QString QtPrompter::saveFile(const QString &title, const QString &proposedPath)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, proposedPath);
}

QString QtPrompter::chooseFolder(const QString &title)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title);
}

} // namespace qalvor
