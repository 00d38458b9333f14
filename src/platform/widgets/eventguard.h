#pragma once

#include <QApplication>

namespace qalvor {

class Prompter;

// The application object of the program: an exception that would leave an event handler (and end
// the program) is told to the office with the shared failure message, and the page stays usable.
// Open transactions were rolled back as the exception left them.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int &argc, char **argv);
    // Where the failures are shown; nothing is shown (only logged) without one.
    void setPrompter(Prompter *prompter) { m_prompter = prompter; }
    bool notify(QObject *receiver, QEvent *event) override;

private:
    Prompter *m_prompter = nullptr;
    bool m_reporting = false;
};

// What the office reads when an action stopped on an unexpected error.
QString unexpectedFailureText();

} // namespace qalvor
