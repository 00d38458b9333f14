/*
 * Drives the marks tab as a user would, with mouse clicks, typed text and scripted answers to its
 * prompts, then checks both what the tab shows and what the database holds. A local fixture builds
 * a school year with a few stored marks, puts the tab over it and supplies the serial through
 * hooks; one test goes through the whole students page instead. The tests open a student before
 * they act, because the grid, the averages and the buttons work on the opened student. Expected
 * figures follow from the marks the fixture stores, so changing those marks changes the numbers in
 * several tests.
 */
#include "classes/subjectstorage.h"
#include "core/appcontext.h"
#include "core/database.h"
#include "students/studentstexts.h"
#include "studentsfixture.h"
#include "marksfixture.h"
#include "students/markstexts.h"
#include "students/marksview.h"
#include "students/annualcards.h"
#include "students/annualcardtexts.h"
#include "students/recomputation.h"
#include "students/resultssheet.h"
#include "platform/xlsxreader.h"
#include "students/studentspagestate.h"
#include "students/widgets/coefficientpanel.h"
#include "students/widgets/markspanel.h"
#include "support/reportcapture.h"
#include "support/scriptedprompter.h"
#include "support/testfolder.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace qalvor;
using students::markstexts::kMarkAbove20;
using students::markstexts::kMarkBelowZero;
using students::markstexts::kNoSerial;
using test::examColumn;
using test::testColumn;

namespace {

// The marks tab over the marks year, student 1 of class A holding marks in two of its three subjects
// (the stored fields left out are Null), with the serial typed in the page's serial box.
struct MarksTabFixture {
    // Members are destroyed in reverse order, so the tab, declared last, goes first, while the
    // year whose context it was given and the serial box its hooks read still exist.
    test::MarksYear year;
    students::StudentsPageState state;
    QString serialBox = QStringLiteral("1000001");
    int serialFocused = 0;
    std::unique_ptr<MarksPanel> tab;

    // The marks rows are stored before the tab is built. The third subject gets no row at all, so
    // the tests also cover a subject known only from the class. The hooks capture this, so the
    // fixture must stay where it was built.
    MarksTabFixture()
    {
        year.storeMarks("A", "1", "رياضيات", {"12", "14"}, {"10"}, "3");
        year.storeMarks("A", "1", "فيزياء", {"16"}, {}, "2");
        state.openedSerial = serialBox;
        tab = std::make_unique<MarksPanel>(
            year.context(), state,
            MarksPanel::PageHooks{[this] { return serialBox; }, [] { return QStringLiteral("NNI1"); },
                                  [this] { ++serialFocused; }},
            nullptr);
        // The tab is really shown because isVisible() is true only when every ancestor is visible
        // too; the tests that check labels and panels with it would fail on a hidden tab.
        tab->resize(1300, 700);
        tab->show();
    }
    ScriptedPrompter &prompter() { return test::prompterOf(year.context()); }
    template <class T>
    T *child(const char *name)
    {
        return test::control<T>(tab.get(), name);
    }
    QString label(const char *name) { return child<QLabel>(name)->text(); }
    QTableWidget *grid() { return child<QTableWidget>("grd1"); }
    // The name is made from the number, so student 1 is "تلميذ 1"; the card and workbook tests
    // compare with that exact text.
    void open(const QString &num) { tab->showStudent("A", num, "تلميذ " + num); }
    // Sends a real mouse click, so a disabled button does not react, unlike a direct call of its
    // slot.
    void click(const char *button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }
};

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows of its
// namesake. Every fixture is local to its slot, so the tests need no order among themselves.
class MarksPanelTest : public QObject {
    Q_OBJECT
private slots:
    void openingAStudentShowsHisMarksAndResults()
    {
        MarksTabFixture f;
        f.open("1");
        QCOMPARE(f.label("Label36"), QStringLiteral("A"));
        QCOMPARE(f.label("Label37"), QStringLiteral("1"));
        QCOMPARE(f.label("Label38"), QStringLiteral("تلميذ 1"));
        // Null fields read as empty cells and the rows after them are still filled.
        QCOMPARE(test::gridRows(f.grid(), 1),
                 QStringList({"رياضيات|3|12|14|||||||||13|10|||11.5|34.5",
                              "فيزياء|2|16||||||||||16||||16|32",
                              "عربية|1||||||||||||||||"}));
        // The general average weighs each subject by its coefficient: (34.5 + 32) / (3 + 2) =
        // 13.3. The 34.5 is 11.5 times 3, where 11.5 is the mean of the tests average 13 and the
        // exam 10. The third subject has no marks, so its coefficient 1 stays out of the divisor.
        QCOMPARE(f.label("Label33"), QStringLiteral("13.3"));
        QVERIFY(!f.label("Label40").isEmpty());
        // Opening a student does not rank him; the place stays empty until a button works it out.
        QCOMPARE(f.label("Label42"), QString());
    }

