#pragma once

#include <QString>

#include <optional>

namespace qalvor {

// Every modal interaction of the program. Pages never open a message box themselves, so that tests
// can script the answers and check the exact texts, icons and captions. The prompter knows while one
// of its prompts is open, so that timed steps (success popups) wait instead of landing on a question.
class Prompter {
public:
    enum class Icon { None, Information, Warning, Error, Question };
    // The button of a question that holds the focus, so that Enter gives it: No wherever Yes destroys
    // or replaces data, so that a stray Enter never does.
    enum class Answer { Yes, No };
    // What an input box takes: any text, or only what an amount box takes, a refused key told there.
    enum class Entry { Text, Amount };

    static inline const QString kCaption = QStringLiteral("Qalvor6");
    static inline const QString kMainCaption = QStringLiteral("Qalvor");

    virtual ~Prompter() = default;

    void message(const QString &text, Icon icon, const QString &caption = kCaption);
    // Yes/No question; true on Yes.
    bool askYesNo(const QString &text, Icon icon, Answer byDefault, const QString &caption = kCaption);
    // Input box; std::nullopt when cancelled.
    std::optional<QString> input(const QString &title, const QString &text, const QString &defaultText);
    // Input box for a number (a mark, a count, an amount): the answer comes back with Arabic-Indic
    // digits and the Arabic decimal mark written as Latin ones, as the program stores them.
    std::optional<QString> inputNumber(const QString &title, const QString &text, const QString &defaultText);
    // Input box for an amount, read like inputNumber; its box refuses at the key what no amount box takes.
    std::optional<QString> inputAmount(const QString &title, const QString &text, const QString &defaultText);
    // Empty result when cancelled.
    QString openFile(const QString &title, const QString &filter);
    QString saveFile(const QString &title, const QString &proposedPath);
    QString chooseFolder(const QString &title);

    // Shorthands for the two kinds the program shows most.
    void error(const QString &text) { message(text, Icon::Error); }
    void information(const QString &text) { message(text, Icon::Information); }

    // True while a message, question, input box or chooser is open.
    bool isOpen() const { return m_open > 0; }

protected:
    virtual void showMessage(const QString &text, Icon icon, const QString &caption) = 0;
    virtual bool showYesNo(const QString &text, Icon icon, const QString &caption, Answer byDefault) = 0;
    virtual std::optional<QString> showInput(const QString &title, const QString &text, const QString &defaultText,
                                             Entry entry) = 0;
    virtual QString showOpenFile(const QString &title, const QString &filter) = 0;
    virtual QString showSaveFile(const QString &title, const QString &proposedPath) = 0;
    virtual QString showFolder(const QString &title) = 0;

private:
    template <class F>
    auto whileOpen(F &&show);

    int m_open = 0;
};

} // namespace qalvor
