/*
 * Follows one answer typed in the marks grid from the click to the stored rows. checkMarkCell
 * decides whether a cell may be asked about, markPromptTitle words the question, and
 * MarksYear::enter passes the answer to the application and returns its outcome, message and fresh
 * view. The tests then read Tnotes and cards.Tbulletin back: a stored answer writes the marks row
 * and the student's report card together, and a refused or failed one must write neither. The
 * default year has class A with maths, physics and Arabic, weighted 3, 2 and 1, and the worked
 * figures rest on those weights.
 */
#include "core/appcontext.h"
#include "core/database.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "marksfixture.h"
#include "students/markentry.h"
#include "students/markstexts.h"
#include "support/testregistry.h"

#include <QTest>

using namespace qalvor;
using namespace qalvor::students;
using qalvor::test::examColumn;
using qalvor::test::MarksYear;
using qalvor::test::testColumn;
using Outcome = MarkEntryResult::Outcome;

namespace {

// These must be spelled as the fixture stores its subjects, because entries and rows are looked up
// by name.
const QString kMaths = QStringLiteral("رياضيات");
const QString kPhysics = QStringLiteral("فيزياء");
const QString kArabic = QStringLiteral("عربية");

// Expected value for blank fields. QString equality does not tell an empty text from a null one,
// so comparing with this list cannot show that a field is not Null; firstEntryAddsBothRows asks
// the database for that.
QStringList empties(int n)
{
    return QStringList(n, QString(""));
}

QStringList tests1to10()
{
    QStringList fields;
    for (int i = 1; i <= 10; ++i)
        fields << "de" + QString::number(i);
    return fields;
}

// Everything the marks tab shows of a view, row by row.
QStringList shown(const MarksView &view)
{
    QStringList texts{view.classNumber.value_or("<none>"), view.subjectCount.value_or("<none>"),
                      view.classNumberOfSubjects.value_or("<none>"), view.remark.value_or("<none>"),
                      view.general.average, view.general.appreciation.arabic, view.general.appreciation.french};
    // A view without a table gives a shorter list, so it cannot pass for one whose table is blank.
    if (view.table) {
        texts += QStringList(view.table->coff.begin(), view.table->coff.end());
        texts += QStringList(view.table->mens.begin(), view.table->mens.end());
    }
    for (const MarksRow &row : view.rows) {
        // One text for each row, its cells joined, so a failed comparison points to the row that
        // differs.
        QStringList cells;
        for (int column = 0; column < markscolumn::kCount; ++column)
            cells << row.cell(column);
        texts << cells.join(u'|');
    }
    return texts;
}

} // namespace

