/*
 * Drives the teachers page through its own widgets, found by object name, and checks the lesson
 * registers: listing, entering, editing, deleting, period views and printing. Each test builds a
 * Page, loads the same four lines with fill, opens a teacher by serial and acts by clicks, keys
 * and choices. The outcome is read in three places: the grid rows, the messages gathered by the
 * prompter, and the lines stored in the year. A print needs a period view first, and its reports
 * are caught by CapturedReports, which therefore has to exist before the print button is clicked.
 */
#include "core/database.h"
#include "core/prompter.h"
#include "core/yeardatabase.h"
#include "pagefixture.h"
#include "support/reportcapture.h"
#include "support/testregistry.h"
#include "teachers/teachertexts.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

using namespace qalvor;
using namespace qalvor::teachers;
using qalvor::test::teachers::Page;

namespace {

const QString kT1 = QStringLiteral("0000001");
const QString kT2 = QStringLiteral("0000002");
// The values are positions in the SSTab3 strip and are passed to it as indexes, so they must
// follow the order of its tabs.
enum Tab { PercentageTab = 0, MonthlyTab = 1, HourlyTab = 2 };

// Two teachers; the first has two hourly lines and a monthly line met last in month order.
void fill(const Page &t)
{
    t.year.teacher(kT1, QStringLiteral("أحمد"));
    t.year.teacher(kT2, QStringLiteral("زينب"));
    t.year.line(kT1, "h", QDate(2013, 1, 7), "A", "150", "2", "08", "10");
    t.year.line(kT1, "h", QDate(2013, 1, 8), "B", "200", "3", "10", "13", "", "10", "5");
    t.year.line(kT1, "m", QDate(2012, 10, 3), "A", "3000", "1", "", "", QStringLiteral("اكتوبر"));
    // This line belongs to the other teacher; its rate of 999 would stand out if it reached the
    // first teacher's rows.
    t.year.line(kT2, "h", QDate(2013, 1, 7), "A", "999", "1", "08", "09");
}

} // namespace

// Each slot starts from a new Page and the four lines of fill. The line counts checked below (5
// after a save, 3 after a deletion) depend on that start.
class RegisterTabTest : public QObject {
    Q_OBJECT
private slots:
    // The show button lists the teacher's lines newest first and opens the tab of the last line met.
    void showingTheRegisters()
    {
        const Page t;
        fill(t);
        t.openSerial(QStringLiteral("1"));
        t.child<QTabWidget>("SSTab2")->setCurrentIndex(0);
        t.click("Command13");
        QVERIFY(t.shown("SSTab3"));
        // October is month 10 and January month 1, so the monthly line is met after the hourly
        // ones although its date is earlier.
        QCOMPARE(t.child<QTabWidget>("SSTab3")->currentIndex(), int(MonthlyTab));
        // The eighth text is hours times rate, 3 × 200 = 600; the 10 and 5 that follow it are not
        // added in.
        QCOMPARE(t.rows("grd1"), (QStringList{"08/01/2013|B|10|13|3|200|600|10|5", "07/01/2013|A|08|10|2|150|300|0|0"}));
        QCOMPARE(t.rows("grd2"), QStringList{"03/10/2012|A|اكتوبر|3000|0|0"});
        QVERIFY(t.rows("grd3").isEmpty());
        // Both hourly lines fall in month 1, and the box takes the rate of the later one, 200
        // rather than 150.
        QCOMPARE(t.child<QLineEdit>("Text10")->text(), QStringLiteral("200"));
        QCOMPARE(t.child<QLineEdit>("Text15")->text(), QStringLiteral("3000"));
        QCOMPARE(t.child<QComboBox>("Combo9")->count(), 3);
        QCOMPARE(t.child<QComboBox>("Combo7")->count(), 17);
        // The full listing cannot be printed: these buttons wait for a period view on their own
        // tab.
        for (const char *print : {"Command12", "Command17", "Command24"})
            QVERIFY2(!t.child<QPushButton>(print)->isEnabled(), print);
    }

