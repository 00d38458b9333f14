/*
 * Checks recomputeAverages, which rewrites the averages of marks rows and report cards from what
 * is already stored. A marks row gets its subject average and total from the stored tests average,
 * the exams and the weights; a card takes the subject averages into its blocks, and its general
 * average follows from the coefficients on those blocks. The tests store rows whose figures
 * disagree, run the function, then compare the rows and the returned counts. They also cover a run
 * limited to one class, the progress calls, and a run that fails on a card.
 */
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
    // Nulls get a text of their own, so a Null turned into an empty text shows up as a difference.
    // The rowid order makes two calls comparable as lists.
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

// Every stored value of one report card.
QString cardContents(const Database &db, const QString &cla, const QString &mtr)
{
    // A card that does not exist gives an empty text, and a Null reads like an empty field, so
    // compare only cards known to exist.
    const auto row = db.firstRow("SELECT * FROM cards.Tbulletin WHERE cla = ? AND mtr = ?", {cla, mtr});
    QStringList values;
    for (int i = 0; row && i < row->count(); ++i)
        values << row->value(i).toString();
    return values.join('|');
}

} // namespace

class RecomputationTest : public QObject {
    Q_OBJECT
private slots:
    void marksRows_data()
    {
        // The first weight belongs to the tests average, the other three to the exams in their
        // order. Each row starts with the average 7 and the total 21, so these two in the expected
        // figures mean that the row is kept.
        QTest::addColumn<QString>("md");
        QTest::addColumn<QStringList>("exams");
        QTest::addColumn<QStringList>("weights");
        QTest::addColumn<QStringList>("figures"); // md, mm, tot after the run

        // The total is the exact average (12.8333...) times the coefficient, rounded: not 12.83 times 3.
        QTest::newRow("weights 1 2 1 1") << "12.5" << QStringList{"13"} << QStringList{"1", "2", "1", "1"}
                                         << QStringList{"12.5", "12.83", "38.5"};
        // A weight of 0 drops the tests average although it is present: 13 * 2 / 2 = 13, and 13 *
        // 3 = 39.
        QTest::newRow("weights 0 2 1 1") << "12.5" << QStringList{"13"} << QStringList{"0", "2", "1", "1"}
                                         << QStringList{"12.5", "13", "39"};
        // A plain "0" is a mark and counts, unlike the "0.0" and "00" of a later case.
        QTest::newRow("a tests average of 0") << "0" << QStringList{} << QStringList{"1", "1", "1", "1"}
                                              << QStringList{"0", "0", "0"};
        // (12 * 1 + 15 * 2) / 3 = 14: the empty tests average and the empty second exam add
        // nothing to the divisor, so their weights 3 and 1 do not pull the average down.
        QTest::newRow("exams alone") << "" << QStringList{"12", "", "15"} << QStringList{"3", "1", "1", "2"}
                                     << QStringList{"", "14", "42"};
        // The tests average stays unrounded. Both results lie exactly halfway and end on the even
        // digit: 12.125 becomes 12.12, and 12.125 * 3 = 36.375 becomes 36.38.
        QTest::newRow("a stored average with more decimals") << "12.125" << QStringList{} << QStringList{"1", "1", "1", "1"}
                                                             << QStringList{"12.125", "12.12", "36.38"};
        // No part counts: the row keeps what it held.
        QTest::newRow("zeros written otherwise") << "0.0" << QStringList{"00", "غائب"} << QStringList{"1", "1", "1", "1"}
                                                 << QStringList{"0.0", "7", "21"};
        // The only mark present has the weight 0, so there is no divisor and the old figures stay.
        QTest::newRow("present parts of weight 0") << "12" << QStringList{} << QStringList{"0", "1", "1", "1"}
                                                   << QStringList{"12", "7", "21"};
    }

