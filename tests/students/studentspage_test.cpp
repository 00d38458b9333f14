/*
 * Drives the students page through its named widgets as a user would, by typing, clicking,
 * choosing from lists and turning tabs, and then checks what the widgets show. Apart from the
 * first test, which comes in through the main window, each test builds its own fixture, so no
 * class or student carries over from one to the next. Classes go to the fixture's constructor when
 * the page must find them on opening, and students are stored afterwards. A student is opened by
 * putting the serial into Text1 and pressing Return, and only then is a tab of SSTab2 chosen.
 */
#include "core/session.h"
#include "core/database.h"
#include "core/yeardatabase.h"
#include "shell/widgets/mainwindow.h"
#include "students/studentstexts.h"
#include "studentsfixture.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <algorithm>
#include <cstdlib>
#include <tuple>

using namespace qalvor;
using qalvor::test::StudentsPageFixture;
namespace texts = qalvor::students::texts;

// Qt Test runs each private slot as a test, and a slot whose name ends in _data fills the table of
// rows for its namesake. The namesake then runs once per row and reads the columns with QFETCH, so
// column names and types must agree in both.
class StudentsPageTest : public QObject {
    Q_OBJECT
private slots:
    // Builds the whole main window rather than the page alone, so that the toolbar action, the
    // user's rights and the sliding of pages are covered too.
    void opensFromToolbar()
    {
        test::TestFolder folder;
        auto context = folder.context();
        context->setTimeScale(0);
        context->year().cont1().run(QStringLiteral("UPDATE Tseries SET dat = '2012-09-15'"));
        shell::MainWindow window(*context);
        Session &session = context->session();
        session.setPanel(Session::Year, folder.year());
        // Of the panels 1 to 8 only the one numbered RightStudents gets "1", so the page has to
        // open on that right alone.
        for (int n = 1; n <= 8; ++n)
            session.setPanel(n, n == Session::RightStudents ? QStringLiteral("1") : QStringLiteral("0"));
        session.setPanel(Session::User, QStringLiteral("someone"));
        session.setLoggedIn(true);
        window.resize(1366, 700);
        window.show();
        window.findChild<QAction *>(QStringLiteral("etud"))->trigger();
        // The test drives the slide itself, with eight steps at most, so a slide that never ends
        // makes a check fail instead of hanging the run.
        for (int i = 0; i < 8 && window.isSliding(); ++i)
            window.slideStep();
        QVERIFY(window.currentPage());
        QCOMPARE(window.currentPage()->objectName(), QStringLiteral("etudiants"));
        QVERIFY(qobject_cast<StudentsPage *>(window.currentPage()));
        QVERIFY(test::prompterOf(*context).shown.isEmpty());
    }

    void opensOnOneStudentTabWithPanelsHidden()
    {
        StudentsPageFixture f;
        auto *pageTabs = f.child<QTabWidget>("SSTab1");
        // Tab indexes count from 0, so 2 is the third tab, the one for a single student.
        QCOMPARE(pageTabs->currentIndex(), 2);
        QCOMPARE(QStringList({pageTabs->tabText(0), pageTabs->tabText(1), pageTabs->tabText(2)}),
                 QStringList({texts::kSearchTab, texts::kClassTab, texts::kOneStudentTab}));
        QCOMPARE(f.child<QTabWidget>("SSTab2")->currentIndex(), 2);
        QCOMPARE(f.child<QTabWidget>("SSTab3")->currentIndex(), 1);
        QVERIFY(!f.child<QWidget>("Picture6")->isVisible());
        QVERIFY(!f.child<QWidget>("Picture4")->isVisible());
        for (const char *button : {"Command10", "Command43", "Command44"})
            QVERIFY2(!f.child<QWidget>(button)->isVisible(), button);
        // isVisible is also false for a child of a hidden parent. This button being visible shows
        // that the page itself is on screen, so the checks above mean something.
        QVERIFY(f.child<QWidget>("Command1")->isVisible());
        QVERIFY(f.prompter().shown.isEmpty());
    }

    void classBoxesListActiveClassesWithNoneChosen()
    {
        StudentsPageFixture f({{"B", "1"}, {"A", "0"}, {"C", "1"}});
        for (const char *box : {"Combo1", "Combo5", "Combo11"}) {
            // Class A is stored with act "0" and must be left out, while B and C, stored with "1",
            // are listed.
            QCOMPARE(f.items(box), QStringList({"B", "C"}));
            // An index of -1 is a combo box with no item chosen, so the user has to pick a class.
            QCOMPARE(f.child<QComboBox>(box)->currentIndex(), -1);
        }
        QCOMPARE(f.items("Combo4"), QStringList({texts::kBoy, texts::kGirl}));
        QCOMPARE(f.child<QComboBox>("Combo4")->currentText(), texts::kBoy);
    }