    // A line is entered with the keyboard, its class and hours chosen from the lists.
    void aLessonIsSavedAndListed()
    {
        const Page t;
        fill(t);
        t.showRegisters(QStringLiteral("1"), HourlyTab);
        t.child<QDateEdit>("DT3")->setDate(QDate(2013, 3, 1));
        t.choose("Combo7", QStringLiteral("22"));
        // The lesson runs past midnight. From 22 to 00 must count as 2 hours, not as a negative
        // span, and the saved row shows 2 × 150.5 = 301.
        t.choose("Combo8", QStringLiteral("00"));
        t.choose("Combo9", QStringLiteral("C"));
        // Choosing the class moves the focus on to the rate box, where Return saves the line, so
        // the entry can be finished without the mouse.
        QVERIFY(t.child<QLineEdit>("Text10")->hasFocus());
        t.setText("Text10", QStringLiteral("150.5"));
        QTest::keyClick(t.child<QLineEdit>("Text10"), Qt::Key_Return);
        QCOMPARE(t.prompter().texts(), QStringList{texts::kDone});
        // 1 March is later than the January lines, so the new line is listed first.
        QCOMPARE(t.rows("grd1").first(), QStringLiteral("01/03/2013|C|22|00|2|150.5|301|0|0"));
        // The boxes keep what was saved: a second save is a clash.
        QTest::keyClick(t.child<QLineEdit>("Text10"), Qt::Key_Return);
        QCOMPARE(t.prompter().last().text, texts::kTeacherHourTaken);
        // Four lines from fill plus the one saved; the refused second save added nothing.
        QCOMPARE(t.year.lines().size(), 5);
    }

    // The bonus box holds only spaces, which count as empty. One message is given, the focus goes
    // to that box and the spaces are cleared from it.
    void aRefusalPutsTheFocusOnItsBox()
    {
        const Page t;
        fill(t);
        t.showRegisters(QStringLiteral("1"), PercentageTab);
        t.choose("Combo4", QStringLiteral("يناير"));
        t.choose("Combo2", QStringLiteral("A"));
        t.setText("Text17", QStringLiteral("  "));
        t.setText("Text16", QStringLiteral("4"));
        t.click("Command21");
        QCOMPARE(t.prompter().texts(), QStringList{texts::kEnterBonus});
        QVERIFY(t.child<QLineEdit>("Text17")->hasFocus());
        QVERIFY(t.child<QLineEdit>("Text17")->text().isEmpty());
    }

    // Edit mode loads a clicked line; on a rate cell it offers the apply-to-all box, whose save gives
    // the new rate to every hourly line of the teacher with that rate.
    void editingAndApplyingToAll()
    {
        const Page t;
        fill(t);
        // A second line at the rate of 150, to be changed together with the one of 7 January,
        // while the line at 200 must keep its rate. As the newest line it takes row 0.
        t.year.line(kT1, "h", QDate(2013, 1, 9), "C", "150", "1", "14", "15");
        t.showRegisters(QStringLiteral("1"), HourlyTab);
        // Column 6 is the rate. The line's key is column 0 and is left out of the row texts, so
        // grid columns are one higher than positions in those texts.
        t.clickCell("grd1", 0, 6);
        QCOMPARE(t.child<QComboBox>("Combo7")->currentIndex(), -1); // nothing loaded: edit mode off
        t.child<QCheckBox>("Check4")->setChecked(true);
        // Column 3 is the starting hour: the click loads the line but must not offer the
        // apply-to-all box.
        t.clickCell("grd1", 0, 3);
        QCOMPARE(t.child<QComboBox>("Combo7")->currentText(), QStringLiteral("14"));
        QCOMPARE(t.child<QLabel>("Label68")->text(), QString());
        QVERIFY(!t.shown("Check2"));
        t.clickCell("grd1", 0, 6);
        QVERIFY(t.shown("Check2"));
        QCOMPARE(t.child<QLabel>("Label68")->text(), texts::kSameAmounts + leftToRight(QStringLiteral("150")));
        t.child<QCheckBox>("Check2")->setChecked(true);
        t.setText("Text10", QStringLiteral("175"));
        t.click("Command8");
        QCOMPARE(t.prompter().texts(), QStringList{texts::kDone});
        // Both lines at 150 now have 175 and their totals follow: 1 × 175 = 175 and 2 × 175 = 350.
        // The line at 200 still shows 600.
        QCOMPARE(t.rows("grd1"), (QStringList{"09/01/2013|C|14|15|1|175|175|0|0", "08/01/2013|B|10|13|3|200|600|10|5",
                                              "07/01/2013|A|08|10|2|175|350|0|0"}));
        // Back to new-line entry: both boxes unticked, the apply-to-all box covered.
        QVERIFY(!t.child<QCheckBox>("Check4")->isChecked() && !t.child<QCheckBox>("Check2")->isChecked());
        QVERIFY(!t.shown("Check2"));
        // The delete button asks for a row to be clicked, which shows that the save also let go of
        // the line it had loaded.
        t.click("Command10");
        QCOMPARE(t.prompter().last().text, texts::kClickRowToDelete);
    }

