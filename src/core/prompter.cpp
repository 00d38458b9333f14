#include "core/prompter.h"

namespace qalvor {

template <class F>
auto Prompter::whileOpen(F &&show)
{
    struct Open {
        int &count;
        explicit Open(int &c)
            : count(c)
        {
            ++count;
        }
        ~Open() { --count; }
    } open(m_open);
    return show();
}

void Prompter::message(const QString &text, Icon icon, const QString &caption)
{
    whileOpen([&] { showMessage(text, icon, caption); });
}

bool Prompter::askYesNo(const QString &text, Icon icon, const QString &caption)
{
    return whileOpen([&] { return showYesNo(text, icon, caption); });
}

std::optional<QString> Prompter::input(const QString &title, const QString &text, const QString &defaultText)
{
    return whileOpen([&] { return showInput(title, text, defaultText); });
}

QString Prompter::openFile(const QString &title, const QString &filter)
{
    return whileOpen([&] { return showOpenFile(title, filter); });
}

QString Prompter::saveFile(const QString &title, const QString &proposedPath)
{
    return whileOpen([&] { return showSaveFile(title, proposedPath); });
}

QString Prompter::chooseFolder(const QString &title)
{
    return whileOpen([&] { return showFolder(title); });
}

} // namespace qalvor
