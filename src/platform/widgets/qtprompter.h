#pragma once

#include "core/prompter.h"

namespace qalvor {

// The prompter of the running program: Qt message boxes, input boxes and file dialogs, in the skin of
// the data folder.
class QtPrompter : public Prompter {
public:
    explicit QtPrompter(QString skin = QString());

protected:
    void showMessage(const QString &text, Icon icon, const QString &caption) override;
    bool showYesNo(const QString &text, Icon icon, const QString &caption, Answer byDefault) override;
    std::optional<QString> showInput(const QString &title, const QString &text, const QString &defaultText,
                                     Entry entry) override;
    QString showOpenFile(const QString &title, const QString &filter) override;
    QString showSaveFile(const QString &title, const QString &proposedPath) override;
    QString showFolder(const QString &title) override;

private:
    QString m_skin;
};

} // namespace qalvor