    void digitsOnlyBoxes_data()
    {
        QTest::addColumn<QString>("box");
        // Each row is tagged with its box's name, so a failure tells which box let a wrong key
        // through.
        for (const char *box : {"Text3", "Text4", "Text5"})
            QTest::newRow(box) << QString::fromLatin1(box);
    }
    void digitsOnlyBoxes()
    {
        QFETCH(QString, box);
        StudentsPageFixture f;
        auto *edit = f.page->findChild<QLineEdit *>(box);
        QVERIFY(edit);
        edit->show();
        // The letter, the blank, the minus and the dot are dropped one by one as they are typed,
        // and the digits around them stay, which leaves "12".
        QTest::keyClicks(edit, QStringLiteral("1a -.2"));
        QCOMPARE(edit->text(), QStringLiteral("12"));
        // Backspace is no digit either but must still work, so a filter on the keys has to let
        // editing keys through.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QStringLiteral("1"));
    }

    void classTabReadsItsClassesAgain()
    {
        StudentsPageFixture f({{"B", "1"}});
        // D is stored after the page has opened, so the box can list it only if turning to the
        // class tab reads the table again.
        test::addClass(f.db(), QStringLiteral("D"));
        f.child<QTabWidget>("SSTab1")->setCurrentIndex(1);
        QCOMPARE(f.items("Combo11"), QStringList({"B", "D"}));
        // The inner tabs stay hidden until a class is chosen, even though the list has just been
        // filled.
        QVERIFY(!f.child<QWidget>("SSTab3")->isVisible());
        f.choose("Combo11", QStringLiteral("D"));
        QVERIFY(f.child<QWidget>("SSTab3")->isVisible());
    }

    // On the absences and the marks headers each figure of the opened student stands just beside its own
    // caption, its left: a number or a Latin class name never drifts over to the next caption.
    void headerValueBesideItsCaption_data()
    {
        QTest::addColumn<int>("studentTab");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("value");
        // Each entry holds the row's tag, the index in SSTab2 (0 for absences, 1 for marks), the
        // caption's label and the value's label.
        const QList<std::tuple<const char *, int, const char *, const char *>> pairs = {
            {"absences class", 0, "Label79", "Label81"}, {"absences number", 0, "Label78", "Label80"},
            {"absences name", 0, "Label77", "Label76"},  {"absences total", 0, "Label75", "Label74"},
            {"marks class", 1, "Label35", "Label36"},    {"marks number", 1, "Label34", "Label37"},
            {"marks name", 1, "Label31", "Label38"},     {"marks absences", 1, "Label72", "Label73"}};
        for (const auto &[tag, tab, caption, value] : pairs)
            QTest::newRow(tag) << tab << QString::fromLatin1(caption) << QString::fromLatin1(value);
    }
    void headerValueBesideItsCaption()
    {
        QFETCH(int, studentTab);
        QFETCH(QString, caption);
        QFETCH(QString, value);
        StudentsPageFixture f({{"1A", "1"}});
        // The empty braces leave the sex unset. The class has a Latin name and the student an
        // Arabic one, so the header mixes both directions.
        test::addStudent(f.db(), "1A", "3", {}, QStringLiteral("أمين"), QStringLiteral("0000001"));
        auto *serial = f.child<QLineEdit>("Text1");
        serial->setText(QStringLiteral("0000001"));
        QTest::keyClick(serial, Qt::Key_Return);
        f.child<QTabWidget>("SSTab2")->setCurrentIndex(studentTab);
        // The tab just chosen has to handle its pending events before its labels are measured.
        QCoreApplication::processEvents();
        // Both rectangles are taken relative to the page, so their edges can be compared although
        // they belong to different labels.
        const QRect captionInk = test::inkOf(f.page->findChild<QLabel *>(caption), f.page.get());
        const QRect valueInk = test::inkOf(f.page->findChild<QLabel *>(value), f.page.get());
        QVERIFY(!captionInk.isEmpty() && !valueInk.isEmpty());
        // The layout runs from right to left, so the value ends where the caption begins. A
        // caption starting at 300 and a value ending at 290 give 10, which passes; a value on the
        // caption's right gives a negative gap.
        const int gap = captionInk.left() - valueInk.right();
        QVERIFY2(gap > 0 && gap < 20, qPrintable(QStringLiteral("%1 pixels between the caption and its value").arg(gap)));
        // The centres may differ by less than the caption's height, which keeps the value on the
        // caption's line while allowing for glyphs of different heights.
        QVERIFY(std::abs(captionInk.center().y() - valueInk.center().y()) < captionInk.height());
    }

