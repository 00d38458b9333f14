/*
 * Plays the user's part without any window: each call first appends a record to shown, then takes
 * its answer from the front of a queue. The three file choosers share fileAnswers, so a test must
 * queue paths in the order the choosers open, whatever their kind. A plain message uses up no
 * answer.
 */
#include "core/scriptedprompter.h"

namespace qalvor {

void ScriptedPrompter::message(const QString &text, Icon icon, const QString &caption)
{
    shown.append({Kind::Message, text, icon, caption});
}

bool ScriptedPrompter::askYesNo(const QString &text, Icon icon, const QString &caption)
{
    shown.append({Kind::YesNo, text, icon, caption});
    if (yesNoAnswers.empty())
        return true;
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
}

std::optional<QString> ScriptedPrompter::input(const QString &title, const QString &text, const QString &defaultText)
{
    shown.append({Kind::Input, text, Icon::None, title});
    // With no queued answer the default text comes back. A queued nullopt replaces it, so a test
    // can also have the call return no text.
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

QString ScriptedPrompter::openFile(const QString &title, const QString &filter)
{
    // Shown has no field for a filter, so it is kept as the text; saveFile keeps its proposed path
    // there in the same way.
    shown.append({Kind::OpenFile, filter, Icon::None, title});
    return nextFile(fileAnswers);
}

QString ScriptedPrompter::saveFile(const QString &title, const QString &proposedPath)
{
    shown.append({Kind::SaveFile, proposedPath, Icon::None, title});
    return nextFile(fileAnswers);
}

QString ScriptedPrompter::chooseFolder(const QString &title)
{
    shown.append({Kind::Folder, QString(), Icon::None, title});
    return nextFile(fileAnswers);
}

QStringList ScriptedPrompter::texts() const
{
    QStringList out;
    for (const Shown &s : shown) {
        // Choosers are left out because their text is a filter, a path or empty, and input prompts
        // are left out too.
        if (s.kind == Kind::Message || s.kind == Kind::YesNo)
            out << s.text;
    }
    return out;
}

ScriptedPrompter::Shown ScriptedPrompter::last() const
{
    // constLast needs a list that is not empty, hence the separate record.
    return shown.isEmpty() ? Shown{Kind::Message, {}, Icon::None, {}} : shown.constLast();
}

} // namespace qalvor