    // In the room the students page leaves the tab on a 1366x768 and a 1024x680 screen, the grid shows
    // five subjects at least and every button shows whole.
    void theGridKeepsItsRowsOnSmallScreens_data()
    {
        QTest::addColumn<QSize>("room");
        QTest::newRow("1366x768") << QSize(1245, 540);
        QTest::newRow("1024x680") << QSize(905, 455);
    }
    void theGridKeepsItsRowsOnSmallScreens()
    {
        QFETCH(QSize, room);
        MarksTabFixture f;
        f.tab->resize(room);
        f.open("1");
        // Lets the pending layout and resize events run, so the sizes measured below are the final
        // ones.
        QCoreApplication::processEvents();
        QTableWidget *grid = f.grid();
        // Measures the room for rows rather than the rows themselves, because the fixture's class
        // has only three subjects.
        QVERIFY2(grid->viewport()->height() >= 5 * grid->verticalHeader()->defaultSectionSize(),
                 qPrintable(QString::number(grid->viewport()->height())));
        for (QPushButton *button : f.tab->findChildren<QPushButton *>()) {
            // Buttons hidden within the tab, such as those of the closed coefficient panel, have
            // no place to check. isVisibleTo asks about the tab only, not about the windows above
            // it.
            if (!button->isVisibleTo(f.tab.get()))
                continue;
            // Buttons may sit in nested widgets, so their corner is mapped to the tab's own
            // coordinates before it is compared with the tab's rectangle.
            const QRect shown(button->mapTo(f.tab.get(), QPoint(0, 0)), button->size());
            QVERIFY2(f.tab->rect().contains(shown), qPrintable(button->objectName()));
        }
    }

    void theStudentsPageFillsTheTabOnOpeningAndEmptiesItOnClosing()
    {
        // Uses the whole page instead of the local fixture, because what is tested is the link
        // between the page's serial box and the tab.
        test::StudentsPageFixture f({{"B", "1"}});
        test::addStudent(f.db(), "B", "4", students::texts::kBoy, "Ali", "0000123");
        classes::insertSubject(f.db(), "B", "رياضيات", "2", 1, 1);
        auto *serial = f.child<QLineEdit>("Text1");
        // The stored serial is 0000123; typing it without the leading zeros must still find the
        // student.
        serial->setText("123");
        QTest::keyClick(serial, Qt::Key_Return);
        QCOMPARE(f.child<QLabel>("Label36")->text(), QStringLiteral("B"));
        QCOMPARE(f.child<QLabel>("Label38")->text(), QStringLiteral("Ali"));
        QCOMPARE(f.child<QLabel>("Label73")->text(), QStringLiteral("0"));
        QCOMPARE(test::gridRows(f.child<QTableWidget>("grd1"), 1).size(), 1);
        // One more digit changes the serial after the student was opened, which must close him and
        // empty the grid, so his marks do not stay under another serial.
        QTest::keyClick(serial, Qt::Key_5);
        QCOMPARE(f.child<QTableWidget>("grd1")->rowCount(), 0);
    }

