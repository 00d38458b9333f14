#include "startuptiming.h"

#include "schoolgenerator.h"

#include "core/appcontext.h"
#include "platform/desktopopen.h"
#include "core/installation.h"
#include "core/session.h"
#include "platform/widgets/qtprompter.h"
#include "platform/widgets/skin.h"
#include "shell/widgets/loginpanel.h"
#include "shell/widgets/mainwindow.h"
#include "shell/widgets/shell.h"
#include "shell/widgets/startpanel.h"
#include "years/interruptedwork.h"
#include "shell/reportcatalog.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace qalvor::bench {
namespace {

const char *const kEnterLine = "start-up: process start to Enter usable";
const char *const kLoginLine = "start-up: to the main window, logged in";
constexpr int kChildTimeoutMs = 60000;

// The child has no one to throw to inside its event loop: it says why and stops, and the parent,
// seeing no line, reports it.
[[noreturn]] void fail(const char *why)
{
    std::fprintf(stderr, "start-up child: %s\n", why);
    std::exit(1);
}

void say(const char *what)
{
    std::printf("%s\n", what);
    std::fflush(stdout);
}

struct StartTimes {
    double enterMs = 0;
    double loginMs = 0;
};

StartTimes startOnce(const QString &folder)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("startup-child"), folder});
    StartTimes times;
    while (times.loginMs == 0) {
        if (!child.canReadLine() && !child.waitForReadyRead(kChildTimeoutMs)) {
            child.kill();
            child.waitForFinished();
            throw std::runtime_error("the started program did not reach its main window");
        }
        while (child.canReadLine()) {
            const QByteArray line = child.readLine().trimmed();
            const double now = timer.nsecsElapsed() / 1e6;
            if (line == "enter")
                times.enterMs = now;
            else if (line == "login")
                times.loginMs = now;
        }
    }
    // What was to be timed is over: the child goes without its way out, which is not part of the start.
    child.kill();
    child.waitForFinished();
    return times;
}

} // namespace

int runStartupChild(const QString &folder)
{
    // As the program starts: the folder tidied, an interrupted operation finished, the shell shown.
    QApplication::setApplicationName(QStringLiteral("Qalvor"));
    installation::tidyUp(folder);
    years::finishInterruptedWork(folder);
    AppContext context(folder, std::make_unique<QtPrompter>(skinStyleSheet(folder)));
    context.setOpener(openWithDesktop);
    context.setReports(&reports::standardReports());
    shell::Shell shell(context);
    shell.start();

    enum class Stage { Enter, Window, LoggedIn } stage = Stage::Enter;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        switch (stage) {
        case Stage::Enter:
            if (auto *panel = shell.startPanel()) {
                auto *enter = panel->findChild<QPushButton *>(QStringLiteral("Command1"));
                if (enter && enter->isEnabled()) {
                    say("enter");
                    enter->click();
                    stage = Stage::Window;
                }
            }
            break;
        case Stage::Window:
            if (shell.mainWindow() && shell.mainWindow()->isVisible() && !shell.startPanel()) {
                shell.mainWindow()->clickKey(QStringLiteral("entrer"));
                auto *login = shell.mainWindow()->loginPanel();
                if (!login)
                    fail("no login panel");
                auto *users = login->findChild<QComboBox *>(QStringLiteral("Combo1"));
                users->setCurrentIndex(users->findText(kSchoolUser));
                login->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(kSchoolPassword);
                login->check();
                stage = Stage::LoggedIn;
            }
            break;
        case Stage::LoggedIn:
            if (!context.session().loggedIn())
                fail("the login was refused");
            say("login");
            poll.stop();
            break;
        }
    });
    poll.start(1);
    return QApplication::exec();
}

void measureStartup(Lines &lines, const QString &folder, const std::function<void()> &dropCache, const Measured &floor)
{
    if (!lines.wanted(QString::fromLatin1(kEnterLine)) && !lines.wanted(QString::fromLatin1(kLoginLine)))
        return;
    dropCache();
    const StartTimes cold = startOnce(folder);
    dropCache();
    const double coldFloor = floor();
    QList<double> enters, logins, floors;
    for (int run = 0; run < lines.runs(); ++run) {
        const StartTimes warm = startOnce(folder);
        enters << warm.enterMs;
        logins << warm.loginMs;
        floors << floor();
    }
    const auto line = [&](const char *name, const QList<double> &times, double coldMs, double goalMs) {
        LineResult result;
        result.name = QString::fromLatin1(name);
        result.actionMs = median(times);
        result.floorMs = median(floors);
        QList<double> ratios;
        for (int i = 0; i < times.size(); ++i)
            ratios << times.at(i) / std::max(floors.at(i), 1e-3);
        result.ratio = median(ratios);
        result.ratioLow = *std::min_element(ratios.begin(), ratios.end());
        result.ratioHigh = *std::max_element(ratios.begin(), ratios.end());
        result.coldMs = coldMs;
        result.coldFloorMs = coldFloor;
        result.goal = {goalMs, 0};
        if (lines.wanted(result.name))
            lines.add(result);
    };
    line(kEnterLine, enters, cold.enterMs, 700);
    line(kLoginLine, logins, cold.loginMs, 0);
}

} // namespace qalvor::bench
