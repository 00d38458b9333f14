/*
 * Each prompt override makes one record, hands it to a shared step that stores it and runs the
 * test's hook, and only then takes its answer. Answers leave their queue from the front, so a test
 * queues them in the order the prompts will come. The three file choosers share one queue,
 * whichever of them asks next.
 */
#include "scriptedprompter.h"

namespace qalvor {

void ScriptedPrompter::record(Shown s)
{
    // Stored before the hook runs, so the hook can already read this prompt through last(), and an
    // answer it queues still serves this very prompt.
    shown.append(std::move(s));
    if (whileShown)
        whileShown();
}

void ScriptedPrompter::showMessage(const QString &text, Icon icon, const QString &caption)
{
    record({Kind::Message, text, icon, caption});
}

bool ScriptedPrompter::showYesNo(const QString &text, Icon icon, const QString &caption, Answer byDefault)
{
    record({Kind::YesNo, text, icon, caption, Entry::Text, byDefault});
    if (yesNoAnswers.empty())
        return true;
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
}

std::optional<QString> ScriptedPrompter::showInput(const QString &title, const QString &text, const QString &defaultText,
                                                   Entry entry)
{
    record({Kind::Input, text, Icon::None, title, entry});
    // With nothing queued the default text comes back; a queued nullopt is returned as it is,
    // distinct from an empty string.
    std::optional<QString> answer(defaultText);
    if (!inputAnswers.empty()) {
        answer = inputAnswers.front();
        inputAnswers.pop_front();
    }
    return answer;
}

static QString nextFile(std::deque<QString> &answers)
{
    if (answers.empty())
        return {};
    QString answer = answers.front();
    answers.pop_front();
    return answer;
}

QString ScriptedPrompter::showOpenFile(const QString &title, const QString &filter)
{
    record({Kind::OpenFile, filter, Icon::None, title});
    return nextFile(fileAnswers);
}

QString ScriptedPrompter::showSaveFile(const QString &title, const QString &proposedPath)
{
    record({Kind::SaveFile, proposedPath, Icon::None, title});
    return nextFile(fileAnswers);
}

QString ScriptedPrompter::showFolder(const QString &title)
{
    record({Kind::Folder, QString(), Icon::None, title});
    return nextFile(fileAnswers);
}

QStringList ScriptedPrompter::texts() const
{
    QStringList out;
    for (const Shown &s : shown) {
        // Input boxes and choosers are passed over here, though `shown` holds them too.
        if (s.kind == Kind::Message || s.kind == Kind::YesNo)
            out << s.text;
    }
    return out;
}

ScriptedPrompter::Shown ScriptedPrompter::last() const
{
    return shown.isEmpty() ? Shown{Kind::Message, {}, Icon::None, {}} : shown.constLast();
}

} // namespace qalvor
