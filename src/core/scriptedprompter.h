#pragma once

#include "core/prompter.h"

#include <QList>
#include <QStringList>

#include <deque>

namespace qalvor {

// A prompter for tests: records everything shown and answers from queues (Yes, the empty input and
// cancelled choosers when a queue is empty).
class ScriptedPrompter : public Prompter {
public:
    enum class Kind { Message, YesNo, Input, OpenFile, SaveFile, Folder };
    struct Shown {
        Kind kind;
        QString text;
        Icon icon = Icon::None;
        QString caption;
    };

    void message(const QString &text, Icon icon, const QString &caption) override;
    bool askYesNo(const QString &text, Icon icon, const QString &caption) override;
    std::optional<QString> input(const QString &title, const QString &text, const QString &defaultText) override;
    QString openFile(const QString &title, const QString &filter) override;
    QString saveFile(const QString &title, const QString &proposedPath) override;
    QString chooseFolder(const QString &title) override;

    std::deque<bool> yesNoAnswers;
    std::deque<std::optional<QString>> inputAnswers;
    std::deque<QString> fileAnswers;

    QList<Shown> shown;
    // Texts of the messages and questions shown, in order.
    QStringList texts() const;
    // The last thing shown; an empty record when nothing was.
    Shown last() const;
    void clear() { shown.clear(); }
};

} // namespace qalvor
