/*
 * Times the program's start with two processes: the parent runs its own executable again and notes
 * when each of the child's two output lines arrives. The child drives the real windows from a
 * polling timer inside its event loop, so standard output is the only channel between the sides. A
 * series is one cold start, then warm starts each followed by a floor measurement, and the pairs
 * become the result lines. After the second line the child stays in its event loop until the
 * parent kills it.
 */
#include "startuptiming.h"

#include "schoolgenerator.h"

#include "core/appcontext.h"
#include "platform/desktopopen.h"
#include "core/installation.h"
#include "core/keptcount.h"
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
#include <QFile>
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
const char *const kUncountedLine = "start-up: process start to Enter usable, year not counted before";
// Applies to each wait for output, not to the whole start, so a child that reaches Enter gets a
// fresh minute for the login.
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
    // Standard output to a pipe is buffered in blocks; without the flush the parent would get the
    // line late, and the time it notes would be wrong.
    std::fflush(stdout);
}

// Both times count from just before the process is started. A loginMs of zero means not reached
// yet, which is what the loop in startOnce tests.
struct StartTimes {
    double enterMs = 0;
    double loginMs = 0;
};

StartTimes startOnce(const QString &folder)
{
    QProcess child;
    // Errors go straight to the parent's own error stream, so the child's reason for stopping is
    // seen while standard output carries only the lines to be parsed.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    // Started before the process, so that creating and loading it is part of the time.
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("startup-child"), folder});
    StartTimes times;
    while (times.loginMs == 0) {
        // A complete line may already be buffered, in which case waiting for more could block for
        // nothing. The wait also fails when the child has exited, so a child that stopped early
        // ends here without using up the timeout.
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
    // The next start opens the same folder, so this process has to be gone before the function
    // returns.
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

    // Each tick handles just the current stage and returns to the event loop, which lets the
    // windows do their own work between ticks. A stage whose panel or window is not there yet
    // simply tries again on the next tick.
    enum class Stage { Enter, Window, LoggedIn } stage = Stage::Enter;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        switch (stage) {
        case Stage::Enter:
            if (auto *panel = shell.startPanel()) {
                auto *enter = panel->findChild<QPushButton *>(QStringLiteral("Command1"));
                if (enter && enter->isEnabled()) {
                    // Said before the click, so that the work the press sets off counts towards
                    // the login time and not towards Enter.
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
                // The outcome is looked at on the next tick; a session that is not logged in by
                // then ends the child with an error.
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
    // A tick each millisecond keeps the delay that polling adds to the times small.
    poll.start(1);
    return QApplication::exec();
}

namespace {

// The three lists run in parallel: index i holds the times of one warm start and the floor
// measured right after it. The cold start stays outside them, so it does not enter the medians.
struct Starts {
    StartTimes cold;
    QList<double> enters, logins, floors;
};

// A cold start, then warm starts alternating with the floor; `beforeEach` runs before every start.
Starts timeStarts(int runs, const QString &folder, const std::function<void()> &dropCache, const Measured &floor,
                  const std::function<void()> &beforeEach)
{
    Starts starts;
    // Runs before the cache is dropped, so that its file work cannot warm the cache again for the
    // cold start.
    beforeEach();
    dropCache();
    starts.cold = startOnce(folder);
    for (int run = 0; run < runs; ++run) {
        beforeEach();
        const StartTimes warm = startOnce(folder);
        starts.enters << warm.enterMs;
        starts.logins << warm.loginMs;
        starts.floors << floor();
    }
    return starts;
}

// Ratios are taken pair by pair and then the median of them, so a slow spell of the machine weighs
// on both sides of a pair. Times of 600, 800 and 700 over floors of 100, 200 and 100 give 6, 4 and
// 7, so the ratio is 6, although the medians 700 and 100 would give 7. At least one time is
// needed, and a floor for each.
void addLine(Lines &lines, const char *name, const QList<double> &times, double coldMs, double coldFloorMs,
             const QList<double> &floors, double goalMs)
{
    LineResult result;
    result.name = QString::fromLatin1(name);
    if (!lines.wanted(result.name))
        return;
    result.action = median(times);
    result.floor = median(floors);
    QList<double> ratios;
    // The lower bound of a thousandth of a millisecond keeps a floor of zero from dividing by
    // zero.
    for (int i = 0; i < times.size(); ++i)
        ratios << times.at(i) / std::max(floors.at(i), 1e-3);
    result.ratio = median(ratios);
    result.ratioLow = *std::min_element(ratios.begin(), ratios.end());
    result.ratioHigh = *std::max_element(ratios.begin(), ratios.end());
    result.cold = coldMs;
    result.coldFloor = coldFloorMs;
    result.goal = {goalMs, 0};
    lines.add(result);
}

} // namespace

void measureStartup(Lines &lines, const QString &folder, const std::function<void()> &dropCache, const Measured &floor)
{
    const bool kept = lines.wanted(QString::fromLatin1(kEnterLine)) || lines.wanted(QString::fromLatin1(kLoginLine));
    const bool uncounted = lines.wanted(QString::fromLatin1(kUncountedLine));
    if (!kept && !uncounted)
        return;
    // The cold floor gets a cache drop of its own; timeStarts drops the cache again before the
    // cold start, since this read has warmed it.
    dropCache();
    const double coldFloor = floor();
    const QString store = keptcount::storeIn(folder);
    if (uncounted) {
        // A year never counted before (a first start, or one after a session that ended without its
        // count kept): the whole year is counted while the panel waits.
        const Starts starts = timeStarts(lines.runs(), folder, dropCache, floor, [&] { QFile::remove(store); });
        addLine(lines, kUncountedLine, starts.enters, starts.cold.enterMs, coldFloor, starts.floors, 0);
    }
    if (kept) {
        // As the office meets it: the previous session kept its count; the first start here keeps it.
        startOnce(folder);
        // One series serves both lines, as each start yields an Enter time and a login time.
        const Starts starts = timeStarts(lines.runs(), folder, dropCache, floor, [] {});
        addLine(lines, kEnterLine, starts.enters, starts.cold.enterMs, coldFloor, starts.floors, 700);
        addLine(lines, kLoginLine, starts.logins, starts.cold.loginMs, coldFloor, starts.floors, 0);
    }
}

} // namespace qalvor::bench
