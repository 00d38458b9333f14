/*
 * Runs StartPanel over the files of a TestFolder and checks what it leaves in its labels and
 * buttons, in the Session and in the messages recorded by the prompter. Most tests drive the panel
 * by hand: countRecords() reads the working year and enables the buttons, enter() begins the
 * hand-over, and ten progressStep() calls complete it. One test leaves the counting to the panel's
 * timers instead. The folder is always prepared before the panel is built, and the per-user
 * settings are redirected once and cleared after each test, so no case depends on an earlier one.
 */
#include "core/database.h"
#include "core/displaytext.h"
#include "core/session.h"
#include "core/yearfiles.h"
#include "shell/widgets/startpanel.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace qalvor;
using namespace qalvor::shell;
using qalvor::test::prompterOf;
using qalvor::test::TestFolder;

namespace {

// The name must be that of a QLabel below the panel, because the result of findChild is
// dereferenced straight away.
QString labelText(const QWidget &panel, const char *name)
{
    return panel.findChild<QLabel *>(QString::fromLatin1(name))->text();
}

// Yields null when the panel has no push button of that object name; callers use the result
// directly.
QPushButton *button(const QWidget &panel, const char *name)
{
    return panel.findChild<QPushButton *>(QString::fromLatin1(name));
}

// Replaces the whole content of the file, creating it if needed. A failing QVERIFY ends just this
// helper by default: the test is marked as failed, but its remaining lines still run.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Adds a row to the year list next to the folder's own year. The two flags are passed as text, so
// "0", "0" gives a year that is offered but not in use.
void addYear(const TestFolder &folder, const QString &year, const char *act, const char *sup)
{
    Database::open(folder.file(yearfiles::kYearList))
        ->run(QStringLiteral("INSERT INTO Tannees (ann, act, sup) VALUES (?, ?, ?)"),
              {year, QString::fromLatin1(act), QString::fromLatin1(sup)});
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. The tests share nothing but the settings folder.
class StartPanelTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The per-user setting lives in a folder of the test's own.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        // Paths are held per format, so the INI format needs its own call. setPath only reaches
        // QSettings objects created afterwards, which is why this happens before the first test.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
    }
    // Runs after each test and after each data row, so a tips setting written by one row cannot
    // decide what the next one shows.
    void cleanup() { QSettings(QStringLiteral("Qalvor"), QStringLiteral("qalvor")).clear(); }

    void countsAndWordsTheWorkingYear()
    {
        const TestFolder folder;
        const auto context = folder.context();
        // Emptied first, so that the start year compared further down can only have been written
        // by the panel.
        context->session().setStartYear(QString());
        StartPanel panel(*context);
        QCOMPARE(panel.objectName(), QStringLiteral("start"));
        QVERIFY(!button(panel, "Command1")->isEnabled());
        QVERIFY(!button(panel, "Command2")->isEnabled());
        QCOMPARE(labelText(panel, "Label6"), QString());
        // Before the count this word has no trailing blank; after it the same label ends with one.
        // The two comparisons of Label7 differ in nothing else, so the blank must be kept.
        QCOMPARE(labelText(panel, "Label7"), QStringLiteral("سجلا"));
        // The year is already selected in the box before anything is counted; only the figure and
        // the buttons wait for the count.
        QCOMPARE(panel.findChild<QComboBox *>(QStringLiteral("Combo4"))->currentText(), folder.year());

        panel.countRecords();
        QCOMPARE(context->session().startYear(), folder.year());
        QCOMPARE(labelText(panel, "Label1"), folder.year());
        QCOMPARE(labelText(panel, "Label5"), QStringLiteral("يوجد في قاعدة بيانات السنة الدراسية "));
        QCOMPARE(labelText(panel, "Label6"), QStringLiteral("14"));
        QCOMPARE(labelText(panel, "Label7"), QStringLiteral("سجلا "));
        QVERIFY(button(panel, "Command1")->isEnabled());
        QVERIFY(button(panel, "Command2")->isEnabled());
        QVERIFY(prompterOf(*context).shown.isEmpty());
    }

    // With the program's own timers the count is read away from the window and shows when it arrives;
    // the buttons wait for it as before.
    void countComesInOnItsOwn()
    {
        const TestFolder folder;
        const auto context = folder.context();
        // Set before the panel is built, so that the timers it starts already use the shortened
        // times.
        context->setTimeScale(0.01);
        StartPanel panel(*context);
        // No event loop has run since the constructor, so no timer can have fired yet and this
        // check does not race with the count.
        QVERIFY(!button(panel, "Command1")->isEnabled());
        // Keeps processing events until the button is enabled or the macro's time limit is
        // reached, which lets the timers deliver the count.
        QTRY_VERIFY(button(panel, "Command1")->isEnabled());
        QCOMPARE(labelText(panel, "Label6"), QStringLiteral("14"));
        QVERIFY(button(panel, "Command2")->isEnabled());
        QVERIFY(prompterOf(*context).shown.isEmpty());
    }