    // On the absences and the marks headers a class or a name holding a number of several parts reads
    // as it is written: "1-3", never "3-1", beside the letters.
    void headerNamesKeepTheirNumbers_data()
    {
        QTest::addColumn<int>("studentTab");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("seen");
        QTest::newRow("absences class") << 0 << "Label81" << "2-1";
        QTest::newRow("absences name") << 0 << "Label76" << "1-3";
        QTest::newRow("marks class") << 1 << "Label36" << "2-1";
        QTest::newRow("marks name") << 1 << "Label38" << "1-3";
    }
    void headerNamesKeepTheirNumbers()
    {
        QFETCH(int, studentTab);
        QFETCH(QString, label);
        QFETCH(QString, seen);
        StudentsPageFixture f({{"قسم 2-1", "1"}});
        test::addStudent(f.db(), "قسم 2-1", "3", {}, QStringLiteral("تلميذ 1-3"), QStringLiteral("0000001"));
        auto *serial = f.child<QLineEdit>("Text1");
        serial->setText(QStringLiteral("0000001"));
        QTest::keyClick(serial, Qt::Key_Return);
        f.child<QTabWidget>("SSTab2")->setCurrentIndex(studentTab);
        QCoreApplication::processEvents();
        // A label may wrap, so its lines are joined with a line break and a match cannot straddle
        // two of them.
        const QString shown = test::linesSeen(f.page->findChild<QLabel *>(label)).join(u'\n');
        // For "2-1" the turned text is "1-2". The label must show the first and nowhere the
        // second.
        QString turned = seen;
        std::reverse(turned.begin(), turned.end());
        QVERIFY2(shown.contains(seen) && !shown.contains(turned), qPrintable(shown));
    }

    // Tab runs through the class and serial boxes, the list or the open student's fields, then the
    // new-student button and the student's tab bar.
    void tabOrder_data()
    {
        QTest::addColumn<int>("studentTab");
        QTest::addColumn<QStringList>("order");
        const QString bar = QStringLiteral("SSTab1.bar");
        const QString studentBar = QStringLiteral("SSTab2.bar");
        // A studentTab of -1 opens no student, so the class list stays in view and SSTab2's bar is
        // not among the stops.
        QTest::newRow("class list") << -1 << QStringList{bar, "Combo5", "Text1", "grd25", "Command10", "Command43", "Command44", "Command1"};
        QTest::newRow("record") << 2 << QStringList{bar, "Combo5", "Text1", "Text9", "Text13", "Text16", "Combo2", "Text6", "Text7", "Combo3",
                                                    "Text8", "DT2", "Command9", "Command26", "Command15", "Command11", "Command12", "Command1",
                                                    studentBar};
        QTest::newRow("absences") << 0 << QStringList{bar, "Combo5", "Text1", "Command24", "Command1", studentBar};
        QTest::newRow("marks") << 1 << QStringList{bar, "Combo5", "Text1", "Command21", "Command16", "Command42", "Text17", "grd1", "Command13",
                                                   "Command17", "Check2", "Check3", "Check4", "Check5", "Command35", "Command37", "QScrollArea",
                                                   "Command1", studentBar};
    }
    void tabOrder()
    {
        QFETCH(int, studentTab);
        QFETCH(QStringList, order);
        StudentsPageFixture f({{"B", "1"}});
        test::addStudent(f.db(), "B", "1", {}, QStringLiteral("x"), QStringLiteral("0000001"));
        // The class is chosen in every row, and a serial is typed only where a student is to be
        // opened.
        f.choose("Combo5", QStringLiteral("B"));
        if (studentTab >= 0) {
            auto *serial = f.child<QLineEdit>("Text1");
            serial->setText(QStringLiteral("0000001"));
            QTest::keyClick(serial, Qt::Key_Return);
            f.child<QTabWidget>("SSTab2")->setCurrentIndex(studentTab);
        }
        QCoreApplication::processEvents();
        // The whole round is compared, so an extra, missing or swapped stop fails. A new control
        // that takes the focus has to be added to each row where it shows.
        QCOMPARE(test::tabRound(f.page.get()), order);
    }

    // The serial is put in while another tab is in front, so the box can be empty at the end only
    // because coming back cleared it.
    void oneStudentTabEmptiesSerialBox()
    {
        StudentsPageFixture f({{"B", "1"}});
        auto *tabs = f.child<QTabWidget>("SSTab1");
        tabs->setCurrentIndex(0);
        f.child<QLineEdit>("Text1")->setText(QStringLiteral("0000001"));
        tabs->setCurrentIndex(2);
        QCOMPARE(f.child<QLineEdit>("Text1")->text(), QString());
        // No class was chosen, yet coming back shows the list and this button, which is hidden
        // when the page first opens.
        QVERIFY(f.child<QWidget>("Command10")->isVisible());
        QVERIFY(f.child<QWidget>("grd25")->isVisible());
    }
};

// The moc file is included below because a class with Q_OBJECT is declared in this source file and
// not in a header.
QALVOR_TEST(StudentsPageTest)
#include "studentspage_test.moc"