    // Two labels share the task, one for each language, and a click hides one and shows the other.
    // The test also compares the texts, since swapping two labels with the same text would prove
    // nothing.
    void aClickOnTheAppreciationSwitchesItsLanguage()
    {
        MarksTabFixture f;
        f.open("1");
        const QString arabic = f.label("Label40");
        QTest::mouseClick(f.child<QLabel>("Label40"), Qt::LeftButton);
        QVERIFY(f.child<QLabel>("Label29")->isVisible());
        QVERIFY(!f.child<QLabel>("Label40")->isVisible());
        QVERIFY(!f.label("Label29").isEmpty() && f.label("Label29") != arabic);
        QTest::mouseClick(f.child<QLabel>("Label29"), Qt::LeftButton);
        QVERIFY(f.child<QLabel>("Label40")->isVisible());
    }

    // Student 2 has no marks row, so he must show the subjects and coefficients with empty cells.
    // The results have to be emptied as well, otherwise the 13.3 of student 1 would stand under
    // his name.
    void openingAnotherStudentReplacesTheView()
    {
        MarksTabFixture f;
        f.open("1");
        f.open("2");
        QCOMPARE(f.label("Label37"), QStringLiteral("2"));
        QCOMPARE(test::gridRows(f.grid(), 1).first(), QStringLiteral("رياضيات|3||||||||||||||||"));
        QCOMPARE(f.label("Label33"), QString());
        QCOMPARE(f.label("Label40"), QString());
    }

    void clickOnAMarkCell_data()
    {
        QTest::addColumn<int>("column");
        // An answer without a value stands for a cancelled prompt, which differs from an empty
        // text typed and accepted.
        QTest::addColumn<std::optional<QString>>("answer");
        // Empty when no message is expected. A refused mark must leave both the cell and the
        // stored field empty.
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("a third test") << testColumn(3) << std::optional<QString>("15") << QString() << "15" << "15";
        QTest::newRow("a second exam") << examColumn(2) << std::optional<QString>("8") << QString() << "8" << "8";
        QTest::newRow("above 20") << testColumn(3) << std::optional<QString>("25") << kMarkAbove20 << "" << "";
        QTest::newRow("below zero") << examColumn(2) << std::optional<QString>("-1") << kMarkBelowZero << "" << "";
        QTest::newRow("cancelled") << testColumn(3) << std::optional<QString>() << QString() << "" << "";
    }
    void clickOnAMarkCell()
    {
        QFETCH(int, column);
        QFETCH(std::optional<QString>, answer);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        MarksTabFixture f;
        f.open("1");
        // The answer is queued before the click, because the prompt opens and takes it while the
        // click is being handled.
        f.prompter().inputAnswers.push_back(answer);
        test::clickGridCell(f.grid(), 0, column);
        QCOMPARE(f.prompter().shown.first().kind, ScriptedPrompter::Kind::Input);
        QCOMPARE(f.prompter().shown.first().caption,
                 students::markPromptTitle(column, QStringLiteral("رياضيات")));
        // The input prompt is always the first; a refusal adds its message as a second one.
        QCOMPARE(f.prompter().shown.size(), message.isEmpty() ? 1 : 2);
        if (!message.isEmpty())
            QCOMPARE(f.prompter().last().text, message);
        QCOMPARE(f.grid()->item(0, column)->text(), shown);
        // Turns the grid column into the name of the stored field: the third test gives de3, the
        // second exam gives ex2.
        const QString field = column < examColumn(1) ? "de" + QString::number(column - testColumn(1) + 1)
                                                      : "ex" + QString::number(column - examColumn(1) + 1);
        QCOMPARE(f.year.marksRow("A", "1", "رياضيات", {field}).value(0), stored);
        // Only agreement between screen and database is checked here. With 15 as third test the
        // tests average becomes (12 + 14 + 15) / 3 = 13.67, and the subject average has to move
        // with it.
        if (!shown.isEmpty()) // the averages follow the new mark
            QCOMPARE(f.grid()->item(0, 17)->text(), f.year.marksRow("A", "1", "رياضيات", {"mm"}).value(0));
    }