    // Each marks row takes its tests average as stored, never from its tests, and its own coefficient.
    void marksRows()
    {
        QFETCH(QString, md);
        QFETCH(QStringList, exams);
        QFETCH(QStringList, weights);
        QFETCH(QStringList, figures);
        MarksYear year;
        year.storeAverages("A", "1", kMaths, "3", {md, "7", "21"}, exams);
        year.db().run("UPDATE Tnotes SET de1 = '20'"); // a test the stored average does not reflect
        year.setWeights(weights);
        // No computed average of the table comes to 7, which is what lets this value tell kept
        // rows from rewritten ones. A new case that really averages 7 would be taken for a kept
        // row.
        const bool changes = figures.at(1) != "7";
        QCOMPARE(recomputeAverages(year.db()).marksRows, changes ? 1 : 0);
        const QStringList expected = figures + QStringList{"3", "20"};
        QCOMPARE(year.marksRow("A", "1", kMaths, {"md", "mm", "tot", "cof", "de1"}), expected);
    }

    // The card pass writes the subject average of each block with a marks row behind it and the
    // general average over those blocks with their coefficients; everything else stays.
    void reportCardsKeepAllButAverages()
    {
        MarksYear year;
        // The tests average is the only part, so the subject average becomes 14 whatever its
        // weight; physics below gets 12 from its third exam in the same way.
        year.storeAverages("A", "1", kMaths, "3", {"14", "", ""});
        year.storeAverages("A", "1", kPhysics, "2", {"", "", ""}, {"", "", "12"});
        year.storeAverages("A", "1", "تاريخ", "9", {"2", "", ""}); // on no block of the card
        // Blocks 7 and 9 must stay out of the general average: the first names a subject without a
        // marks row, the second names maths again. Counting block 7 would give (42 + 24 + 80) / 9,
        // about 16.22, and counting block 9 with the new maths average (42 + 24 + 70) / 10 = 13.6.
        year.storeReportCard("A", "1",
                             {{"mat1", kMaths}, {"cof1", "3"}, {"md1", "1"}, {"e11", "5"}, {"mm1", "1"},
                              {"mat2", kPhysics}, {"cof2", "2"}, {"mm2", ""},
                              {"mat7", "قديمة"}, {"cof7", "4"}, {"mm7", "20"},
                              {"mat9", kMaths}, {"cof9", "5"}, {"mm9", "3"},
                              {"moy", "3"}, {"mena", "قديم"}, {"menf", "ancien"}, {"ran", "001"}, {"Abs", "5"},
                              {"obs19", "ملاحظة"}, {"nom", "تلميذ 1"}, {"dat", "2012-09-30"}});
        // A card of a student whose only marks count for nothing, and one of a class without subjects.
        year.storeAverages("A", "2", kMaths, "3", {"0.0", "", ""});
        // With "0.0" as its only mark, maths has no average to write, so the 11 and the 15 must
        // survive instead of being emptied.
        year.storeReportCard("A", "2", {{"mat1", kMaths}, {"cof1", "3"}, {"mm1", "11"}, {"moy", "15"}, {"mena", "حسن"}});
        classes::insertClass(year.db(), "B");
        year.storeReportCard("B", "1", {{"mat1", kMaths}, {"cof1", "1"}, {"mm1", "9"}, {"moy", "9"}, {"mena", "متوسط"}});
        const QString untouched2 = cardContents(year.db(), "A", "2");
        const QString untouchedB = cardContents(year.db(), "B", "1");

        const RecomputationCount count = recomputeAverages(year.db());
        // This count takes in the cards gone through, the two kept ones included; the next one
        // takes in only the cards written.
        QCOMPARE(count.reportCards, 3);
        QCOMPARE(count.reportCardsChanged, 1);
        // (14 * 3 + 12 * 2) / 5 = 13.2
        QCOMPARE(year.reportCard("A", "1", {"moy", "mena", "menf", "ran", "Abs", "obs19", "nom", "dat"}),
                 (QStringList{"13.2", "قديم", "ancien", "001", "5", "ملاحظة", "تلميذ 1", "2012-09-30"}));
        // md1 keeps its 1 although the marks row holds 14: the card pass renews mm1, not the tests
        // average or the exams of the block.
        QCOMPARE(year.reportCard("A", "1", test::blockFields(1)), (QStringList{kMaths, "3", "1", "5", "", "", "14"}));
        QCOMPARE(year.reportCard("A", "1", test::blockFields(2)), (QStringList{kPhysics, "2", "", "", "", "", "12"}));
        QCOMPARE(year.reportCard("A", "1", {"mat7", "cof7", "mm7", "mat9", "cof9", "mm9"}),
                 (QStringList{"قديمة", "4", "20", kMaths, "5", "3"}));
        QCOMPARE(cardContents(year.db(), "A", "2"), untouched2);
        QCOMPARE(cardContents(year.db(), "B", "1"), untouchedB);
    }

