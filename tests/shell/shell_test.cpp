#include "core/pendingwork.h"
#include "core/session.h"
#include "shell/widgets/mainwindow.h"
#include "shell/widgets/shell.h"
#include "shell/widgets/startpanel.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QFile>
#include <QTest>

using namespace qalvor;
using namespace qalvor::shell;
using qalvor::test::TestFolder;

class ShellTest : public QObject {
    Q_OBJECT
private slots:
    void startPanelHandsOverToTheMainWindow()
    {
        const TestFolder folder;
        const auto context = folder.context();
        context->session().setStartYear(QString());
        context->session().setPanel(Session::Year, QString());
        Shell shell(*context);
        shell.start();
        const QPointer<StartPanel> start = shell.startPanel();
        QVERIFY(start && start->isVisible());
        QVERIFY(!shell.mainWindow());

        start->countRecords();
        start->enter();
        // The window exists (hidden) from the enter button on, so the year's kind written now stays.
        QVERIFY(shell.mainWindow());
        QVERIFY(!shell.mainWindow()->isVisible());
        QCOMPARE(context->session().panel(Session::YearKind), QStringLiteral("السنة الدراسية"));
        for (int tick = 0; tick < 10; ++tick)
            start->progressStep();
        QVERIFY(shell.mainWindow()->isVisible());
        QCOMPARE(context->session().panel(Session::Year), folder.year());
        QCOMPARE(context->session().panel(Session::Institution), QStringLiteral("مدرسة النجاح"));
        QTRY_VERIFY(start.isNull());
        QCOMPARE(context->session().workingYear(), folder.year());
    }

    // Once the files of the folder were replaced, the program starts again from its start panel,
    // with nobody logged in and no year read from the old files.
    void theProgramStartsAgain()
    {
        const TestFolder folder;
        const auto context = folder.context();
        Shell shell(*context);
        shell.start();
        shell.startPanel()->countRecords();
        shell.startPanel()->enter();
        for (int tick = 0; tick < 10; ++tick)
            shell.startPanel()->progressStep();
        QTRY_VERIFY(!shell.startPanel());
        context->session().setLoggedIn(true);
        context->session().setPanel(Session::RightArchives, QStringLiteral("1"));
        // A view whose fresh copy had not yet taken its place: the start sequence finishes it.
        QVERIFY(QFile::copy(folder.file("AAI.mdb"), folder.file(".qalvor-work-2011-2012.mdb")));
        QVERIFY(yearfiles::recordPendingWork(folder.path(), {"view", QString(), {{"year", "2011-2012"}}, {}}).ok());

        context->startAgain();
        QVERIFY(shell.mainWindow());
        QTRY_VERIFY(shell.startPanel() && shell.startPanel()->isVisible());
        QVERIFY(!shell.mainWindow());
        QVERIFY(!context->session().loggedIn());
        for (const int panel : {int(Session::RightArchives), int(Session::Year), int(Session::YearKind), int(Session::User)})
            QVERIFY(context->session().panel(panel).isEmpty());
        QVERIFY(context->session().startYear().isEmpty());
        QVERIFY(QFile::exists(folder.file("2011-2012.mdb")));
        QVERIFY(!yearfiles::pendingWork(folder.path()));
    }
};

QALVOR_TEST(ShellTest)
#include "shell_test.moc"
