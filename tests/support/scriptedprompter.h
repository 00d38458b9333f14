#pragma once

#include "core/prompter.h"

#include <QList>
#include <QStringList>

#include <deque>
#include <functional>

namespace qalvor {

// A prompter for tests: records everything shown and answers from queues (Yes, the empty input and
// cancelled choosers when a queue is empty). A question records the answer it gives Enter.
class ScriptedPrompter : public Prompter {
public:
    enum class Kind { Message, YesNo, Input, OpenFile, SaveFile, Folder };
    struct Shown {
        Kind kind;
        QString text;
        Icon icon = Icon::None;
        QString caption;
        Entry entry = Entry::Text; // of an input box
        std::optional<Answer> byDefault;
    };

    std::deque<bool> yesNoAnswers;
    std::deque<std::optional<QString>> inputAnswers;
    std::deque<QString> fileAnswers;

    QList<Shown> shown;
    // Texts of the messages and questions shown, in order.
    QStringList texts() const;
    // The last thing shown; an empty record when nothing was.
    Shown last() const;
    void clear() { shown.clear(); }

    // Runs while each prompt is open, after it was recorded: the time a user takes to answer, in which
    // tests let the page's timers tick.
    std::function<void()> whileShown;

protected:
    void showMessage(const QString &text, Icon icon, const QString &caption) override;
    bool showYesNo(const QString &text, Icon icon, const QString &caption, Answer byDefault) override;
    std::optional<QString> showInput(const QString &title, const QString &text, const QString &defaultText,
                                     Entry entry) override;
    QString showOpenFile(const QString &title, const QString &filter) override;
    QString showSaveFile(const QString &title, const QString &proposedPath) override;
    QString showFolder(const QString &title) override;

private:
    void record(Shown s);
};

} // namespace qalvor