    // A student whose name holds a number of several parts: the header shows it left to right, and the
    // mark typed for him is stored with his name as it is stored, free of the marks of the screen.
    void aMarkForANameHoldingANumber()
    {
        MarksTabFixture f;
        f.tab->showStudent("A", "1", "تلميذ 1-3");
        // Checks the text as laid out on screen. After Arabic letters, bidirectional ordering can
        // show the parts of 1-3 the other way round, so comparing the label's plain text would not
        // be enough.
        QVERIFY(test::linesSeen(f.child<QLabel>("Label38")).join(u'\n').contains(QStringLiteral("1-3")));
        // The subject he has no marks in yet: the mark makes his row.
        int row = 0;
        while (row < f.grid()->rowCount() && test::gridRows(f.grid()).at(row).section(u'|', students::markscolumn::kSubject,
                                                                                         students::markscolumn::kSubject)
                                                 != QStringLiteral("عربية"))
            ++row;
        // The search stops at the row count when the subject is absent; this catches that case
        // before the click below uses the row.
        QVERIFY(row < f.grid()->rowCount());
        f.prompter().inputAnswers.push_back(QStringLiteral("15"));
        test::clickGridCell(f.grid(), row, testColumn(1));
        // The name must come back exactly as given to showStudent, without the invisible direction
        // characters the header may need.
        QCOMPARE(f.year.marksRow("A", "1", "عربية", {"de1", "nom"}), (QStringList{"15", "تلميذ 1-3"}));
    }

    void clickWithoutSerialIsRefused()
    {
        MarksTabFixture f;
        f.open("1");
        // The hook hands over the box's text at the time it is called, so emptying the box after
        // opening reaches the tab. No answer is queued, since the click must be refused before any
        // mark is asked for.
        f.serialBox.clear();
        test::clickGridCell(f.grid(), 0, testColumn(3));
        QCOMPARE(f.prompter().texts(), QStringList{kNoSerial});
        QCOMPARE(f.serialFocused, 1);
        QCOMPARE(f.year.marksRow("A", "1", "رياضيات", {"de3"}).value(0), QString());
    }

    void rankButtonRanksTheClassAndShowsThePlace()
    {
        MarksTabFixture f;
        // The averages go straight into the report cards, which the ranking reads. Student 2 with
        // 15 comes first, student 1 with 13.3 second, and student 3, who has no average, still
        // gets the last place.
        for (const auto &[number, average] : {std::pair{"1", "13.3"}, {"2", "15"}, {"3", ""}})
            f.year.db().run("INSERT INTO cards.Tbulletin (cla, mtr, moy) VALUES ('A', ?, ?)", {number, average});
        f.open("1");
        f.click("Command21");
        QCOMPARE(f.prompter().texts(), QStringList());
        QCOMPARE(f.label("Label42"), QStringLiteral("2"));
        QVERIFY(f.child<QLabel>("Label42")->isVisible());
        QVERIFY(f.child<QPushButton>("Command21")->isEnabled());
        // The inner query sorts by student number, so the joined text comes out in a fixed order.
        QCOMPARE(f.year.db().value("SELECT group_concat(mtr || ':' || ran, ' ') FROM (SELECT mtr, ran FROM cards.Tbulletin"
                                   " ORDER BY mtr)").toString(),
                 QStringLiteral("1:2 2:1 3:3"));
    }

    void rankButtonWithoutAnAverageIsRefused()
    {
        MarksTabFixture f;
        // Student 2 has no marks, hence no general average to rank him by.
        f.open("2");
        f.click("Command21");
        QCOMPARE(f.prompter().texts(), QStringList{QStringLiteral("لا يمكن تحديد الرتبة حتى يتم تحديد المعدل العام")});
        QCOMPARE(f.label("Label42"), QString());
    }

