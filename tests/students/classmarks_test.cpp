/*
 * Checks the marks grid of a class and what is derived from it. loadClassMarks gives one row per
 * student for a subject, and applyClassMarkEntry takes such a row with a typed answer and stores
 * the mark in Tnotes and in the report card of the attached cards database. Other cases rank the
 * cards by average and stage the grid for the printed results. Most cases start from the same
 * small class, whose neighbours and deleted student must stay out of the results.
 */
#include "core/appcontext.h"
#include "core/database.h"
#include "core/sharedtexts.h"
#include "marksfixture.h"
#include "platform/reportrenderer.h"
#include "students/classmarks.h"
#include "students/classmarkstexts.h"
#include "students/classranking.h"
#include "students/markstexts.h"
#include "students/subjectresults.h"
#include "support/reportcapture.h"
#include "support/testregistry.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace qalvor;
using namespace qalvor::students;
using qalvor::test::blockFields;
using qalvor::test::MarksYear;
using Outcome = ClassMarkResult::Outcome;

namespace {

const QString kMaths = QStringLiteral("رياضيات");
const QString kPhysics = QStringLiteral("فيزياء");
const QString kArabic = QStringLiteral("عربية");

// The serial is "100000" followed by the number, so student 2 gets "1000002" and student 10 gets
// "10000010".
void addStudent(const MarksYear &year, const QString &cla, const QString &num)
{
    year.db().run("INSERT INTO Tetudiants (cla, num, nom, ser) VALUES (?, ?, ?, ?)",
                  {cla, num, "تلميذ " + num, "100000" + num});
}

// Class A with students 10, 2 and 1, a deleted student, and a student of class A1 numbered 2.
void addClass(const MarksYear &year)
{
    // Number 10 is inserted before 2 and 1, so a grid in insertion or text order would be noticed.
    // Number 1000002 belongs to the deleted student and must not be listed, although it equals the
    // serial of student 2.
    for (const char *num : {"10", "2", "1", "1000002"})
        addStudent(year, "A", num);
    addStudent(year, "A1", "2");
}

// An unknown number gives a default row with an empty num, not a failure, so a mistyped number in
// a test shows up later.
ClassMarksRow rowOf(const QList<ClassMarksRow> &grid, const QString &num)
{
    for (const ClassMarksRow &row : grid) {
        if (row.num == num)
            return row;
    }
    return {};
}

// Plays one entry from the grid: loads the row afresh, then applies the answer to it. The
// coefficient is 3 for maths, 2 for physics and 1 otherwise. Because of the fresh load, a case
// about a stale row cannot use this helper.
ClassMarkResult enter(const MarksYear &year, const QString &subject, const QString &num, int column,
                      const QString &answer)
{
    const QString cof = subject == kMaths ? "3" : subject == kPhysics ? "2" : "1";
    const ClassMarksRow shown = rowOf(loadClassMarks(year.context().year(), "A", subject, cof), num);
    return applyClassMarkEntry(year.context(), {"A", subject, shown, column, answer});
}

QStringList cells(const ClassMarksRow &row)
{
    QStringList out;
    for (int c = 0; c < classcolumn::kCount; ++c)
        out << row.cell(c);
    return out;
}

} // namespace

class ClassMarksTest : public QObject {
    Q_OBJECT
private slots:
    void gridListsEveryStudentWithHisStoredMarks()
    {
        const MarksYear year;
        addClass(year);
        year.storeMarks("A", "2", kMaths, {"12", "", "0"}, {"14"}, "9");
        // storeMarks leaves the averages empty, so they are set by hand to fitting values: tests
        // (12 + 0) / 2 = 6, subject (6 + 14) / 2 = 10, total 3 * 10 = 30.
        year.db().run("UPDATE Tnotes SET md = '6', mm = '10', tot = '30' WHERE num = '2'");
        // These three marks must not show up in the maths grid: one is for another subject, one
        // for another class, and one for a subject whose name merely begins like maths.
        year.storeMarks("A", "10", kPhysics, {"15"}, {}, "2");
        year.storeMarks("A1", "2", kMaths, {"5"}, {}, "3");
        year.storeMarks("A", "1", kMaths + " 2", {"7"}, {}, "3");

        const QList<ClassMarksRow> grid = loadClassMarks(year.context().year(), "A", kMaths, "3");
        QStringList numbers;
        for (const ClassMarksRow &row : grid)
            numbers << row.num;
        QCOMPARE(numbers, (QStringList{"1", "2", "10"}));
        // The cells are number, name, coefficient, ten tests, their average, three exams, subject
        // average, total and serial. The coefficient shown is the 3 given to loadClassMarks, not
        // the 9 stored with the marks.
        QStringList two{"2", "تلميذ 2", "3", "12", "", "0", "", "", "", "", "", "", "", "6", "14", "", "", "10", "30",
                        "1000002"};
        QCOMPARE(cells(grid.at(1)), two);
        for (int row : {0, 2}) {
            const QStringList shown = cells(grid.at(row));
            QCOMPARE(shown.mid(2, 1), QStringList{"3"});
            QCOMPARE(shown.mid(3, 16), QStringList(16, QString()));
        }
        QCOMPARE(classMarksHeaders().mid(0, 2), (QStringList{".الرقم", ".الاسم"}));
    }