    // A line chosen on one tab is forgotten when the tab or the teacher changes: nothing of it is
    // rewritten or deleted from elsewhere.
    void aChosenLineIsForgottenOnAnotherTabOrTeacher()
    {
        const Page t;
        fill(t);
        // Taken before the first click, so that the comparison at the end covers both the tab
        // change and the teacher change.
        const QStringList before = t.year.lines();
        t.showRegisters(QStringLiteral("1"), HourlyTab);
        t.child<QCheckBox>("Check4")->setChecked(true);
        t.clickCell("grd1", 0, 1);
        auto *strip = t.child<QTabWidget>("SSTab3");
        // Leaving the tab and coming straight back is enough to drop the choice.
        strip->setCurrentIndex(MonthlyTab);
        strip->setCurrentIndex(HourlyTab);
        t.click("Command10");
        QCOMPARE(t.prompter().texts(), QStringList{texts::kClickRowToDelete});

        t.clickCell("grd1", 0, 1);
        t.openSerial(QStringLiteral("2"));
        t.child<QTabWidget>("SSTab2")->setCurrentIndex(0);
        t.click("Command13");
        strip->setCurrentIndex(HourlyTab);
        // Messages from the earlier steps are dropped, so the next comparison sees only the answer
        // to this delete.
        t.prompter().clear();
        t.click("Command10");
        QCOMPARE(t.prompter().texts(), QStringList{texts::kClickRowToDelete});
        QCOMPARE(t.year.lines(), before);
    }

    void deletingAChosenLine()
    {
        const Page t;
        fill(t);
        t.showRegisters(QStringLiteral("1"), MonthlyTab);
        t.child<QCheckBox>("Check5")->setChecked(true);
        t.clickCell("grd2", 0, 3);
        // Answers are used in order: the first confirmation is declined and leaves all 4 lines,
        // the second is accepted and leaves 3.
        t.prompter().yesNoAnswers = {false, true};
        t.click("Command19");
        QCOMPARE(t.year.lines().size(), 4);
        t.click("Command19");
        QCOMPARE(t.prompter().texts(), (QStringList{texts::kConfirmDelete, texts::kConfirmDelete, texts::kDone}));
        QCOMPARE(t.prompter().shown.at(0).icon, Prompter::Icon::Information);
        QVERIFY(t.rows("grd2").isEmpty());
        QCOMPARE(t.year.lines().size(), 3);
    }

    // The cancel leaves edit mode and lists the lines again; the boxes keep their texts.
    void cancellingReturnsToNewLineEntry()
    {
        const Page t;
        fill(t);
        t.showRegisters(QStringLiteral("1"), HourlyTab);
        t.child<QCheckBox>("Check4")->setChecked(true);
        // Row 1 is the line of 7 January, class A; the newer class B line is row 0.
        t.clickCell("grd1", 1, 2);
        t.click("Command11");
        QVERIFY(!t.child<QCheckBox>("Check4")->isChecked());
        QCOMPARE(t.child<QComboBox>("Combo9")->currentText(), QStringLiteral("A"));
        // With no line chosen after the cancel, the delete button only asks for a click and never
        // reaches the confirmation.
        t.click("Command10");
        QCOMPARE(t.prompter().texts(), QStringList{texts::kClickRowToDelete});
    }