    // The student's annual card: refused until his average is shown, then filled with his name and
    // serial and opened alone, the options as ticked.
    void annualCardButton()
    {
        MarksTabFixture f;
        test::CapturedReports shown(f.year.context());
        f.year.db().run("INSERT INTO cards.Tbulletin (cla, mtr, cof1, mm1, dat) VALUES ('A', '1', '2', '13', 'old')");
        f.year.db().run("INSERT INTO cards.Tbulletin (cla, mtr, cof1, mm1) VALUES ('A', '2', '2', '16')");
        f.tab->showStudent("A", "2", QString());
        // No average may be shown for the refusal, although this student's report card holds 16 in
        // a subject.
        f.child<QLabel>("Label33")->clear();
        f.click("Command16");
        QCOMPARE(f.prompter().texts(), QStringList{students::annualcardtexts::kCardNoAverage});
        QVERIFY(shown.documents.empty());
        f.open("1");
        f.child<QCheckBox>("Check4")->setChecked(false);
        f.click("Command16");
        // Still the one message of the earlier refusal: the second click adds none.
        QCOMPARE(f.prompter().texts().size(), 1);
        QCOMPARE(int(shown.documents.size()), 1);
        QCOMPARE(shown.documents.front().name, students::kAnnualCardSmall);
        QCOMPARE(shown.documents.front().pageCount(), 1);
        // The shown average moves from 13.3, worked out from the marks rows, to 13, the only
        // subject average on the report card. With 16 on the other student's card, the place is 2.
        QCOMPARE(f.label("Label33"), QStringLiteral("13"));
        QCOMPARE(f.label("Label42"), QStringLiteral("2"));
        // The name and serial are filled from the opened student, and the old text in dat is gone.
        QCOMPARE(f.year.reportCard("A", "1", {"nom", "ser", "dat", "ran"}),
                 (QStringList{"تلميذ 1", "1000001", "", "2"}));
        f.year.db().run("UPDATE cards.Tbulletin SET e21 = '11' WHERE mtr = '1'");
        f.click("Command37");
        QCOMPARE(int(shown.documents.size()), 2);
        QCOMPARE(shown.documents.back().name, students::semesterCardLayoutFor(2, 3));
        QCOMPARE(f.label("Label33"), QStringLiteral("11"));
    }

    // The results workbook holds what the tab shows: the summary line and the grid from row 3.
    void resultsSheetButton()
    {
        MarksTabFixture f;
        QStringList opened;
        // Replaces the opener, so the path is recorded and no outside program starts.
        f.year.context().setOpener([&](const QString &path) { opened << path; });
        f.open("1");
        f.click("Command42");
        QCOMPARE(f.prompter().texts(), QStringList());
        QCOMPARE(opened, QStringList{f.year.context().path(students::kResultsSheetFile)});
        const XlsxSheet sheet = XlsxSheet::readFirstSheet(opened.first());
        QCOMPARE(sheet.text(QStringLiteral("C1")), f.label("Label33"));
        QCOMPARE(sheet.text(QStringLiteral("A1")), f.label("Label40"));
        QCOMPARE(sheet.text(QStringLiteral("I1")), QStringLiteral("تلميذ 1"));
        QCOMPARE(sheet.text(QStringLiteral("Q1")), QStringLiteral("1000001"));
        QCOMPARE(sheet.text(QStringLiteral("A3")), students::markstexts::kSubjectHeader);
        QCOMPARE(sheet.text(QStringLiteral("A4")), QStringLiteral("رياضيات"));
        QCOMPARE(sheet.text(QStringLiteral("C4")), QStringLiteral("12"));
        QCOMPARE(sheet.text(QStringLiteral("N4")), QStringLiteral("10"));
        // Sheet columns match the grid's column numbers: C is 3, the first test, N is 14, the
        // first exam, and R is 18, the total. Row 5 is the second subject.
        QCOMPARE(sheet.text(QStringLiteral("R5")), f.grid()->item(1, 18)->text());
        // The header is on row 3 and three subjects follow, so the last row is 6.
        QCOMPARE(sheet.lastRow(), 6);
    }