    void generalAverageWeighsBlockCoefficients_data()
    {
        QTest::addColumn<QStringList>("coefficients"); // of the blocks of maths (12) and physics (14)
        QTest::addColumn<QString>("moy");
        // (12 * 2 + 14 * 3) / 5 = 13.2, where the equal coefficients 7 and 7 of the marks rows
        // would give 13.
        QTest::newRow("2 and 3") << QStringList{"2", "3"} << "13.2";
        QTest::newRow("1 and 1") << QStringList{"1", "1"} << "13";
        // A coefficient that is not a number weighs nothing, which leaves physics alone: 14 * 3 /
        // 3 = 14.
        QTest::newRow("one not a number") << QStringList{"x", "3"} << "14";
        // With no weight at all there is nothing to divide by, so the stored average stays.
        QTest::newRow("both 0: kept") << QStringList{"0", "0"} << "9.5";
    }
    void generalAverageWeighsBlockCoefficients()
    {
        QFETCH(QStringList, coefficients);
        QFETCH(QString, moy);
        MarksYear year;
        // The marks rows' own coefficients weigh only their totals.
        year.storeAverages("A", "1", kMaths, "7", {"12", "12", "84"});
        year.storeAverages("A", "1", kPhysics, "7", {"14", "14", "98"});
        year.storeReportCard("A", "1", {{"mat1", kMaths}, {"cof1", coefficients.at(0)}, {"mm1", "12"},
                                        {"mat2", kPhysics}, {"cof2", coefficients.at(1)}, {"mm2", "14"},
                                        {"moy", "9.5"}});
        recomputeAverages(year.db());
        QCOMPARE(year.reportCard("A", "1", {"moy"}), QStringList{moy});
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

        // Maths reacts to the new weights because it has both a test and an exam: student 1 comes
        // to (11 * 2 + 8 * 1) / 3 = 10. Physics has a single exam, whose weight cancels out, so
        // the three changed cards are owed to maths.
        year.setWeights({"2", "1", "3", "1"});
        count = recomputeAverages(year.db());
        QCOMPARE(count.reportCardsChanged, 3);
        // Taken after the run that did write, so the last comparison covers rewritten rows and not
        // just those the mark entry left.
        const QStringList once = contents(year.db());
        count = recomputeAverages(year.db());
        QCOMPARE(count.marksRows, 0);
        QCOMPARE(count.reportCardsChanged, 0);
        QCOMPARE(contents(year.db()), once);
    }

    // Texts typed anywhere reach the rows exactly, quotes, backslashes and control characters included:
    // a remark through the mark entry, a coefficient through the recomputation of one class.
    void typedTextsAreWrittenExactly()
    {
        MarksYear year;
        const QString remark = "a \"b\" \\ c\td\n";
        const QString coefficient = "2\"";
        auto who = year.student();
        who.remark = remark;
        QCOMPARE(year.enter(kPhysics, test::testColumn(1), "11", who).outcome, MarkEntryResult::Outcome::Stored);
        QCOMPARE(year.reportCard("A", "1", {"obs19"}), QStringList{remark});
        // The coefficient changes on the subject alone; the run for class A has to carry it to the
        // card and to the marks row.
        year.db().run("UPDATE Tmatiers SET cof = ? WHERE mat = ?", {coefficient, kPhysics});
        recomputeAverages(year.db(), "A");
        QCOMPARE(year.reportCard("A", "1", {"cof2", "mm2", "obs19"}), (QStringList{coefficient, "11", remark}));
        // The coefficient is copied as text, yet as it is no number it weighs 0 in the total,
        // while the subject average stays 11.
        QCOMPARE(year.marksRow("A", "1", kPhysics, {"cof", "tot"}), (QStringList{coefficient, "0"}));
    }