    // Row 0 is the header and students start at row 1. A missing class, subject or list is refused
    // whatever cell was clicked. After that, columns 0 and 1 sort from any row, tests and exams
    // ask for a mark on student rows, and the coefficient, averages and total are ignored because
    // they are not typed here.
    void clicksOnTheGrid_data()
    {
        QTest::addColumn<QString>("cla");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<int>("students");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("message");
        const int refuse = int(ClassMarkCheck::Action::Refuse);
        const int sort = int(ClassMarkCheck::Action::Sort);
        const int ignore = int(ClassMarkCheck::Action::Ignore);
        const int ask = int(ClassMarkCheck::Action::Ask);
        QTest::newRow("no class") << "" << kMaths << true << 3 << 1 << 3 << refuse << classmarkstexts::kEnterNoClass;
        QTest::newRow("no subject") << "A" << "" << true << 3 << 1 << 3 << refuse << classmarkstexts::kEnterNoSubject;
        QTest::newRow("never listed") << "A" << kMaths << false << 0 << 0 << 3 << refuse << markstexts::kShowResultsFirst;
        QTest::newRow("no student") << "A" << kMaths << true << 0 << 0 << 3 << refuse
                                    << classmarkstexts::kClassWithoutStudents;
        QTest::newRow("number sorts") << "A" << kMaths << true << 3 << 0 << 0 << sort << "";
        QTest::newRow("name sorts") << "A" << kMaths << true << 3 << 2 << 1 << sort << "";
        QTest::newRow("coefficient") << "A" << kMaths << true << 3 << 1 << 2 << ignore << "";
        QTest::newRow("tests average") << "A" << kMaths << true << 3 << 1 << 13 << ignore << "";
        QTest::newRow("total") << "A" << kMaths << true << 3 << 1 << 18 << ignore << "";
        QTest::newRow("header") << "A" << kMaths << true << 3 << 0 << 5 << ignore << "";
        QTest::newRow("test 10") << "A" << kMaths << true << 3 << 3 << 12 << ask << "";
        QTest::newRow("exam 3") << "A" << kMaths << true << 3 << 1 << 16 << ask << "";
    }
    void clicksOnTheGrid()
    {
        QFETCH(QString, cla);
        QFETCH(QString, subject);
        QFETCH(bool, listed);
        QFETCH(int, students);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, action);
        QFETCH(QString, message);
        const ClassMarkCheck check = checkClassMarkClick({cla, subject, listed, students, row, column});
        QCOMPARE(int(check.action), action);
        QCOMPARE(check.message, message);
    }

    void sortsByNumberOrName()
    {
        // Sorted as text the numbers would run 10, 11, 9. The names are in the reverse order of
        // the numbers, so the two sorts cannot be confused.
        QList<ClassMarksRow> rows{{"10", "ب", "", {}, {}, {}, {}}, {"9", "ج", "", {}, {}, {}, {}},
                                  {"11", "أ", "", {}, {}, {}, {}}};
        sortClassMarks(rows, classcolumn::kNumber);
        QCOMPARE((QStringList{rows.at(0).num, rows.at(1).num, rows.at(2).num}), (QStringList{"9", "10", "11"}));
        sortClassMarks(rows, classcolumn::kName);
        QCOMPARE((QStringList{rows.at(0).num, rows.at(1).num, rows.at(2).num}), (QStringList{"11", "10", "9"}));
    }

    void answersFollowTheMarksRule_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        // Both limits, 0 and 20, are accepted. "00" is stored as "0", while "-0" is refused for
        // its sign although its value is zero. A word is kept as typed, but digits mixed with
        // letters are refused, and an empty answer counts as a cancelled entry.
        QTest::newRow("20") << "20" << int(Outcome::Stored) << "" << "20";
        QTest::newRow("0") << "0" << int(Outcome::Stored) << "" << "0";
        QTest::newRow("00") << "00" << int(Outcome::Stored) << "" << "0";
        QTest::newRow("word") << "غائب" << int(Outcome::Stored) << "" << "غائب";
        QTest::newRow("cancel") << "" << int(Outcome::Unchanged) << "" << "";
        QTest::newRow("above 20") << "20.5" << int(Outcome::Refused) << markstexts::kMarkAbove20 << "";
        QTest::newRow("below 0") << "-1" << int(Outcome::Refused) << markstexts::kMarkBelowZero << "";
        QTest::newRow("signed zero") << "-0" << int(Outcome::Refused) << markstexts::kMarkBelowZero << "";
        QTest::newRow("malformed") << "12abc" << int(Outcome::Refused) << markstexts::kMarkNotANumber << "";
    }
    void answersFollowTheMarksRule()
    {
        QFETCH(QString, answer);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        const MarksYear year;
        addClass(year);
        const ClassMarkResult result = enter(year, kMaths, "2", test::testColumn(1), answer);
        QCOMPARE(int(result.outcome), outcome);
        QCOMPARE(result.message, message);
        // value(0) gives an empty string when there is no marks row, so the same comparison serves
        // stored and refused answers. A report card may appear only when a mark was stored.
        QCOMPARE(year.marksRow("A", "2", kMaths, {"de1"}).value(0), stored);
        QCOMPARE(year.count("cards.Tbulletin"), stored.isEmpty() ? 0 : 1);
    }

    // The first mark adds the report card with the class's subjects and the subject's block at its
    // place; later marks rewrite the identity and blocks and leave averages, rank and remarks.
    void entriesCreateThenUpdateTheReportCard()
    {
        const MarksYear year;
        addClass(year);
        year.context().session().setPanel(Session::Year, "2025");
        year.setWeights({"3", "1", "2", "3"});
        // Physics is entered first but belongs in block 2: the new card must already hold the
        // whole subject list, with maths waiting in block 1. A single test of 10 makes both the
        // tests average and the subject average 10.
        QCOMPARE(int(enter(year, kPhysics, "2", test::testColumn(1), "10").outcome), int(Outcome::Stored));
        QCOMPARE(year.count("cards.Tbulletin"), 1);
        QCOMPARE(year.reportCard("A", "2", {"cla", "mtr", "nom", "ser", "numm", "eco", "ann", "moy", "ran"}),
                 (QStringList{"A", "2", "تلميذ 2", "1000002", "1", "مدرسة النجاح", "2025", "", ""}));
        QCOMPARE(year.reportCard("A", "2", blockFields(1)), (QStringList{kMaths, "3", "", "", "", "", ""}));
        QCOMPARE(year.reportCard("A", "2", blockFields(2)), (QStringList{kPhysics, "2", "10", "", "", "", "10"}));
        QCOMPARE(year.reportCard("A", "2", blockFields(3)), (QStringList{kArabic, "1", "", "", "", "", ""}));
        QCOMPARE(year.reportCard("A", "2", {"dat"}).value(0), year.context().today().toString(Qt::ISODate));

        // These values are set by hand and fit no calculation, so any recomputing during the next
        // entry would show.
        year.db().run("UPDATE cards.Tbulletin SET moy = '11', mena = 'حسن', ran = '4', Abs = '6', obs1 = 'ملاحظة'");
        const ClassMarkResult result = enter(year, kMaths, "2", test::examColumn(1), "14");
        QCOMPARE(int(result.outcome), int(Outcome::Stored));
        // With no test marks the subject average is the exam alone, 14, and the total is 3 * 14 =
        // 42.
        QCOMPARE(result.row.subjectAverage, QString("14"));
        QCOMPARE(result.row.total, QString("42"));
        QCOMPARE(year.count("cards.Tbulletin"), 1);
        QCOMPARE(year.reportCard("A", "2", blockFields(1)), (QStringList{kMaths, "3", "", "14", "", "", "14"}));
        QCOMPARE(year.reportCard("A", "2", blockFields(2)), (QStringList{kPhysics, "2", "10", "", "", "", "10"}));
        QCOMPARE(year.reportCard("A", "2", {"moy", "mena", "ran", "Abs", "obs1"}),
                 (QStringList{"11", "حسن", "4", "6", "ملاحظة"}));
        QCOMPARE(year.marksRow("A", "2", kMaths, {"ex1", "mm", "tot", "cof", "nom", "ser"}),
                 (QStringList{"14", "14", "42", "3", "تلميذ 2", "1000002"}));
        QCOMPARE(year.count("Tnotes"), 2);
    }

    // A mark writes the block of its subject only: blocks with no marks row behind them keep their
    // values, and so does the general average.
    void anEntryLeavesTheOtherBlocksAlone()
    {
        const MarksYear year;
        addClass(year);
        // No Tnotes rows are stored for these blocks, so rebuilding the whole card from the marks
        // would empty physics and Arabic. After the entry the blocks would weigh to (42 + 28 + 10)
        // / 6 = 13.33, yet the stored 11.5 must stay.
        year.storeReportCard("A", "2", {{"mat1", kMaths}, {"cof1", "3"}, {"md1", "9"}, {"mm1", "9"},
                                        {"mat2", kPhysics}, {"cof2", "2"}, {"md2", "13"}, {"e12", "15"}, {"mm2", "14"},
                                        {"mat3", kArabic}, {"cof3", "1"}, {"mm3", "10"},
                                        {"mat4", "قديمة"}, {"mm4", "7"}, {"moy", "11.5"}, {"mena", "حسن"}});
        QCOMPARE(int(enter(year, kMaths, "2", test::testColumn(1), "14").outcome), int(Outcome::Stored));
        QCOMPARE(year.reportCard("A", "2", blockFields(1)), (QStringList{kMaths, "3", "14", "", "", "", "14"}));
        QCOMPARE(year.reportCard("A", "2", blockFields(2)), (QStringList{kPhysics, "2", "13", "15", "", "", "14"}));
        QCOMPARE(year.reportCard("A", "2", blockFields(3)), (QStringList{kArabic, "1", "", "", "", "", "10"}));
        QCOMPARE(year.reportCard("A", "2", {"mat4", "mm4", "moy", "mena"}), (QStringList{"قديمة", "7", "11.5", "حسن"}));
    }

    // A mark stored by another page after the grid was filled survives a mark typed in the grid.
    void aMarkStoredSinceTheFillIsKept()
    {
        const MarksYear year;
        addClass(year);
        // The row must be loaded before the second mark is stored, which leaves it out of date.
        // Writing back all its cells would erase the 16; keeping it gives a tests average of (12 +
        // 16) / 2 = 14.
        const ClassMarksRow shown = rowOf(loadClassMarks(year.context().year(), "A", kMaths, "3"), "1");
        year.storeMarks("A", "1", kMaths, {"", "16"}, {}, "3");
        const ClassMarkResult result
            = applyClassMarkEntry(year.context(), {"A", kMaths, shown, test::testColumn(1), "12"});
        QCOMPARE(int(result.outcome), int(Outcome::Stored));
        QCOMPARE(year.marksRow("A", "1", kMaths, {"de1", "de2", "md"}), (QStringList{"12", "16", "14"}));
        QCOMPARE(result.row.testsAverage, QString("14"));
        QCOMPARE(year.reportCard("A", "1", {"md1"}), QStringList{"14"});
    }

    // A failing write leaves both files as they were.
    void aFailedEntryWritesNothing()
    {
        const MarksYear year;
        addClass(year);
        // The trigger lives in the cards database and refuses the new report card, while the mark
        // itself goes to Tnotes. The count of 0 below shows that both writes succeed or fail
        // together.
        year.db().run("CREATE TRIGGER cards.refuse BEFORE INSERT ON Tbulletin BEGIN SELECT RAISE(ABORT, 'no'); END");
        const ClassMarkResult result = enter(year, kMaths, "2", test::testColumn(1), "12");
        QCOMPARE(int(result.outcome), int(Outcome::Failed));
        QCOMPARE(result.message, sharedtexts::kWriteFailed);
        QCOMPARE(year.count("Tnotes"), 0);
    }

    void ranksByAverageThenNumber_data()
    {
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QStringList>("averages");
        QTest::addColumn<QStringList>("ranks");
        QTest::newRow("by value") << QStringList{"1", "2", "3"} << QStringList{"9.5", "10.25", "12"}
                                  << QStringList{"3", "2", "1"};
        // Equal averages do not share a rank: 2 comes before 10 because the numbers are compared
        // by value.
        QTest::newRow("ties by number") << QStringList{"10", "2", "5"} << QStringList{"12", "12", "11"}
                                        << QStringList{"2", "1", "3"};
        // A 0 is a real average and ranks after 7. The empty one and the word count as no average,
        // so they follow, ordered between themselves by number.
        QTest::newRow("empty and words last") << QStringList{"1", "2", "3", "4"} << QStringList{"", "0", "abc", "7"}
                                              << QStringList{"3", "2", "4", "1"};
    }
    void ranksByAverageThenNumber()
    {
        QFETCH(QStringList, numbers);
        QFETCH(QStringList, averages);
        QFETCH(QStringList, ranks);
        QList<RankedCard> cards;
        for (int i = 0; i < numbers.size(); ++i)
            cards.append({i + 1, numbers.at(i), {}, averages.at(i), {}});
        const QList<RankedCard> ranked = rankedInOrder(cards);
        for (int i = 0; i < numbers.size(); ++i)
            QCOMPARE(rankOf(ranked, numbers.at(i)).value_or("none"), ranks.at(i));
    }

    void rankingStoresTheClassRanksOnly()
    {
        const MarksYear year;
        // The averages fall from 19 to 8, so student n must get rank n. Compared as text, "9" and
        // "8" would beat "19", which the check on student 12 would catch.
        for (int n = 1; n <= 12; ++n)
            year.db().run("INSERT INTO cards.Tbulletin (cla, mtr, moy) VALUES ('A', ?, ?)", {QString::number(n), 20 - n});
        // The trailing space makes this another class; its 19 must neither take part in the
        // ranking nor lose its old rank 7.
        year.db().run("INSERT INTO cards.Tbulletin (cla, mtr, moy, ran) VALUES ('A ', '1', '19', '7')");
        const RankingResult result = rankClass(year.context(), "A");
        QCOMPARE(int(result.outcome), int(RankingResult::Outcome::Ranked));
        QCOMPARE(year.reportCard("A", "12", {"ran"}), QStringList{"12"});
        QCOMPARE(year.reportCard("A", "1", {"ran"}), QStringList{"1"});
        QCOMPARE(year.reportCard("A ", "1", {"ran"}), QStringList{"7"});
        QCOMPARE(rankClass(year.context(), "").message, classmarkstexts::kRankNoClass);
        QCOMPARE(rankStudentClass(year.context(), "A", "").message, classmarkstexts::kRankNoAverage);
    }

    void resultsSheetStagesTheGridAndPrintsIt()
    {
        const MarksYear year;
        addClass(year);
        year.storeMarks("A", "2", kMaths, {"12", "", "0"}, {"14"}, "3");
        // Physics is staged first to show that staging replaces the earlier sheet: the rows read
        // below are those of maths alone.
        QVERIFY(stageSubjectResults(year.context(), "A", kPhysics, "", loadClassMarks(year.context().year(), "A", kPhysics, "2")));
        const QList<ClassMarksRow> grid = loadClassMarks(year.context().year(), "A", kMaths, "3");
        QVERIFY(stageSubjectResults(year.context(), "A", kMaths, "أحمد", grid));
        QStringList rows;
        // The thirteen columns match the loop below, and rowid order is the order of staging. The
        // average and total cells stay empty although there are marks, because the sheet copies
        // the grid and calculates nothing.
        QSqlQuery query = year.db().run("SELECT cla, mat, pro, num, nom, cof, dv1, dv2, dv3, mdv, ex1, mmt, tot "
                                        "FROM cards.Tnotesmat ORDER BY rowid");
        while (query.next()) {
            QStringList row;
            for (int c = 0; c < 13; ++c)
                row << query.value(c).toString();
            rows << row.join('|');
        }
        QCOMPARE(rows, (QStringList{"A|" + kMaths + "|أحمد|1|تلميذ 1|3|||||||", "A|" + kMaths + "|أحمد|2|تلميذ 2|3|12||0||14||",
                                    "A|" + kMaths + "|أحمد|10|تلميذ 10|3|||||||"}));

        test::CapturedReports shown(year.context());
        // The report receives only the context, so what it prints is the staged table; staging has
        // to come first.
        QVERIFY(openSubjectResults(year.context()));
        QCOMPARE(int(shown.documents.size()), 1);
        QTemporaryDir dir;
        const QString path = dir.filePath("results.pdf");
        QVERIFY(reports::writePdf(shown.documents.front(), path));
        const QString text = test::squeezed(test::pdfText(path));
        for (const QString &expected : {kMaths, QString("أحمد"), QString("تلميذ10"), QString("المجموع"), QString("معدلالمادة")})
            QVERIFY2(text.contains(test::squeezed(expected)), qPrintable(expected));
    }
};

QALVOR_TEST(ClassMarksTest)
#include "classmarks_test.moc"