    void aPeriodViewThenItsPrint()
    {
        const Page t;
        fill(t);
        test::CapturedReports reports(*t.year.context);
        t.showRegisters(QStringLiteral("1"), HourlyTab);
        // The period starts on the 8th and ends on the 7th, so the view is refused and the print
        // stays disabled.
        t.child<QDateEdit>("DT4")->setDate(QDate(2013, 1, 8));
        t.child<QDateEdit>("DT5")->setDate(QDate(2013, 1, 7));
        t.click("Command14");
        QCOMPARE(t.prompter().texts(), QStringList{texts::kPeriodReversed});
        QVERIFY(!t.child<QPushButton>("Command12")->isEnabled());
        // Start and end are now the same day; both ends count, so the line of the 7th is listed.
        t.child<QDateEdit>("DT4")->setDate(QDate(2013, 1, 7));
        t.click("Command14");
        QCOMPARE(t.rows("grd1"), QStringList{"07/01/2013|A|08|10|2|150|300|0|0"});
        // The rate box follows the view: 150 from the one line in the period, where the full
        // listing had left 200.
        QCOMPARE(t.child<QLineEdit>("Text10")->text(), QStringLiteral("150"));
        QVERIFY(t.child<QPushButton>("Command12")->isEnabled());
        t.click("Command12");
        QCOMPARE(int(reports.documents.size()), 1);
        QCOMPARE(reports.documents.front().name, QStringLiteral("Tpresencesh"));
        // The joined text is exactly 300 (2 × 150), so the print table holds the viewed line and
        // not the 600 of the other one.
        QCOMPARE(t.year.context->year().withCards().value("SELECT group_concat(tos) FROM cards.Tpresencesh").toString(),
                 QStringLiteral("300"));
        // A save lists every line again and the print waits for a new view.
        t.click("Command11");
        QVERIFY(!t.child<QPushButton>("Command12")->isEnabled());
    }

    // While a print waits every print button of the page is disabled; the report opens at the end.
    void onePrintAtATime()
    {
        const Page t;
        fill(t);
        test::CapturedReports reports(*t.year.context);
        t.showRegisters(QStringLiteral("1"), MonthlyTab);
        // Period views are run on the monthly and the hourly tab but not on the percentage tab,
        // which decides the buttons enabled again at the end.
        t.click("Command16");
        t.child<QTabWidget>("SSTab3")->setCurrentIndex(HourlyTab);
        t.click("Command14");
        // In the period test above the report is there as soon as the click returns. The scale set
        // here leaves a wait during which the disabled buttons can be checked.
        t.year.context->setTimeScale(1);
        t.click("Command17");
        for (const char *print : {"Command12", "Command17", "Command24", "Command27"})
            QVERIFY2(!t.child<QPushButton>(print)->isEnabled(), print);
        QVERIFY(reports.documents.empty());
        QTRY_COMPARE_WITH_TIMEOUT(int(reports.documents.size()), 1, 5000);
        QCOMPARE(reports.documents.front().name, QStringLiteral("Tpresencesm"));
        QVERIFY(t.child<QPushButton>("Command12")->isEnabled() && t.child<QPushButton>("Command17")->isEnabled());
        // Ending the wait restores each button to what its own tab allows: no percentage view was
        // run, so this one stays disabled.
        QVERIFY(!t.child<QPushButton>("Command24")->isEnabled());
    }

    void aPrintTableThatCannotBeWrittenOpensNoReport()
    {
        const Page t;
        fill(t);
        test::CapturedReports reports(*t.year.context);
        t.showRegisters(QStringLiteral("1"), HourlyTab);
        t.child<QDateEdit>("DT4")->setDate(QDate(2013, 1, 1));
        t.click("Command14");
        // The trigger aborts each insert into the print table, so the print fails while writing
        // its rows. Being temporary, it exists only on this connection and has to be created on
        // the one the print uses.
        t.year.context->year().withCards().run("CREATE TEMP TRIGGER refuse BEFORE INSERT ON cards.Tpresencesh "
                                               "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        t.click("Command12");
        QVERIFY(reports.documents.empty());
        QCOMPARE(t.prompter().last().icon, Prompter::Icon::Error);
        // The view still stands after the failure, so the print can be tried again.
        QVERIFY(t.child<QPushButton>("Command12")->isEnabled());
    }
};

// The class with Q_OBJECT is defined in a source file, so the moc output has to be included after
// it.
QALVOR_TEST(RegisterTabTest)
#include "registertab_test.moc"
