#include "app/startup.h"
#include "core/database.h"
#include "core/displaytext.h"
#include "core/installation.h"
#include "core/instancelock.h"
#include "core/password.h"
#include "core/yearfiles.h"
#include "platform/widgets/eventguard.h"
#include "shell/firstruncheck.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QPushButton>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace qalvor;

namespace {

const QString kInstitution = QStringLiteral("مدرسة النور");
const QString kUser = QStringLiteral("mudir");
const QString kPassword = QStringLiteral("pass1234");

QWidget *shownWindow(const QString &name)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible())
            return window;
    }
    return nullptr;
}

QStringList everything(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a user meets while the program runs on the folder, seen from its windows.
struct Run {
    bool firstRunShown = false;
    // Another program on the same folder is refused while the first-run window is open.
    bool folderHeld = false;
    QString problem; // as it reads
    bool startPanelShown = false;
    bool mainWindowShown = false;
    int status = -1;
};

// Runs the program's start-up as main() does, with the test's application, and answers its windows
// through their widgets: the first-run window filled from the keyboard and Enter pressed; then the
// start panel's enter button; the run ends once the main window shows. A refused installation leaves
// the first-run window open with its problem: the user then leaves with Escape.
Run startProgram(const QString &folder)
{
    Run run;
    enum class Step { FirstRun, Refused, StartPanel, MainWindow, Done } step = Step::FirstRun;
    const QDeadlineTimer deadline(30000);
    bool busy = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (deadline.hasExpired()) {
            // Stuck on a window the test does not expect: leave it, and end the run.
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
            QCoreApplication::exit(1);
            return;
        }
        if (busy)
            return;
        busy = true;
        if (step == Step::FirstRun) {
            if (QWidget *dialog = shownWindow(QStringLiteral("installation"))) {
                run.firstRunShown = true;
                run.folderHeld = !instancelock::holdFolder(folder);
                dialog->activateWindow();
                if (QTest::qWaitForWindowActive(dialog)) {
                    const QStringList answers = {kInstitution, kUser, kPassword, kPassword};
                    for (qsizetype i = 0; i < answers.size(); ++i) {
                        QWidget *box = QApplication::focusWidget();
                        test::typeText(box, answers.at(i));
                        QTest::keyClick(box, i + 1 < answers.size() ? Qt::Key_Tab : Qt::Key_Return);
                    }
                    step = Step::Refused;
                }
            }
        } else if (step == Step::Refused) {
            // Still open after Enter: the installation was refused.
            if (QWidget *dialog = shownWindow(QStringLiteral("installation"))) {
                run.problem = withoutDisplayMarks(dialog->findChild<QLabel *>(QStringLiteral("problem"))->text());
                QTest::keyClick(dialog, Qt::Key_Escape);
                step = Step::Done;
            } else {
                step = Step::StartPanel;
            }
        } else if (step == Step::StartPanel) {
            if (QWidget *panel = shownWindow(QStringLiteral("start"))) {
                run.startPanelShown = true;
                auto *enter = panel->findChild<QPushButton *>(QStringLiteral("Command1"));
                if (enter->isEnabled()) {
                    enter->click();
                    step = Step::MainWindow;
                }
            }
        } else if (step == Step::MainWindow && shownWindow(QStringLiteral("face"))) {
            run.mainWindowShown = true;
            step = Step::Done;
            // Ends the run as the program's end does, without the question closing the window asks.
            QCoreApplication::exit(0);
        }
        busy = false;
    });
    poll.start();
    run.status = app::runWindows(*static_cast<GuardedApplication *>(qApp), folder, false);
    poll.stop();
    return run;
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    // The first run through the window, on a folder the program holds while the window is open:
    // the school is created and the program goes on to the start panel and the main window.
    void theFirstRunWindowCreatesTheSchool_data()
    {
        QTest::addColumn<bool>("folderExists");
        QTest::newRow("a folder that does not exist yet") << false;
        QTest::newRow("an empty folder") << true;
    }
    void theFirstRunWindowCreatesTheSchool()
    {
        QFETCH(bool, folderExists);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("data"));
        if (folderExists)
            QVERIFY(QDir().mkpath(folder));

        const Run run = startProgram(folder);

        QVERIFY(run.firstRunShown);
        QVERIFY(run.folderHeld);
        QCOMPARE(run.problem, QString());
        QVERIFY(run.startPanelShown);
        QVERIFY(run.mainWindowShown);
        QCOMPARE(run.status, 0);
        QVERIFY(installation::isInstalled(folder));
        const QString year = yearfiles::schoolYearOf(QDate::currentDate());
        const QStringList files = everything(folder);
        for (const QString &name : {yearfiles::yearDatabaseName(year), yearfiles::cardsDatabaseName(year)})
            QVERIFY2(files.contains(name), qPrintable(files.join(u' ')));
        const auto db = Database::open(QDir(folder).filePath(yearfiles::yearDatabaseName(year)));
        const auto user = db->firstRow(QStringLiteral("SELECT uti, mot FROM Tutilisateurs"));
        QVERIFY(user);
        QCOMPARE(user->value(0).toString(), kUser);
        QVERIFY(password::verify(user->value(1).toString(), kPassword));
        QCOMPARE(db->value(QStringLiteral("SELECT eco FROM Tseries")).toString(), kInstitution);
        // The program let go of the folder as it ended.
        QVERIFY(!files.contains(instancelock::kLockFileName));
    }

    // A folder that holds a file of its own is no place for a school: the window says so, and the file
    // and the folder stay as they were.
    void aFolderWithAnotherFileIsRefusedUntouched()
    {
        QTemporaryDir dir;
        const QString notes = dir.filePath(QStringLiteral("notes.txt"));
        QFile file(notes);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the office's own notes\n");
        file.close();

        const Run run = startProgram(dir.path());

        QVERIFY(run.firstRunShown);
        QCOMPARE(run.problem, withoutDisplayMarks(shell::installationFailedMessage(dir.path())));
        QVERIFY(!run.startPanelShown);
        QCOMPARE(run.status, 0);
        QVERIFY(!installation::isInstalled(dir.path()));
        QCOMPARE(everything(dir.path()), QStringList{QStringLiteral("notes.txt")});
        QCOMPARE(contentOf(notes), QByteArray("the office's own notes\n"));
    }
};

QALVOR_TEST(StartupTest)
#include "startup_test.moc"