    // A row gives the setting, the tips file and the texts Label4 may then show. More than one
    // text is allowed where the file has several lines.
    void tips_data()
    {
        QTest::addColumn<int>("setting"); // -1: not set
        QTest::addColumn<bool>("present");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QStringList>("possible");
        const QString start = QStringLiteral("السنة الدراسية");
        const QStringList lines = {QStringLiteral("الأولى"), QString(), QStringLiteral("الثالثة")};
        QTest::newRow("three lines, one may be empty")
            << -1 << true << QStringLiteral("الأولى\n\nالثالثة\n").toUtf8() << lines;
        // The carriage return must be dropped with the line end: a tip that kept it would match
        // none of the three expected lines.
        QTest::newRow("windows line ends") << -1 << true << QStringLiteral("الأولى\r\n\r\nالثالثة").toUtf8() << lines;
        QTest::newRow("empty file keeps the starting text") << -1 << true << QByteArray() << QStringList{start};
        // The file does hold a tip here, so the starting text can only remain because of the
        // setting.
        QTest::newRow("setting 0 shows no tip") << 0 << true << QByteArray("tip\n") << QStringList{start};
        // The final line end must not count as a further, empty tip, since "tip" is the only text
        // accepted.
        QTest::newRow("setting 1") << 1 << true << QByteArray("tip\n") << QStringList{"tip"};
    }
    void tips()
    {
        QFETCH(int, setting);
        QFETCH(bool, present);
        QFETCH(QByteArray, contents);
        QFETCH(QStringList, possible);
        // A negative value writes nothing, which leaves the setting absent rather than stored as
        // -1.
        if (setting >= 0)
            QSettings(QStringLiteral("Qalvor"), QStringLiteral("qalvor"))
                .setValue(QStringLiteral("Options/Show Tips at Startup"), setting);
        const TestFolder folder;
        if (present)
            writeFile(folder.file(yearfiles::kTips), contents);
        const auto context = folder.context();
        // Different panels may show different lines of the file, so twelve are built. The check is
        // that no text outside the list turns up, not that each line is shown at some point.
        for (int run = 0; run < 12; ++run) {
            StartPanel panel(*context);
            QVERIFY2(possible.contains(labelText(panel, "Label4")), qPrintable(labelText(panel, "Label4")));
        }
    }

    // The absent file is reported in the tip label itself, and the panel must stay usable: the
    // count still enables the enter button.
    void missingTipsFileSaysHowToMakeOne()
    {
        const TestFolder folder;
        QVERIFY(QFile::remove(folder.file(yearfiles::kTips)));
        const auto context = folder.context();
        StartPanel panel(*context);
        QCOMPARE(labelText(panel, "Label4"),
                 QStringLiteral("That the TEST.doc file was not found? \n\nCreate a text file named TEST.doc using "
                                "NotePad with 1 tip per line. Then place it in the same directory as the application. "));
        panel.countRecords();
        QVERIFY(button(panel, "Command1")->isEnabled());
    }

    void enterMarksTheYearAndHandsOver()
    {
        const TestFolder folder;
        const auto context = folder.context();
        Session &session = context->session();
        // Emptied so that the checks below can tell at which step the panel writes the year.
        session.setPanel(Session::Year, QString());
        StartPanel panel(*context);
        panel.countRecords();
        QSignalSpy entered(&panel, &StartPanel::entered);
        // The main window's load gives panel 10 its starting text; the panel's write must come after.
        QStringList kindWhenNeeded;
        // Sender and receiver are the same object, so the slot runs directly inside the click
        // below and has finished when mouseClick returns. It overwrites the kind as the main
        // window would, and the comparison after the click proves that the panel writes later.
        connect(&panel, &StartPanel::mainWindowNeeded, &panel, [&] {
            kindWhenNeeded << session.panel(Session::YearKind);
            session.setPanel(Session::YearKind, QStringLiteral("ارشيف"));
        });
        QTest::mouseClick(button(panel, "Command1"), Qt::LeftButton);
        QCOMPARE(kindWhenNeeded.size(), 1);
        QCOMPARE(session.panel(Session::YearKind), QStringLiteral("السنة الدراسية"));
        // Both buttons are off while the progress bar runs, so a second click cannot start another
        // hand-over.
        QVERIFY(!button(panel, "Command1")->isEnabled());
        QVERIFY(!button(panel, "Command2")->isEnabled());

        auto *progress = panel.findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
        // The bar moves by 10 a step, so tick 3 shows 30 and tick 9 shows 90. Up to there the year
        // is not in the session and entered has not been emitted.
        for (int tick = 1; tick <= 9; ++tick) {
            panel.progressStep();
            QCOMPARE(progress->value(), tick * 10);
            QCOMPARE(session.panel(Session::Year), QString());
            QCOMPARE(entered.count(), 0);
        }
        // The tenth step completes the hand-over: it writes the year and emits entered exactly
        // once.
        panel.progressStep();
        QCOMPARE(session.panel(Session::Year), folder.year());
        QCOMPARE(entered.count(), 1);
        QCOMPARE(session.startYear(), folder.year());
    }

