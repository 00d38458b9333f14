#pragma once

#include "core/prompter.h"

class QWidget;

namespace qalvor {

// The prompter of the running program: Qt message boxes, input boxes and file dialogs.
class QtPrompter : public Prompter {
public:
    void message(const QString &text, Icon icon, const QString &caption) override;
    bool askYesNo(const QString &text, Icon icon, const QString &caption) override;
    std::optional<QString> input(const QString &title, const QString &text, const QString &defaultText) override;
    QString openFile(const QString &title, const QString &filter) override;
    QString saveFile(const QString &title, const QString &proposedPath) override;
    QString chooseFolder(const QString &title) override;
};

} // namespace qalvor