    void coefficientSaveDisablesItsButtonsAndReportsAfterCommit()
    {
        MarksTabFixture f;
        // Entering a mark creates the report card that the recomputation counts; without it the
        // total below would be 0 and not 1.
        f.year.enter("رياضيات", testColumn(3), "15"); // the student's report card
        f.open("1");
        f.click("Command17");
        QVERIFY(f.child<QWidget>("Picture11")->isVisible());
        f.child<QLineEdit>("coff(0)")->setText("2");
        QStringList whileRunning;
        // The signal is handled while the save is still running, so each line records the state in
        // the middle of it: done and total, then whether each of the three buttons is enabled,
        // then whether the end text shows already.
        connect(f.tab->findChild<CoefficientPanel *>(), &CoefficientPanel::progressed, [&](int done, int total) {
            whileRunning << QStringLiteral("%1/%2 %3%4%5 %6")
                                .arg(done)
                                .arg(total)
                                .arg(f.child<QPushButton>("Command18")->isEnabled())
                                .arg(f.child<QPushButton>("Command19")->isEnabled())
                                .arg(f.child<QPushButton>("Command20")->isEnabled())
                                .arg(f.label("grd23") == students::recomputationEndText(total));
        });
        f.click("Command20");
        // Even at 1 of 1 the buttons are still disabled and the end text is absent; both change
        // only after the last progress step.
        QCOMPARE(whileRunning, QStringList({"0/1 000 0", "1/1 000 0"}));
        QCOMPARE(f.prompter().shown.size(), 0);
        QCOMPARE(f.label("grd23"), students::recomputationEndText(1));
        QVERIFY(f.child<QPushButton>("Command20")->isEnabled());
        QCOMPARE(f.label("Label24"), QStringLiteral("2"));
        // the stored tests average 13.67 weighs 2, the exam 1: (27.34 + 10) / 3
        QCOMPARE(f.year.marksRow("A", "1", "رياضيات", {"mm"}).value(0), QStringLiteral("12.45"));
    }

    void defaultsButtonStoresTheDefaultTable()
    {
        MarksTabFixture f;
        f.year.setWeights({"2", "3", "4", "5"});
        f.open("1");
        f.click("Command17");
        QCOMPARE(f.child<QLineEdit>("coff(1)")->text(), QStringLiteral("3"));
        QCOMPARE(f.label("Label25"), QStringLiteral("3"));
        f.click("Command19");
        QCOMPARE(f.child<QLineEdit>("coff(1)")->text(), QStringLiteral("1"));
        QCOMPARE(f.label("Label25"), QStringLiteral("1"));
        // Nothing is recomputed here: the fixture stores marks rows but no report card, so the
        // count is 0.
        QCOMPARE(f.label("grd23"), students::recomputationEndText(0));
        // Closing and reopening the panel shows that the defaults were stored and not just written
        // into the boxes.
        f.click("Command18");
        QVERIFY(!f.child<QWidget>("Picture11")->isVisible());
        f.click("Command17");
        QCOMPARE(f.child<QLineEdit>("coff(1)")->text(), QStringLiteral("1"));
    }

    void refusedCoefficientSaveStoresNothing()
    {
        MarksTabFixture f;
        f.open("1");
        f.click("Command17");
        // The first box gets a valid change and the second is emptied, so the test shows that one
        // bad box holds back the good ones too.
        f.child<QLineEdit>("coff(0)")->setText("2");
        f.child<QLineEdit>("coff(1)")->clear();
        f.click("Command20");
        QCOMPARE(f.prompter().texts(), QStringList{students::markstexts::kEmptyBox});
        QCOMPARE(f.label("Label24"), QStringLiteral("1"));
        QVERIFY(f.child<QPushButton>("Command20")->isEnabled());
        // Reopening brings back the stored weight 1 in place of the refused 2.
        f.click("Command18");
        f.click("Command17");
        QCOMPARE(f.child<QLineEdit>("coff(0)")->text(), QStringLiteral("1"));
    }
};

// The class is declared in a source file, so its moc output has to be included after it for
// Q_OBJECT to link.
QALVOR_TEST(MarksPanelTest)
#include "markspanel_test.moc"