    // Once counted, the panel waits on its enter button: Enter goes in.
    void enterKeyGoesIn()
    {
        const TestFolder folder;
        const auto context = folder.context();
        StartPanel panel(*context);
        panel.show();
        panel.activateWindow();
        // QApplication::focusWidget() is null as long as no window of the program is active, so
        // the test has to wait for activation before it looks at the focus.
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        panel.countRecords();
        QCOMPARE(QApplication::focusWidget(), button(panel, "Command1"));
        QSignalSpy needed(&panel, &StartPanel::mainWindowNeeded);
        // The key goes to whichever widget has the focus, not to a button named by the test, so it
        // follows the path of a real key press.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(needed.count(), 1);
    }

    void archivedYearIsMarked()
    {
        const TestFolder folder;
        // Not in use and not erased: the year appears in the box as a second entry, but its kind
        // is the archive.
        addYear(folder, QStringLiteral("2011-2012"), "0", "0");
        const auto context = folder.context();
        StartPanel panel(*context);
        panel.countRecords();
        auto *years = panel.findChild<QComboBox *>(QStringLiteral("Combo4"));
        QCOMPARE(years->count(), 2);
        // The other year is picked after the count and no new count is asked for. Once enter()
        // returns, the session and Label1 must follow the box, not the year counted earlier.
        years->setCurrentIndex(years->findText(QStringLiteral("2011-2012")));
        panel.enter();
        QCOMPARE(context->session().panel(Session::YearKind), QStringLiteral("ارشيف"));
        QCOMPARE(context->session().startYear(), QStringLiteral("2011-2012"));
        QCOMPARE(labelText(panel, "Label1"), QStringLiteral("2011-2012"));
    }

    void enterWithoutYear()
    {
        const TestFolder folder;
        const auto context = folder.context();
        StartPanel panel(*context);
        panel.countRecords();
        // Index -1 leaves the box without a selection. enter() must then stop with a message and
        // keep its button enabled, so that the user can choose a year and try again.
        panel.findChild<QComboBox *>(QStringLiteral("Combo4"))->setCurrentIndex(-1);
        panel.enter();
        QCOMPARE(prompterOf(*context).last().text, QStringLiteral("يجب تحديد السنة الدراسية"));
        QCOMPARE(prompterOf(*context).last().icon, Prompter::Icon::Error);
        QCOMPARE(prompterOf(*context).last().caption, QStringLiteral("Qalvor6"));
        QVERIFY(button(panel, "Command1")->isEnabled());
    }

    // Without a year to work on the panel says what is missing and lets the user leave.
    void neverTrapsTheUser_data()
    {
        // The first column picks the damage done to the folder, the second a piece of text that
        // the error message must contain.
        QTest::addColumn<QString>("breakage");
        QTest::addColumn<QString>("named");
        // File names stand isolated, so that "2012-2013.mdb" keeps its order inside the Arabic sentence.
        QTest::newRow("year list missing") << "list" << "ANNEES.mdb";
        // The list can be read here but has no year with act set, so the message speaks of the
        // missing "in use" mark instead of naming a file.
        QTest::newRow("no year in use") << "unused" << QStringLiteral("قيد الاستعمال");
        QTest::newRow("year database missing") << "database" << leftToRight("2012-2013.mdb");
        // The file exists but its content is plain text; the message must still name the year's
        // database, as it does when the file is missing.
        QTest::newRow("year database not ours") << "garbage" << leftToRight("2012-2013.mdb");
    }
    void neverTrapsTheUser()
    {
        QFETCH(QString, breakage);
        QFETCH(QString, named);
        const TestFolder folder;
        if (breakage == "list")
            QVERIFY(QFile::remove(folder.file(yearfiles::kYearList)));
        else if (breakage == "unused")
            Database::open(folder.file(yearfiles::kYearList))->run(QStringLiteral("UPDATE Tannees SET act = '0'"));
        else if (breakage == "database")
            QVERIFY(QFile::remove(folder.file(folder.year() + ".mdb")));
        else
            writeFile(folder.file(folder.year() + ".mdb"), "not a database");
        const auto context = folder.context();
        StartPanel panel(*context);
        QSignalSpy exit(&panel, &StartPanel::exitRequested);
        panel.countRecords();
        // Exactly one message is expected, so a single cause must not be reported twice.
        QCOMPARE(prompterOf(*context).shown.size(), 1);
        QVERIFY2(prompterOf(*context).last().text.contains(named), qPrintable(prompterOf(*context).last().text));
        QCOMPARE(prompterOf(*context).last().icon, Prompter::Icon::Error);
        // Entering stays barred while leaving is allowed, and the click below must really ask for
        // the exit.
        QVERIFY(!button(panel, "Command1")->isEnabled());
        QVERIFY(button(panel, "Command2")->isEnabled());
        QTest::mouseClick(button(panel, "Command2"), Qt::LeftButton);
        QCOMPARE(exit.count(), 1);
    }

private:
    // Removed with its content when the test object is destroyed, so it has to be a member to
    // outlast all the tests that read settings from it.
    QTemporaryDir m_settings;
};

QALVOR_TEST(StartPanelTest)
#include "startpanel_test.moc"
