#include "classes/classstorage.h"
#include "core/appcontext.h"
#include "core/database.h"
#include "marksfixture.h"
#include "students/markstexts.h"
#include "students/recomputation.h"
#include "support/testregistry.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace qalvor;
using namespace qalvor::students;
using qalvor::test::MarksYear;

namespace {

const QString kMaths = QStringLiteral("رياضيات");
const QString kPhysics = QStringLiteral("فيزياء");

// Every stored value of both tables, in reading order.
QStringList contents(const Database &db)
{
    QStringList rows;
    for (const QString &table : {"Tnotes", "cards.Tbulletin"}) {
        QSqlQuery query = db.run("SELECT * FROM " + table + " ORDER BY rowid");
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < query.record().count(); ++i)
                values << (query.isNull(i) ? "<null>" : query.value(i).toString());
            rows << values.join('|');
        }
    }
    return rows;
}

} // namespace

class RecomputationTest : public QObject {
    Q_OBJECT
private slots:
    void marksRows_data()
    {
        QTest::addColumn<QStringList>("tests");
        QTest::addColumn<QStringList>("exams");
        QTest::addColumn<QString>("cof");
        QTest::addColumn<QStringList>("weights");
        QTest::addColumn<QStringList>("figures"); // md, mm, tot

        QTest::newRow("weights 1 2 1 1") << QStringList{"12.5"} << QStringList{"13"} << "3"
                                         << QStringList{"1", "2", "1", "1"} << QStringList{"12.5", "12.83", "38.49"};
        QTest::newRow("weights 0 2 1 1") << QStringList{"12.5"} << QStringList{"13"} << "3"
                                         << QStringList{"0", "2", "1", "1"} << QStringList{"12.5", "13", "39"};
        QTest::newRow("a zero test") << QStringList{"0"} << QStringList{} << "3" << QStringList{"1", "1", "1", "1"}
                                     << QStringList{"0", "0", "0"};
        QTest::newRow("no mark") << QStringList{"0.0", "غائب"} << QStringList{"00"} << "3"
                                 << QStringList{"1", "1", "1", "1"} << QStringList{"", "", ""};
        QTest::newRow("present parts of weight 0") << QStringList{"12"} << QStringList{} << "3"
                                                   << QStringList{"0", "1", "1", "1"} << QStringList{"12", "", ""};
    }

    // Each marks row gets the figures of the marks rule, with the subject's current coefficient.
    void marksRows()
    {
        QFETCH(QStringList, tests);
        QFETCH(QStringList, exams);
        QFETCH(QString, cof);
        QFETCH(QStringList, weights);
        QFETCH(QStringList, figures);
        MarksYear year;
        year.storeMarks("A", "1", kMaths, tests, exams, "7");
        year.db().run("UPDATE Tnotes SET md = '1', mm = '1', tot = '1'");
        year.setWeights(weights);
        QCOMPARE(recomputeAverages(year.db()).marksRows, 1);
        QCOMPARE(year.marksRow("A", "1", kMaths, {"md", "mm", "tot", "cof"}), figures + QStringList{cof});
    }

    // Report cards take their blocks from the class's subjects and the marks rows, their general
    // average and appreciation from the table.
    void reportCards()
    {
        MarksYear year;
        year.storeMarks("A", "1", kMaths, {"14"}, {}, "3");
        year.storeMarks("A", "1", kPhysics, {"12"}, {"", "", "12"}, "2");
        year.storeMarks("A", "1", "تاريخ", {"2"}, {}, "9"); // not a subject of the class
        year.storeMarks("A", "2", kMaths, {"0.0"}, {}, "3");
        year.db().run("INSERT INTO cards.Tbulletin (cla, mtr, moy, mena, ran, mat7, mm7) VALUES"
                      " ('A', '1', '3', 'old', '001', 'stale', '20'), ('A', '2', '15', 'old', '002', '', '')");
        const RecomputationCount count = recomputeAverages(year.db());
        QCOMPARE(count.marksRows, 3); // student 2's row has no figures, as stored
        QCOMPARE(count.reportCards, 2);
        QCOMPARE(count.reportCardsChanged, 2);
        // (14 * 3 + 12 * 2) / 5 = 13.2
        QCOMPARE(year.reportCard("A", "1", {"moy", "mena", "ran"}), (QStringList{"13.2", "جيد", "001"}));
        QCOMPARE(year.reportCard("A", "1", test::blockFields(1)), (QStringList{kMaths, "3", "14", "", "", "", "14"}));
        QCOMPARE(year.reportCard("A", "1", test::blockFields(2)), (QStringList{kPhysics, "2", "12", "", "", "12", "12"}));
        QCOMPARE(year.reportCard("A", "1", test::blockFields(7)), QStringList(7, ""));
        QCOMPARE(year.marksRow("A", "1", "تاريخ", {"mm", "tot"}), (QStringList{"2", "18"}));
        // No subject counts: no general average and no appreciation.
        QCOMPARE(year.reportCard("A", "2", {"moy", "mena", "menf"}), QStringList(3, ""));
    }

    void equalCoefficientsGiveThePlainMean()
    {
        MarksYear year({{kMaths, "1"}, {kPhysics, "1"}});
        year.storeMarks("A", "1", kMaths, {"12"}, {}, "1");
        year.storeMarks("A", "1", kPhysics, {"14"}, {}, "1");
        year.db().run("INSERT INTO cards.Tbulletin (cla, mtr) VALUES ('A', '1')");
        recomputeAverages(year.db());
        QCOMPARE(year.reportCard("A", "1", {"moy"}), QStringList{"13"});
    }

