/*
 * Runs each prompt through one wrapper that counts it as open while the derived class's show
 * method runs. The public methods prepare the text before that call and, for numbers, convert the
 * answer after it.
 */
#include "core/prompter.h"

#include "core/displaytext.h"
#include "core/numberreading.h"

namespace qalvor {

template <class F>
auto Prompter::whileOpen(F &&show)
{
    // The destructor lowers the count, so it is restored on return and also when show throws. A
    // count, unlike a flag, keeps isOpen() true when a prompt opened from inside another closes:
    // 1, 2, then 1 again.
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

// Every text a prompt shows keeps its years, dates, amounts and serials left to right (a window's
// title is drawn by the desktop, which may not know the isolating marks: titles stay as they are).
void Prompter::message(const QString &text, Icon icon, const QString &caption)
{
    whileOpen([&] { showMessage(isolateNumbers(text), icon, caption); });
}

bool Prompter::askYesNo(const QString &text, Icon icon, Answer byDefault, const QString &caption)
{
    return whileOpen([&] { return showYesNo(isolateNumbers(text), icon, caption, byDefault); });
}

std::optional<QString> Prompter::input(const QString &title, const QString &text, const QString &defaultText)
{
    return whileOpen([&] { return showInput(title, isolateNumbers(text), defaultText, Entry::Text); });
}

std::optional<QString> Prompter::inputNumber(const QString &title, const QString &text, const QString &defaultText)
{
    // Goes through input(), so the box takes any text and only the answer is converted; a
    // cancelled box stays std::nullopt, distinct from an empty answer.
    const auto answer = input(title, text, defaultText);
    return answer ? std::optional(latinNumber(*answer)) : std::nullopt;
}

std::optional<QString> Prompter::inputAmount(const QString &title, const QString &text, const QString &defaultText)
{
    // Calls showInput itself because input() asks for Entry::Text.
    const auto answer = whileOpen([&] { return showInput(title, isolateNumbers(text), defaultText, Entry::Amount); });
    return answer ? std::optional(latinNumber(*answer)) : std::nullopt;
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
