#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

namespace qalvor {
class AppContext;
} // namespace qalvor

namespace qalvor::shell {

class MainWindow;
class StartPanel;

// Owns the program's top-level windows and hands over from the start panel to the main window.
class Shell : public QObject {
    Q_OBJECT
public:
    explicit Shell(AppContext &context, QObject *parent = nullptr);
    ~Shell() override;
    void start();

    StartPanel *startPanel() const;
    MainWindow *mainWindow() const { return m_window.get(); }

private:
    // The files of the data folder were replaced: the main window goes, an operation on the files that
    // stopped half way is finished, and the start panel shows again, on the year list as it now
    // stands, with nobody logged in.
    void startAgain();
    void prepareMainWindow();
    void enterMainWindow();

    AppContext &m_context;
    QPointer<StartPanel> m_start;
    std::unique_ptr<MainWindow> m_window;
};

} // namespace qalvor::shell
