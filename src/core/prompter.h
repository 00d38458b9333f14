#pragma once

#include <QString>

#include <optional>

namespace qalvor {

// Every modal interaction of the program. Pages never open a message box themselves, so that tests
// can script the answers and check the exact texts, icons and captions.
class Prompter {
public:
    enum class Icon { None, Information, Warning, Error, Question };

    static inline const QString kCaption = QStringLiteral("Qalvor6");
    static inline const QString kMainCaption = QStringLiteral("Qalvor");

    virtual ~Prompter() = default;

    virtual void message(const QString &text, Icon icon, const QString &caption = kCaption) = 0;
    // Yes/No question; true on Yes.
    virtual bool askYesNo(const QString &text, Icon icon, const QString &caption = kCaption) = 0;
    // Input box; std::nullopt when cancelled.
    virtual std::optional<QString> input(const QString &title, const QString &text, const QString &defaultText) = 0;
    // Empty result when cancelled.
    virtual QString openFile(const QString &title, const QString &filter) = 0;
    virtual QString saveFile(const QString &title, const QString &proposedPath) = 0;
    virtual QString chooseFolder(const QString &title) = 0;

    // Shorthands for the two kinds the program shows most.
    void error(const QString &text) { message(text, Icon::Error); }
    void information(const QString &text) { message(text, Icon::Information); }
};

} // namespace qalvor
