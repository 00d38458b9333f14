#include "shell/widgets/shell.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/session.h"
#include "core/yeardatabase.h"
#include "shell/login.h"
#include "shell/widgets/mainwindow.h"
#include "shell/widgets/startpanel.h"
#include "years/interruptedwork.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace qalvor::shell {

Shell::Shell(AppContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
    // Asked from inside the page that replaced the files: it runs once that page's handler returned.
    context.setStartAgain([this] { QTimer::singleShot(0, this, &Shell::startAgain); });
}

Shell::~Shell()
{
    m_context.setStartAgain({});
    delete m_start;
}

void Shell::startAgain()
{
    m_window.reset();
    delete m_start;
    m_context.year().close();
    // As at start: an operation on the files that stopped half way is finished first.
    years::finishInterruptedWork(m_context.folder());
    Session &session = m_context.session();
    session.logOut();
    session.setStartYear(QString());
    for (const int panel : {Session::Year, Session::YearKind, Session::Institution, Session::CashBalance})
        session.setPanel(panel, QString());
    start();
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
    for (const QString &notice : upgradeNotices(m_context))
        m_context.prompter().information(notice);
}

} // namespace qalvor::shell
