#include "shell/widgets/shell.h"

#include "core/appcontext.h"
#include "shell/widgets/mainwindow.h"
#include "shell/widgets/startpanel.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

namespace qalvor {

Shell::Shell(AppContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
}

Shell::~Shell()
{
    delete m_start;
}

StartPanel *Shell::startPanel() const
{
    return m_start;
}

void Shell::start()
{
    m_start = new StartPanel(m_context);
    connect(m_start, &StartPanel::mainWindowNeeded, this, &Shell::prepareMainWindow);
    connect(m_start, &StartPanel::entered, this, &Shell::enterMainWindow);
    connect(m_start, &StartPanel::exitRequested, this, [] { QCoreApplication::quit(); });
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = m_start->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        m_start->move(frame.topLeft());
    }
    m_start->show();
    m_start->activateWindow();
}

void Shell::prepareMainWindow()
{
    // The window is made once per run; it stays hidden until the start panel's run ends.
    if (m_window)
        return;
    m_window = std::make_unique<MainWindow>(m_context);
    connect(m_window.get(), &MainWindow::endRequested, this, [] { QCoreApplication::quit(); });
}

void Shell::enterMainWindow()
{
    prepareMainWindow();
    // Fills the screen also where no window manager maximises it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        m_window->setGeometry(screen->availableGeometry());
    m_window->showMaximized();
    if (m_start) {
        // Called from the panel's own timer: it goes once that handler has returned.
        m_start->hide();
        m_start->deleteLater();
    }
}

} // namespace qalvor
