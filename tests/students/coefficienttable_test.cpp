/*
 * Tests the check, the save and the load of the table that holds the test and exam weights, the
 * appreciation bounds and their texts. The check returns an empty message for a valid table and
 * also rewrites the table it is given, copying each range's lower bound into the next range's
 * upper bound. Saving runs the same check, then stores the table and recomputes the averages, or
 * leaves both as they were when anything fails. Most cases start from a loaded table, alter a few
 * boxes with changed() and compare the result with what is stored.
 */
#include "core/appcontext.h"
#include "core/database.h"
#include "core/sharedtexts.h"
#include "marksfixture.h"
#include "students/coefficienttablesave.h"
#include "students/markstexts.h"
#include "support/testregistry.h"

#include <QTest>

using namespace qalvor;
using namespace qalvor::students;
using qalvor::test::MarksYear;
using qalvor::test::testColumn;

namespace {

// Changes "box=value" to the default table: "coff5=20", "mens3=".
CoefficientTable changed(CoefficientTable table, const QStringList &changes)
{
    // Both prefixes have four letters, so mid(4) is the box index: "coff5=20" puts "20" in
    // coff[5]. "mens3=" has nothing after the sign and empties mens[3]. The table is a copy, so
    // the caller's own table is not altered.
    for (const QString &change : changes) {
        const QString box = change.section('=', 0, 0);
        const QString value = change.section('=', 1);
        if (box.startsWith("coff"))
            table.coff.at(box.mid(4).toInt()) = value;
        else
            table.mens.at(box.mid(4).toInt()) = value;
    }
    return table;
}

// Builds the expected message. The upper bound is given as the message prints it, so a box holding
// "16.50" is expected as "16.5".
QString tooHigh(const QString &upper, int box)
{
    return markstexts::kBoundTooHigh + upper + markstexts::kInBox + QString::number(box);
}

} // namespace

class CoefficientTableTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this first, then calls checks() once for each row; the column names must match
    // those fetched there.
    void checks_data()
    {
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("bounds"); // coff(4)..coff(15) after the check

        // From coff[4] on, the values are pairs of upper and lower bound: 20 to 16, 16 to 14, down
        // to 8 to -1. Each lower bound is repeated as the next upper one.
        const QStringList defaults{"20", "16", "16", "14", "14", "12", "12", "10", "10", "8", "8", "-1"};
        QTest::newRow("defaults pass") << QStringList{} << "" << defaults;
        QTest::newRow("empty Arabic text") << QStringList{"mens3="} << markstexts::kEmptyBox << defaults;
        QTest::newRow("empty French text") << QStringList{"mens11="} << markstexts::kEmptyBox << defaults;
        QTest::newRow("empty weight") << QStringList{"coff0="} << markstexts::kEmptyBox << defaults;
        QTest::newRow("empty bottom bound") << QStringList{"coff15="} << markstexts::kEmptyBox
                                            << QStringList{"20", "16", "16", "14", "14", "12", "12", "10", "10", "8",
                                                           "8", ""};
        // A single space counts as filled, because the text is not trimmed before the test for
        // emptiness.
        QTest::newRow("a blank is filled") << QStringList{"mens0= "} << "" << defaults;
        // The empty box is reported although coff5=30 also exceeds 20. Chaining has not run yet
        // either: coff[6] still holds 16 and not 30.
        QTest::newRow("empty box before a range fault") << QStringList{"coff5=30", "mens11="} << markstexts::kEmptyBox
                                                        << QStringList{"20", "30", "16", "14", "14", "12", "12", "10",
                                                                       "10", "8", "8", "-1"};
        // A lower bound must be strictly below its upper one, so 20 against 20 is refused. The
        // value is copied to coff[6] before coff[5] is cleared, which is why "20" survives there.
        QTest::newRow("range 1 bound equal to the top") << QStringList{"coff5=20"} << tooHigh("20", 2)
                                                        << QStringList{"20", "", "20", "14", "14", "12", "12", "10",
                                                                       "10", "8", "8", "-1"};
        // Range 2 is measured against the chained 16.50, not the default 16: 17 is above it, so
        // coff[7] is cleared after its copy reached coff[8].
        QTest::newRow("range 2 above the chained bound") << QStringList{"coff5=16.50", "coff7=17"} << tooHigh("16.5", 4)
                                                         << QStringList{"20", "16.50", "16.50", "", "17", "12", "12",
                                                                        "10", "10", "8", "8", "-1"};
        // Text that is no number is refused with the same message as a bound that is too high. The
        // faulty box is emptied, but its copy in coff[10] keeps the "x".
        QTest::newRow("bound not a number") << QStringList{"coff9=x"} << tooHigh("14", 6)
                                            << QStringList{"20", "16", "16", "14", "14", "", "x", "10", "10", "8", "8",
                                                           "-1"};
        // Whatever was typed in an upper box is overwritten: the 99 in coff[6] becomes 15 and the
        // 0 in coff[8] becomes 13.
        QTest::newRow("chaining copies each lower bound")
            << QStringList{"coff5=15", "coff6=99", "coff7=13", "coff8=0", "coff9=11", "coff11=9", "coff13=-5"} << ""
            << QStringList{"20", "15", "15", "13", "13", "11", "11", "9", "9", "-5", "-5", "-1"};
        QTest::newRow("weights of 0 and 25 pass") << QStringList{"coff0=0", "coff1=25"} << "" << defaults;
    }

    void checks()
    {
        QFETCH(QStringList, changes);
        QFETCH(QString, message);
        QFETCH(QStringList, bounds);
        MarksYear year;
        CoefficientTable table = changed(*loadDefaultCoefficientTable(year.context().year()), changes);
        // This call has to come before the comparison of the bounds, because it rewrites the table
        // in place.
        QCOMPARE(checkCoefficientTable(table), message);
        QCOMPARE(QStringList(table.coff.begin() + 4, table.coff.end()), bounds);
    }

    // A refused table writes nothing and recomputes nothing.
    void aRefusedSaveWritesNothing()
    {
        MarksYear year;
        QCOMPARE(year.enter("رياضيات", testColumn(1), "12").outcome, MarkEntryResult::Outcome::Stored);
        // The new weight coff0=5 is valid by itself and would show in the stored row if any part
        // were written. The refusal comes from coff7=17, which is above the chained 16.
        CoefficientTable table = changed(*loadCoefficientTable(year.context().year()), {"coff0=5", "coff7=17"});
        const CoefficientSave save = saveCoefficientTable(year.context().year(), table);
        QVERIFY(!save.saved);
        QCOMPARE(save.message, tooHigh("16", 4));
        QCOMPARE(loadCoefficientTable(year.context().year())->coff.at(0), QStringLiteral("1"));
    }

    // A save stores the boxes as typed and recomputes every stored average with them.
    void aSaveStoresAndRecomputes()
    {
        MarksYear year;
        QCOMPARE(year.enter("رياضيات", testColumn(1), "12").outcome, MarkEntryResult::Outcome::Stored);
        QCOMPARE(year.enter("رياضيات", test::examColumn(1), "18").outcome, MarkEntryResult::Outcome::Stored);
        CoefficientTable table
            = changed(*loadCoefficientTable(year.context().year()), {"coff0=1", "coff1=2.0", "coff5=15", "mens0=ممتاز جدا "});
        // Read before the save, as the reference for the later check that the appreciations did
        // not change.
        const QStringList appreciations = year.reportCard("A", "1", {"mena", "menf"});
        QList<int> progress;
        const CoefficientSave save
            = saveCoefficientTable(year.context().year(), table, [&progress](int done, int) { progress << done; });
        QVERIFY(save.saved);
        QVERIFY(save.message.isEmpty());
        // With one marked student the callback reports 0 at the start and 1 at the end.
        QCOMPARE(progress, (QList<int>{0, 1}));
        const CoefficientTable stored = *loadCoefficientTable(year.context().year());
        // Only coff5 was changed to 15, yet coff[6] is stored as 15 too. The tables are equal
        // because the save also chains the bounds in the caller's table. Numbers stay as typed, so
        // "2.0" is not shortened to "2".
        QCOMPARE(stored, table);
        QCOMPARE(stored.coff.at(1), QStringLiteral("2.0"));
        QCOMPARE(stored.coff.at(6), QStringLiteral("15"));
        // (12 + 2 * 18) / 3 = 16
        QCOMPARE(year.marksRow("A", "1", "رياضيات", {"mm", "tot"}), (QStringList{"16", "48"}));
        // The appreciations keep what the last mark wrote.
        QCOMPARE(year.reportCard("A", "1", {"mm1", "moy"}), (QStringList{"16", "16"}));
        QCOMPARE(year.reportCard("A", "1", {"mena", "menf"}), appreciations);
        // The existing row was updated; the save did not add a second one.
        QCOMPARE(year.count("Tcoffdevoirs"), 1);
    }

    void aYearWithoutATableGetsItsRow()
    {
        MarksYear year;
        year.db().run("DELETE FROM Tcoffdevoirs");
        // Without a row the load gives an empty result, while the default table can still be
        // loaded and then creates the row on saving.
        QVERIFY(!loadCoefficientTable(year.context().year()));
        CoefficientTable table = *loadDefaultCoefficientTable(year.context().year());
        QVERIFY(saveCoefficientTable(year.context().year(), table).saved);
        QCOMPARE(year.count("Tcoffdevoirs"), 1);
        QCOMPARE(*loadCoefficientTable(year.context().year()), table);
    }

    // A failure while recomputing leaves the table and the averages as they were.
    void aFailedSaveChangesNothing()
    {
        MarksYear year;
        QCOMPARE(year.enter("رياضيات", testColumn(1), "12").outcome, MarkEntryResult::Outcome::Stored);
        QCOMPARE(year.enter("رياضيات", test::examColumn(1), "18").outcome, MarkEntryResult::Outcome::Stored);
        // Refuses each report card update, so the error comes after the check has passed and while
        // averages are being rewritten.
        year.db().run("CREATE TRIGGER cards.refuse BEFORE UPDATE ON Tbulletin BEGIN SELECT RAISE(ABORT, 'no'); END");
        const CoefficientTable before = *loadCoefficientTable(year.context().year());
        CoefficientTable table = changed(before, {"coff0=3", "mens3=other"});
        const CoefficientSave save = saveCoefficientTable(year.context().year(), table);
        QVERIFY(!save.saved);
        // A database error is turned into a message here, unlike in classes::saveSubject, which
        // lets the exception through.
        QCOMPARE(save.message, sharedtexts::kWriteFailed);
        QCOMPARE(*loadCoefficientTable(year.context().year()), before);
        // Equal weights give (12 + 18) / 2 = 15. With coff0=3 the average would have become (3 *
        // 12 + 18) / 4 = 13.5, so 15 shows that no recomputed value stayed behind.
        QCOMPARE(year.marksRow("A", "1", "رياضيات", {"mm"}), QStringList{"15"});
        QCOMPARE(year.reportCard("A", "1", {"mm1", "moy"}), (QStringList{"15", "15"}));
    }
};

QALVOR_TEST(CoefficientTableTest)
#include "coefficienttable_test.moc"