    void progressCountsEveryReportCard()
    {
        MarksYear year;
        QList<QPair<int, int>> calls;
        const auto record = [&calls](int done, int total) { calls << qMakePair(done, total); };
        recomputeAverages(year.db(), QString(), record);
        // Without any card the callback is still called once, with 0 of 0, so a caller must not
        // divide by the total.
        QCOMPARE(calls, (QList<QPair<int, int>>{{0, 0}}));
        QCOMPARE(recomputationEndText(0), markstexts::kRecomputeEnd + "0" + markstexts::kStudentNoun + "ا");

        calls.clear();
        year.db().run("INSERT INTO cards.Tbulletin (cla, mtr) VALUES ('A', '1'), ('A', '2')");
        recomputeAverages(year.db(), QString(), record);
        // One call comes before the first card and one after each card, so the last call has done
        // equal to total.
        QCOMPARE(calls, (QList<QPair<int, int>>{{0, 2}, {1, 2}, {2, 2}}));
        QCOMPARE(recomputationCountText(2), "2" + markstexts::kStudentNoun);
    }

    // One class only: the other classes' rows stay as they are.
    void oneClass()
    {
        MarksYear year;
        classes::insertClass(year.db(), "B");
        // Class B gets a subject, a marks row and a card block that a full run could work on.
        // Without them its rows would stay unchanged anyway and the checks on B would prove
        // nothing.
        year.db().run("INSERT INTO Tmatiers (cla, mat, cof, nbr, nme) VALUES ('B', ?, '1', 1, 2)", {kMaths});
        year.storeAverages("A", "1", kMaths, "3", {"10", "", ""});
        year.storeAverages("B", "1", kMaths, "1", {"10", "", ""});
        year.storeReportCard("A", "1", {{"mat1", kMaths}, {"cof1", "3"}});
        year.storeReportCard("B", "1", {{"mat1", kMaths}, {"cof1", "1"}});
        const RecomputationCount count = recomputeAverages(year.db(), "A");
        QCOMPARE(count.marksRows, 1);
        QCOMPARE(count.reportCards, 1);
        // The stored tests average of 10 would have filled this field had the run reached class B.
        QCOMPARE(year.marksRow("B", "1", kMaths, {"mm"}), QStringList{""});
        QCOMPARE(year.reportCard("B", "1", {"moy"}), QStringList{""});
        QCOMPARE(year.reportCard("A", "1", {"moy"}), QStringList{"10"});
    }

    void aFailureWritesNothing()
    {
        MarksYear year;
        year.storeAverages("A", "1", kMaths, "3", {"10", "", ""});
        year.storeReportCard("A", "1", {{"mat1", kMaths}, {"cof1", "3"}});
        // The trigger refuses updates of cards only, so marks rows can still be written. The card
        // needs a block whose average changes, here from empty to 10, or no update would set the
        // trigger off.
        year.db().run("CREATE TRIGGER cards.refuse BEFORE UPDATE ON Tbulletin BEGIN SELECT RAISE(ABORT, 'no'); END");
        const QStringList before = contents(year.db());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, recomputeAverages(year.db()));
        // Both tables are compared, so a new subject average left in Tnotes after the failed card
        // update would show: the two passes stand or fall together.
        QCOMPARE(contents(year.db()), before);
    }
};

QALVOR_TEST(RecomputationTest)
#include "recomputation_test.moc"