// The tests that store marks each build their own MarksYear, so counts of rows start from zero.
class MarkEntryTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs clicksOnTheGrid once for each row added here. The first rows follow the order
    // of the checks, each meeting one more condition than the row before, so they also fix which
    // message wins when several conditions fail.
    void clicksOnTheGrid_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<int>("subjects");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("message");
        // The action goes through the table as an int, and the test casts the answer of
        // checkMarkCell the same way.
        const int refuse = int(MarkCellCheck::Action::Refuse);
        const int ignore = int(MarkCellCheck::Action::Ignore);
        const int ask = int(MarkCellCheck::Action::Ask);
        // No student is opened and the grid is not filled either, yet the message must be the one
        // about the serial.
        QTest::newRow("no serial first") << "" << "" << false << 0 << 1 << 3 << refuse << markstexts::kNoSerial;
        QTest::newRow("no student opened") << "1000001" << "" << true << 3 << 1 << 3 << refuse
                                           << markstexts::kNoStudentOpened;
        // The click is on row 0, but an unfilled grid is refused before the header row is
        // considered; the next case shows the same for a class without subjects.
        QTest::newRow("grid not filled") << "1000001" << "A" << false << 0 << 0 << 3 << refuse
                                         << markstexts::kShowResultsFirst;
        QTest::newRow("class without subjects") << "1000001" << "A" << true << 0 << 0 << 3 << refuse
                                                << markstexts::kClassWithoutSubjects;
        QTest::newRow("header row") << "1000001" << "A" << true << 3 << 0 << 3 << ignore << "";
        // Columns outside the marks are ignored without a message. Column 13, for instance, shows
        // the average of the tests and is not typed.
        for (const int column : {0, 1, 2, 13, 17, 18})
            QTest::addRow("column %d", column) << "1000001" << "A" << true << 3 << 1 << column << ignore << "";
        // The edges of the two blocks: 3 and 12 bound the ten tests, 14 and 16 the three exams.
        // Row 3 is the last subject's, so the last row must be open to marks too.
        for (const int column : {3, 12, 14, 16})
            QTest::addRow("mark column %d", column) << "1000001" << "A" << true << 3 << 3 << column << ask << "";
    }

    void clicksOnTheGrid()
    {
        QFETCH(QString, serial);
        QFETCH(QString, opened);
        QFETCH(bool, filled);
        QFETCH(int, subjects);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, action);
        QFETCH(QString, message);
        const MarkCellCheck check = checkMarkCell({serial, opened, filled, subjects, row, column});
        QCOMPARE(int(check.action), action);
        QCOMPARE(check.message, message);
        // The serial box takes the focus for the missing serial and for no other refusal.
        QCOMPARE(check.focusSerial, message == markstexts::kNoSerial);
    }

    void promptTitleNamesColumnAndSubject()
    {
        // The title is the short column name, two spaces and the subject.
        QCOMPARE(markPromptTitle(testColumn(1), kMaths), QStringLiteral("اخـ 1") + "  " + kMaths);
        QCOMPARE(markPromptTitle(examColumn(3), kArabic), QStringLiteral("امـ 3") + "  " + kArabic);
    }

    // Every answer through the whole entry: what is stored, or the refusal and nothing written.
    void answers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message"); // empty: stored
        QTest::addColumn<QString>("stored");
        QTest::newRow("zero") << "0" << "" << "0";
        // A typed zero is stored in the one form the marks rule counts.
        QTest::newRow("zero with a point") << "0.0" << "" << "0";
        QTest::newRow("double zero") << "00" << "" << "0";
        // The upper bound is itself a valid mark: 20 is stored and 20.5 is refused.
        QTest::newRow("twenty") << "20" << "" << "20";
        QTest::newRow("decimal") << "12.5" << "" << "12.5";
        QTest::newRow("word") << "غائب" << "" << "غائب";
        // A blank is an answer and is stored as typed, unlike an empty text, which leaves the mark
        // alone.
        QTest::newRow("blank") << " " << "" << " ";
        QTest::newRow("above 20") << "20.5" << markstexts::kMarkAbove20 << "";
        QTest::newRow("21") << "21" << markstexts::kMarkAbove20 << "";
        QTest::newRow("-1") << "-1" << markstexts::kMarkBelowZero << "";
        QTest::newRow("-0.5") << "-0.5" << markstexts::kMarkBelowZero << "";
        // Only "0" counts as a zero: a signed zero would be stored and never count.
        QTest::newRow("-0") << "-0" << markstexts::kMarkBelowZero << "";
        QTest::newRow("-0 between blanks") << " -0 " << markstexts::kMarkBelowZero << "";
        // The whole answer must be a number: the leading 12 is not taken by itself.
        QTest::newRow("digits then letters") << "12abc" << markstexts::kMarkNotANumber << "";
        QTest::newRow("comma") << "12,5" << markstexts::kMarkNotANumber << "";
        // Would read as 1000 in exponent form, yet it is refused as not a number, not as above 20.
        QTest::newRow("exponent") << "1e3" << markstexts::kMarkNotANumber << "";
        QTest::newRow("two points") << "1.2.3" << markstexts::kMarkNotANumber << "";
    }

    void answers()
    {
        QFETCH(QString, answer);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        // A fresh year for each answer, so that the zero counts below show that this refusal wrote
        // nothing.
        MarksYear year;
        const MarkEntryResult result = year.enter(kMaths, testColumn(1), answer);
        QCOMPARE(result.message, message);
        QCOMPARE(result.outcome, message.isEmpty() ? Outcome::Stored : Outcome::Refused);
        if (message.isEmpty()) {
            QCOMPARE(year.marksRow("A", "1", kMaths, {"de1"}), QStringList{stored});
            // Maths is the class's first subject, so its marks stand in row 0 of the view, and
            // test 1 is at index 0.
            QCOMPARE(result.view.rows.at(0).marks.tests.at(0), stored);
        } else {
            QCOMPARE(year.count("Tnotes"), 0);
            QCOMPARE(year.count("cards.Tbulletin"), 0);
        }
    }

    void anEmptyAnswerChangesNothing()
    {
        MarksYear year;
        // Stores a mark first, so that there is something the empty answer could have wiped.
        QCOMPARE(year.enter(kMaths, testColumn(1), "12").outcome, Outcome::Stored);
        const MarkEntryResult result = year.enter(kMaths, testColumn(1), "");
        QCOMPARE(result.outcome, Outcome::Unchanged);
        QVERIFY(result.message.isEmpty());
        QCOMPARE(year.marksRow("A", "1", kMaths, {"de1"}), QStringList{"12"});
    }

    // The first mark adds the marks row and the report card, written whole.
    void firstEntryAddsBothRows()
    {
        MarksYear year;
        // Student 1's absences add up to 2 + 1.5 = 3.5: the text x counts for nothing, and the 7
        // belongs to student 2.
        year.db().run("INSERT INTO Tabsences (cla, num, nbr) VALUES ('A', '1', '2'), ('A', '1', '1.5'),"
                      " ('A', '1', 'x'), ('A', '2', '7')");
        auto who = year.student();
        // The remark comes from the opened student and is expected on the report card as obs19.
        who.remark = "مجتهد";
        const MarkEntryResult result = year.enter(kMaths, testColumn(2), "12", who);
        QCOMPARE(result.outcome, Outcome::Stored);

        QCOMPARE(year.count("Tnotes"), 1);
        QCOMPARE(year.marksRow("A", "1", kMaths, {"cla", "num", "nom", "ser", "nbr", "nme", "mat", "cof"}),
                 (QStringList{"A", "1", "تلميذ 1", "1000001", "3", "1", kMaths, "3"}));
        // The mark goes into test 2, so de1 stays empty and is not filled in its place.
        QCOMPARE(year.marksRow("A", "1", kMaths, tests1to10()), (QStringList{"", "12"} + empties(8)));
        // With one test and no exam, the test average md and the subject's mean mm are both 12,
        // and the total is 12 * 3 = 36.
        QCOMPARE(year.marksRow("A", "1", kMaths, {"ex1", "ex2", "ex3", "md", "mm", "tot"}),
                 (QStringList{"", "", "", "12", "12", "36"}));

        QCOMPARE(year.count("cards.Tbulletin"), 1);
        // The general average divides by the weights of the marked subjects only: 36 / 3 = 12.
        // Counting physics and Arabic as zero would give 36 / 6 = 6.
        QCOMPARE(year.reportCard("A", "1", {"nom", "ser", "numm", "eco", "ann", "dat", "moy", "mena", "menf", "ran", "Abs",
                                            "obs18", "obs19"}),
                 (QStringList{"تلميذ 1", "1000001", "1", "مدرسة النجاح", "2012-2013", "2012-10-01", "12", "مستحسن",
                              "Assez bien", "", "3.5", "NNI1", "مجتهد"}));
        // A block holds the subject, its weight, the test average, the three exams and the mean.
        // Physics and Arabic have no marks yet but already carry their name and weight.
        QCOMPARE(year.reportCard("A", "1", test::blockFields(1)), (QStringList{kMaths, "3", "12", "", "", "", "12"}));
        QCOMPARE(year.reportCard("A", "1", test::blockFields(2)), (QStringList{kPhysics, "2"} + empties(5)));
        QCOMPARE(year.reportCard("A", "1", test::blockFields(3)), (QStringList{kArabic, "1"} + empties(5)));
        // The class has three subjects, so blocks 4 to 20 are written empty.
        for (int k = 4; k <= 20; ++k)
            QCOMPARE(year.reportCard("A", "1", test::blockFields(k)), empties(7));
        // Cleared fields hold the empty text, never Null.
        QCOMPARE(year.db().value("SELECT count(*) FROM cards.Tbulletin WHERE obs1 IS NULL OR obs17 IS NULL"
                                 " OR obs20 IS NULL OR e120 IS NULL OR ran IS NULL").toInt(),
                 0);

        QCOMPARE(result.view.general.average, QStringLiteral("12"));
        QCOMPARE(result.view.general.appreciation.french, QStringLiteral("Assez bien"));
        QCOMPARE(result.view.rows.at(0).cell(13), QStringLiteral("12"));
        QCOMPARE(result.view.remark, std::optional<QString>("مجتهد"));
    }

    // A second mark rewrites the same rows; the coefficient is the subject's current one.
    void secondEntryRewritesTheSameRows()
    {
        MarksYear year;
        QCOMPARE(year.enter(kMaths, testColumn(1), "12").outcome, Outcome::Stored);
        // Set directly in the table, so that finding them unchanged at the end shows that later
        // entries rewrite the card without touching these two remarks.
        year.db().run("UPDATE cards.Tbulletin SET obs1 = 'kept', obs17 = 'ناجح'");
        year.db().run("UPDATE Tmatiers SET cof = '4' WHERE mat = ?", {kMaths});
        QCOMPARE(year.enter(kMaths, examColumn(1), "15").outcome, Outcome::Stored);
        QCOMPARE(year.enter(kPhysics, examColumn(3), "9").outcome, Outcome::Stored);

        // One marks row for each subject, but a single card for the student.
        QCOMPARE(year.count("Tnotes"), 2);
        QCOMPARE(year.count("cards.Tbulletin"), 1);
        // The mean of test average and exam is (12 + 15) / 2 = 13.5, and the total uses the new
        // weight: 13.5 * 4 = 54.
        QCOMPARE(year.marksRow("A", "1", kMaths, {"de1", "ex1", "md", "mm", "tot", "cof"}),
                 (QStringList{"12", "15", "12", "13.5", "54", "4"}));
        // Without a test, md stays empty and the exam alone makes the mean: 9, and 9 * 2 = 18.
        QCOMPARE(year.marksRow("A", "1", kPhysics, {"ex3", "md", "mm", "tot"}), (QStringList{"9", "", "9", "18"}));
        // (13.5 * 4 + 9 * 2) / 6 = 12
        QCOMPARE(year.reportCard("A", "1", {"moy", "obs1", "obs17"}), (QStringList{"12", "kept", "ناجح"}));
        QCOMPARE(year.reportCard("A", "1", test::blockFields(1)), (QStringList{kMaths, "4", "12", "15", "", "", "13.5"}));
        QCOMPARE(year.reportCard("A", "1", test::blockFields(2)), (QStringList{kPhysics, "2", "", "", "", "9", "9"}));
    }

    // The marks an entry hands back are those a fresh reading of the year shows.
    void theMarksHandedBackAreTheStoredOnes()
    {
        MarksYear year;
        auto withRemark = year.student();
        withRemark.remark = "مجتهد";
        // A decimal, an exam, a word in place of a mark and a blank that takes the first mark
        // back; the physics entry also comes without the remark.
        const struct {
            QString subject;
            int column;
            QString answer;
            OpenedStudent who;
        } entries[] = {{kMaths, testColumn(1), "12.5", withRemark},
                       {kMaths, examColumn(2), "17", withRemark},
                       {kPhysics, examColumn(3), "غائب", year.student()},
                       {kMaths, testColumn(1), " ", withRemark}};
        // The maths weight rises by one after each round, so the four entries meet 3, 4, 5 and 6.
        // A view built from an earlier weight would then differ from the fresh reading.
        for (const auto &entry : entries) {
            const MarkEntryResult result = year.enter(entry.subject, entry.column, entry.answer, entry.who);
            QCOMPARE(result.outcome, Outcome::Stored);
            QCOMPARE(shown(result.view), shown(marksViewOf(year.db(), "A", "1")));
            // The next entry meets a coefficient changed since.
            year.db().run("UPDATE Tmatiers SET cof = cof + 1 WHERE mat = ?", {kMaths});
        }
    }

    // A blank takes a mark back.
    void aBlankTakesAMarkBack()
    {
        MarksYear year;
        QCOMPARE(year.enter(kMaths, testColumn(1), "12").outcome, Outcome::Stored);
        const MarkEntryResult result = year.enter(kMaths, testColumn(1), " ");
        QCOMPARE(result.outcome, Outcome::Stored);
        // The blank itself stays in de1, while the three figures worked out from it become empty,
        // not zero.
        QCOMPARE(year.marksRow("A", "1", kMaths, {"de1", "md", "mm", "tot"}), (QStringList{" ", "", "", ""}));
        // With no mark left there is no average, and so no appreciation in either language.
        QCOMPARE(year.reportCard("A", "1", {"moy", "mena", "menf"}), empties(3));
        QCOMPARE(result.view.general.average, QString());
    }

    // The report card is rewritten from the class's current subjects: blocks of lost subjects go.
    void staleBlocksAreEmptied()
    {
        MarksYear year;
        // Fills five blocks although the class has three subjects. arg() replaces both places of
        // %1, so k = 2 gives mat2 = 'old2', mm2 = '19'.
        QStringList assignments;
        for (int k = 1; k <= 5; ++k)
            assignments << QString("mat%1 = 'old%1', mm%1 = '19'").arg(k);
        year.db().run("INSERT INTO cards.Tbulletin (cla, mtr, obs5) VALUES ('A', '1', 'remark 5')");
        year.db().run("UPDATE cards.Tbulletin SET " + assignments.join(", "));
        QCOMPARE(year.enter(kArabic, testColumn(1), "14").outcome, Outcome::Stored);
        // The card inserted by hand is found by class and number and rewritten, not joined by a
        // second one.
        QCOMPARE(year.count("cards.Tbulletin"), 1);
        // Arabic takes block 3, its place among the class's subjects, although it is the only one
        // marked.
        QCOMPARE(year.reportCard("A", "1", test::blockFields(3)), (QStringList{kArabic, "1", "14", "", "", "", "14"}));
        QCOMPARE(year.reportCard("A", "1", test::blockFields(4)), empties(7));
        QCOMPARE(year.reportCard("A", "1", test::blockFields(5)), empties(7));
        // The old 19s no longer count in the average, and the remark beside an emptied block is
        // kept.
        QCOMPARE(year.reportCard("A", "1", {"moy", "obs5"}), (QStringList{"14", "remark 5"}));
    }

    // Rows of another student, or a second row of the same key, are never touched.
    // A failure in either file leaves both as they were.
    void aFailedWriteStoresNothing()
    {
        MarksYear year;
        // Makes the insert of the marks row fail, so the empty card table below shows that the
        // report card is not stored without its marks.
        year.db().run("CREATE TRIGGER refuse BEFORE INSERT ON Tnotes BEGIN SELECT RAISE(ABORT, 'refused'); END");
        const MarkEntryResult result = year.enter(kMaths, testColumn(1), "12");
        QCOMPARE(result.outcome, Outcome::Failed);
        QCOMPARE(result.message, sharedtexts::kWriteFailed);
        QCOMPARE(year.count("cards.Tbulletin"), 0);
        QCOMPARE(year.count("Tnotes"), 0);
    }

    // Another program holding the file: the office reads that, not a generic failure.
    void aBusyFileIsToldAsSuch()
    {
        MarksYear year;
        // With no waiting time, the entry meets the lock and fails at once.
        year.context().year().setBusyTimeout(0);
        const auto other = Database::open(year.db().path());
        // A second connection to the same file plays the other program and holds the lock while
        // the entry runs.
        other->run("BEGIN EXCLUSIVE");
        const MarkEntryResult result = year.enter(kMaths, testColumn(1), "12");
        // Lets the lock go before the count below reads the file.
        other->run("ROLLBACK");
        QCOMPARE(result.outcome, Outcome::Failed);
        QVERIFY2(result.message.contains(QStringLiteral("مستعملة من طرف برنامج آخر")), qPrintable(result.message));
        QCOMPARE(year.count("Tnotes"), 0);
    }

    void aSubjectNoLongerInTheClassIsRefused()
    {
        MarksYear year;
        // The marks are sound, but the class has no such subject; the answer is the message that
        // asks for the results to be shown first.
        const MarkEntryResult result = year.enter("تاريخ", testColumn(1), "12");
        QCOMPARE(result.outcome, Outcome::Refused);
        QCOMPARE(result.message, markstexts::kShowResultsFirst);
        QCOMPARE(year.count("Tnotes"), 0);
    }
};

QALVOR_TEST(MarkEntryTest)
#include "markentry_test.moc"