    // A second run finds everything in line and writes nothing.
    void aSecondRunChangesNothing()
    {
        MarksYear year;
        for (const QString &num : {"1", "2", "3"}) {
            QCOMPARE(year.enter(kMaths, test::testColumn(1), "1" + num, year.student(num)).outcome,
                     MarkEntryResult::Outcome::Stored);
            QCOMPARE(year.enter(kMaths, test::examColumn(1), "8", year.student(num)).outcome,
                     MarkEntryResult::Outcome::Stored);
            QCOMPARE(year.enter(kPhysics, test::examColumn(2), num + ".25", year.student(num)).outcome,
                     MarkEntryResult::Outcome::Stored);
        }
        // What the mark entry stored is already in line.
        const QStringList entered = contents(year.db());
        RecomputationCount count = recomputeAverages(year.db());
        QCOMPARE(count.marksRows, 0);
        QCOMPARE(count.reportCardsChanged, 0);
        QCOMPARE(contents(year.db()), entered);

        year.setWeights({"2", "1", "3", "1"});
        count = recomputeAverages(year.db());
        QCOMPARE(count.reportCardsChanged, 3);
        const QStringList once = contents(year.db());
        count = recomputeAverages(year.db());
        QCOMPARE(count.marksRows, 0);
        QCOMPARE(count.reportCardsChanged, 0);
        QCOMPARE(contents(year.db()), once);
    }

    // Texts typed anywhere reach the rows exactly, quotes, backslashes and control characters included.
    void typedTextsAreWrittenExactly()
    {
        MarksYear year;
        const QString appreciation = "a \"b\" \\ c\td\n";
        const QString coefficient = "2\"";
        year.db().run("UPDATE Tcoffdevoirs SET tex18 = ?", {appreciation});
        year.db().run("UPDATE Tmatiers SET cof = ? WHERE mat = ?", {coefficient, kPhysics});
        year.storeMarks("A", "1", kMaths, {"11"}, {}, "3");
        year.storeMarks("A", "1", kPhysics, {"11"}, {}, "2");
        year.db().run("INSERT INTO cards.Tbulletin (cla, mtr, mat1, cof1, md1, e11, e21, e31, mat2, cof2, md2, e12,"
                      " e22, e32, mat3, cof3, md3, e13, e23, e33) VALUES ('A', '1', ?, '3', '11', '', '', '', ?, ?,"
                      " '11', '', '', '', 'عربية', '1', '', '', '', '')",
                      {kMaths, kPhysics, coefficient});
        recomputeAverages(year.db());
        QCOMPARE(year.reportCard("A", "1", {"moy", "mena", "mm1", "mm2"}), (QStringList{"11", appreciation, "11", "11"}));
        QCOMPARE(year.marksRow("A", "1", kPhysics, {"cof", "tot"}), (QStringList{coefficient, "0"}));
    }

    void progressCountsEveryReportCard()
    {
        MarksYear year;
        QList<QPair<int, int>> calls;
        const auto record = [&calls](int done, int total) { calls << qMakePair(done, total); };
        recomputeAverages(year.db(), QString(), record);
        QCOMPARE(calls, (QList<QPair<int, int>>{{0, 0}}));
        QCOMPARE(recomputationEndText(0), markstexts::kRecomputeEnd + "0" + markstexts::kStudentNoun + "ا");

        calls.clear();
        year.db().run("INSERT INTO cards.Tbulletin (cla, mtr) VALUES ('A', '1'), ('A', '2')");
        recomputeAverages(year.db(), QString(), record);
        QCOMPARE(calls, (QList<QPair<int, int>>{{0, 2}, {1, 2}, {2, 2}}));
        QCOMPARE(recomputationCountText(2), "2" + markstexts::kStudentNoun);
    }

    // One class only: the other classes' rows stay as they are.
    void oneClass()
    {
        MarksYear year;
        classes::insertClass(year.db(), "B");
        year.db().run("INSERT INTO Tmatiers (cla, mat, cof, nbr, nme) VALUES ('B', ?, '1', 1, 2)", {kMaths});
        year.storeMarks("A", "1", kMaths, {"10"}, {}, "3");
        year.storeMarks("B", "1", kMaths, {"10"}, {}, "1");
        year.db().run("INSERT INTO cards.Tbulletin (cla, mtr) VALUES ('A', '1'), ('B', '1')");
        const RecomputationCount count = recomputeAverages(year.db(), "A");
        QCOMPARE(count.marksRows, 1);
        QCOMPARE(count.reportCards, 1);
        QCOMPARE(year.marksRow("B", "1", kMaths, {"mm"}), QStringList{""});
        QCOMPARE(year.reportCard("B", "1", {"moy"}), QStringList{""});
        QCOMPARE(year.reportCard("A", "1", {"moy"}), QStringList{"10"});
    }

    void aFailureWritesNothing()
    {
        MarksYear year;
        year.storeMarks("A", "1", kMaths, {"10"}, {}, "3");
        year.db().run("INSERT INTO cards.Tbulletin (cla, mtr) VALUES ('A', '1')");
        year.db().run("CREATE TRIGGER cards.refuse BEFORE UPDATE ON Tbulletin BEGIN SELECT RAISE(ABORT, 'no'); END");
        const QStringList before = contents(year.db());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, recomputeAverages(year.db()));
        QCOMPARE(contents(year.db()), before);
    }
};

QALVOR_TEST(RecomputationTest)
#include "recomputation_test.moc"
