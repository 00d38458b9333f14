/*
 * Checks how the subjects of a class are saved, renamed, counted and deleted, and how those
 * changes reach the marks tables and the report cards. ThreeSubjects builds a fresh year for each
 * test run, with class A full at three subjects and class B empty. The tests act through
 * saveSubject, deleteSubject and changeSubjectCount, then read the result back with SQL or the
 * classes helpers. Subject keys are looked up by name, so keyOf has to run before a rename. Class
 * B or its report cards often serve as the witness that another class stays untouched.
 */
#include "classes/subjects.h"
#include "classes/subjectstorage.h"
#include "classfixture.h"
#include "core/appcontext.h"
#include "core/database.h"
#include "core/yeardatabase.h"
#include "students/classupkeep.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QSqlRecord>
#include <QTest>

#include <stdexcept>

using namespace qalvor;
using classes::SubjectEntry;
using classes::SubjectOutcome;
using qalvor::test::TestFolder;

namespace {

// Keeps the order and any duplicates of the rows, so one comparison checks both the names and
// their sequence.
QStringList namesOf(const QList<classes::SubjectRow> &rows)
{
    QStringList out;
    for (const classes::SubjectRow &row : rows)
        out << row.name;
    return out;
}

// Builds the input of saveSubject. Key 0 adds a new subject, while the key of a stored row
// modifies that row. The parameters stand in order of how often tests change them, not in the
// field order, which puts the coefficient before the count.
SubjectEntry entry(const QString &cla, const QString &mat, const QString &count = "5", qint64 key = 0,
                   const QString &cof = "2")
{
    return {cla, mat, cof, count, key};
}

// A name is taken once per class, so class and name together point to a single row. After a rename
// the old name no longer finds it, which is why tests fetch the key first.
qint64 keyOf(const Database &db, const QString &cla, const QString &mat)
{
    return db.value("SELECT aut FROM Tmatiers WHERE cla = ? AND mat = ?", {cla, mat}).toLongLong();
}

// A year with classes A (three subjects, count 3) and B.
struct ThreeSubjects {
    // Members are built in the order they are declared, and each line uses the one above it: the
    // context comes from the folder, the connection from the context, the classes go through the
    // connection. Destruction runs backwards, so the context goes before its folder. Keep this
    // order when adding members.
    TestFolder folder;
    std::unique_ptr<AppContext> context = folder.context();
    // The connection that also reaches the report cards database, under the schema name cards. It
    // is a reference into the context and must not outlive it.
    const Database &db = context->year().withCards();
    qint64 classA = test::storeClass(db, "A");
    qint64 classB = test::storeClass(db, "B");

    ThreeSubjects()
    {
        // The order of entry differs on purpose from the alphabetical one, so a test can tell the
        // two apart.
        for (const QString &mat : {"فيزياء", "رياضيات", "عربية"}) {
            // The count of 3 equals the number of subjects, so class A ends exactly full. A
            // failure throws, because QCOMPARE would merely return from the constructor and let
            // the test go on with a half-filled year.
            if (classes::saveSubject(context->year(), entry("A", mat, "3"), students::classUpkeep()) != SubjectOutcome::Done)
                throw std::runtime_error("fixture");
        }
    }
};

} // namespace

// Qt Test runs the private slots, and a slot whose name ends in _data fills the table of rows for
// the slot of the same name.
class SubjectsTest : public QObject {
    Q_OBJECT
private slots:
    // Positions follow the order of entry; the grid shows the subjects by name.
    void positionsFollowTheOrderOfEntry()
    {
        ThreeSubjects year;
        const auto subjects = classes::subjectsOfClass(year.db, "A");
        QCOMPARE(namesOf(subjects), QStringList({"فيزياء", "رياضيات", "عربية"}));
        QCOMPARE(namesOf(classes::inGridOrder(subjects)), QStringList({"رياضيات", "عربية", "فيزياء"}));
        for (int i = 0; i < subjects.size(); ++i) {
            // Positions count from 1 while the list counts from 0, hence i + 1.
            QCOMPARE(classes::subjectPosition(year.db, subjects.at(i)), i + 1);
            QCOMPARE(subjects.at(i).classNumber, QString::number(year.classA));
            QCOMPARE(subjects.at(i).count, QStringLiteral("3"));
        }
    }

    // The first rows leave later fields bad as well, so the outcome shows which check comes first.
    // With all four fields empty the answer is still NoClass, and with a class alone it is NoName.
    void saveChecksInOrder_data()
    {
        QTest::addColumn<QString>("cla");
        QTest::addColumn<QString>("mat");
        QTest::addColumn<QString>("cof");
        QTest::addColumn<QString>("count");
        QTest::addColumn<SubjectOutcome>("outcome");
        QTest::newRow("no class first") << "" << "" << "" << "" << SubjectOutcome::NoClass;
        QTest::newRow("class no longer stored") << "Z" << "m" << "2" << "5" << SubjectOutcome::NoClass;
        QTest::newRow("no subject") << "B" << "" << "" << "" << SubjectOutcome::NoName;
        QTest::newRow("no coefficient") << "B" << "m" << "" << "" << SubjectOutcome::NoCoefficient;
        QTest::newRow("no count") << "B" << "m" << "2" << "" << SubjectOutcome::NoCount;
        // Class B has no subjects, and 0 subjects already reach a count of 0, so this is the same
        // outcome as a full class.
        QTest::newRow("count 0") << "B" << "m" << "2" << "0" << SubjectOutcome::CountReached;
        QTest::newRow("count 21") << "B" << "m" << "2" << "21" << SubjectOutcome::CountAbove20;
        // Twenty digits do not fit a 64-bit integer. The number must still be reported as too
        // large and not fall back to 0, which would give CountReached.
        QTest::newRow("count far above") << "B" << "m" << "2" << "99999999999999999999" << SubjectOutcome::CountAbove20;
        QTest::newRow("fourth subject of three") << "A" << "m" << "2" << "3" << SubjectOutcome::CountReached;
        // The count is 4 here because with 3 the full class would be refused before the name is
        // looked at.
        QTest::newRow("name taken in the class") << "A" << "عربية" << "2" << "4" << SubjectOutcome::NameTaken;
        QTest::newRow("count 20") << "B" << "m" << "2" << "20" << SubjectOutcome::Done;
        QTest::newRow("same name, other class") << "B" << "عربية" << "2" << "1" << SubjectOutcome::Done;
    }

    void saveChecksInOrder()
    {
        QFETCH(QString, cla);
        QFETCH(QString, mat);
        QFETCH(QString, cof);
        QFETCH(QString, count);
        QFETCH(SubjectOutcome, outcome);
        ThreeSubjects year;
        const int before = year.db.value("SELECT count(*) FROM Tmatiers").toInt();
        QCOMPARE(classes::saveSubject(year.context->year(), {cla, mat, cof, count, 0}, students::classUpkeep()), outcome);
        // The comparison counts as 1 or 0: an accepted subject adds exactly one row, a refused one
        // adds none.
        QCOMPARE(year.db.value("SELECT count(*) FROM Tmatiers").toInt(), before + (outcome == SubjectOutcome::Done));
    }

    // The count is stored as the whole number accepted, the coefficient in its shortest form.
    void storedValues()
    {
        ThreeSubjects year;
        // The leading zero of 020 is not read as octal, which would give 16. The typeof check
        // below matters because SQLite can keep a text in a column, and toInt would hide that.
        QCOMPARE(classes::saveSubject(year.context->year(), entry("B", "m", "020", 0, "2.50"), students::classUpkeep()), SubjectOutcome::Done);
        const auto row = year.db.firstRow("SELECT nbr, typeof(nbr), cof, nme FROM Tmatiers WHERE cla = 'B'");
        QCOMPARE(row->value(0).toInt(), 20);
        QCOMPARE(row->value(1).toString(), QStringLiteral("integer"));
        QCOMPARE(row->value(2).toString(), QStringLiteral("2.5"));
        // The subject row also carries the key of its class, next to the class name.
        QCOMPARE(row->value(3).toLongLong(), year.classB);
    }

    // Class A holds 3 subjects with a count of 3, so a new one would be refused. Modifying adds no
    // row and must pass. The subject's own name does not clash with itself, but the name of
    // another subject in the class does.
    void modifyIsAcceptedAtTheCountLimit()
    {
        ThreeSubjects year;
        const qint64 key = keyOf(year.db, "A", "عربية");
        QCOMPARE(classes::saveSubject(year.context->year(), entry("A", "عربية", "3", key, "4"), students::classUpkeep()), SubjectOutcome::Done);
        QCOMPARE(classes::subjectByKey(year.db, key)->coefficient, QStringLiteral("4"));
        QCOMPARE(classes::saveSubject(year.context->year(), entry("A", "رياضيات", "3", key), students::classUpkeep()), SubjectOutcome::NameTaken);
        QCOMPARE(classes::subjectByKey(year.db, key)->name, QStringLiteral("عربية"));
    }

    // A changed name reaches the class's marks rows and, on each of its report cards, the first
    // block holding the old name only.
    void modifyCarriesTheNameIntoMarksAndReportCards()
    {
        ThreeSubjects year;
        const Database &db = year.db;
        const qint64 key = keyOf(db, "A", "رياضيات");
        // One row to rename, one with the same name in another class, and one with another subject
        // of the same class.
        db.run("INSERT INTO Tnotes (cla, num, mat) VALUES ('A', '1', 'رياضيات'), ('B', '1', 'رياضيات'),"
               " ('A', '1', 'عربية')");
        const qint64 twice = test::storeReportCard(db, "A", {"فيزياء", "رياضيات", "رياضيات"});
        // The empty first block shows that the search for the old name does not stop at a gap: the
        // name is found in block 2.
        const qint64 afterEmpty = test::storeReportCard(db, "A", {QString(), "رياضيات"});
        const qint64 without = test::storeReportCard(db, "A", {"فيزياء"});
        const qint64 other = test::storeReportCard(db, "B", {"رياضيات"});

        QCOMPARE(classes::saveSubject(year.context->year(), entry("A", "الرياضيات", "3", key), students::classUpkeep()), SubjectOutcome::Done);
        QCOMPARE(classes::subjectByKey(db, key)->name, QStringLiteral("الرياضيات"));
        QCOMPARE(db.value("SELECT count(*) FROM Tnotes WHERE cla = 'A' AND mat = 'الرياضيات'").toInt(), 1);
        QCOMPARE(db.value("SELECT count(*) FROM Tnotes WHERE cla = 'B' AND mat = 'رياضيات'").toInt(), 1);
        // Blocks count from 1 and their first value is the subject name. Block 2 takes the new
        // name, while the second copy in block 3 keeps the old one.
        QCOMPARE(test::reportCardBlock(db, twice, 2).first(), QStringLiteral("الرياضيات"));
        QCOMPARE(test::reportCardBlock(db, twice, 3).first(), QStringLiteral("رياضيات"));
        QCOMPARE(test::reportCardBlock(db, afterEmpty, 2).first(), QStringLiteral("الرياضيات"));
        QCOMPARE(test::reportCardBlock(db, without, 1).first(), QStringLiteral("فيزياء"));
        QCOMPARE(test::reportCardBlock(db, other, 1).first(), QStringLiteral("رياضيات"));
    }

    // Every table with one subject column beside its class column: the class's rows follow the rename,
    // another class's rows keep the old name.
    void modifyCarriesTheNameIntoEveryTableNamingSubjects_data()
    {
        // Each entry ends in a dot and the column name, so cutting at the last dot leaves the
        // table. Only columns called exactly mat count, and Tmatiers is left out because it holds
        // the renamed subject itself. The list comes from the helper, so no table name is written
        // out here.
        QTest::addColumn<QString>("table");
        for (const QString &column : test::columnsNamed("mat", true)) {
            const QString table = column.left(column.lastIndexOf('.'));
            if (column.endsWith(".mat") && table != "Tmatiers")
                QTest::newRow(qPrintable(table)) << table;
        }
    }

    void modifyCarriesTheNameIntoEveryTableNamingSubjects()
    {
        QFETCH(QString, table);
        ThreeSubjects year;
        const Database &db = year.db;
        const qint64 key = keyOf(db, "A", "رياضيات");
        // Two rows for class A show that the rename goes past the first match, and the one for B
        // shows that it stops at the class. The table name is joined into the statement because
        // SQL cannot bind a table name as a parameter.
        for (const char *cla : {"A", "A", "B"})
            db.run("INSERT INTO " + table + " (cla, mat) VALUES (?, 'رياضيات')", {cla});

        QCOMPARE(classes::saveSubject(year.context->year(), entry("A", "الرياضيات", "3", key), students::classUpkeep()), SubjectOutcome::Done);
        QCOMPARE(db.value("SELECT count(*) FROM " + table + " WHERE cla = 'A' AND mat = 'الرياضيات'").toInt(), 2);
        QCOMPARE(db.value("SELECT count(*) FROM " + table + " WHERE cla = 'B' AND mat = 'رياضيات'").toInt(), 1);
    }

    void renameWithoutTheCardsDatabaseIsRefused()
    {
        ThreeSubjects year;
        // The key is read before the cards file goes away. The later queries use cont1(), which
        // works without the cards, and not the fixture's withCards() connection.
        const qint64 key = keyOf(year.db, "A", "عربية");
        test::removeCardsFile(*year.context);
        const Database &db = year.context->year().cont1();
        QCOMPARE(classes::saveSubject(year.context->year(), entry("A", "لغة", "3", key), students::classUpkeep()), SubjectOutcome::CardsUnavailable);
        QCOMPARE(classes::subjectByKey(db, key)->name, QStringLiteral("عربية"));
        // A new coefficient goes into the report cards too, so it is refused as well.
        QCOMPARE(classes::saveSubject(year.context->year(), entry("A", "عربية", "3", key, "5"), students::classUpkeep()),
                 SubjectOutcome::CardsUnavailable);
        QCOMPARE(classes::subjectByKey(db, key)->coefficient, QStringLiteral("2"));
        // The count alone needs no report card.
        QCOMPARE(classes::saveSubject(year.context->year(), entry("A", "عربية", "4", key), students::classUpkeep()), SubjectOutcome::Done);
        QCOMPARE(classes::subjectByKey(db, key)->count, QStringLiteral("4"));
    }

    // A rename spans the subjects, the marks and the cards database. When the last of these fails,
    // the name must be back to the old one in the others too, so the whole change has to be undone
    // together.
    void renameFailingInTheReportCardsChangesNothing()
    {
        ThreeSubjects year;
        const Database &db = year.db;
        const qint64 key = keyOf(db, "A", "عربية");
        db.run("INSERT INTO Tnotes (cla, num, mat) VALUES ('A', '1', 'عربية')");
        // The trigger fires per updated row, so without a card holding this name nothing would be
        // refused and the test would prove nothing.
        test::storeReportCard(db, "A", {"عربية"});
        db.run("CREATE TRIGGER cards.refuse BEFORE UPDATE ON Tbulletin BEGIN SELECT RAISE(ABORT, 'refused'); END");

        QVERIFY_THROWS_EXCEPTION(DatabaseError, classes::saveSubject(year.context->year(), entry("A", "لغة", "3", key), students::classUpkeep()));
        QCOMPARE(classes::subjectByKey(db, key)->name, QStringLiteral("عربية"));
        QCOMPARE(db.value("SELECT mat FROM Tnotes").toString(), QStringLiteral("عربية"));
    }

    // Deleting a subject moves every later block of the class's report cards one place towards the
    // front, whole, and empties the last one.
    void deleteMovesTheLaterBlocks()
    {
        ThreeSubjects year;
        const Database &db = year.db;
        QStringList full;
        for (int k = 1; k <= 20; ++k)
            full << "S" + QString::number(k);
        // Three kinds of card: one that matches the class, one filled to all 20 blocks with other
        // names, and one of class B.
        const qint64 card = test::storeReportCard(db, "A", {"فيزياء", "رياضيات", "عربية"});
        const qint64 twenty = test::storeReportCard(db, "A", full);
        const qint64 other = test::storeReportCard(db, "B", {"فيزياء", "رياضيات", "عربية"});
        // Read before the deletion, as block 3 is expected to turn up unchanged in block 2.
        const QStringList third = test::reportCardBlock(db, card, 3);

        QCOMPARE(classes::deleteSubject(year.context->year(), keyOf(db, "A", "رياضيات"), students::classUpkeep()), SubjectOutcome::Done);
        QCOMPARE(namesOf(classes::subjectsOfClass(db, "A")), QStringList({"فيزياء", "عربية"}));
        QCOMPARE(test::reportCardBlock(db, card, 1).first(), QStringLiteral("فيزياء"));
        QCOMPARE(test::reportCardBlock(db, card, 2), third);
        QCOMPARE(test::reportCardBlock(db, card, 3), QStringList(7, QString()));
        // The deleted subject was second in its class, and the block is removed by that position,
        // not by its name: this card never held the name, yet S2 is gone and S3 stands in its
        // place.
        QCOMPARE(test::reportCardBlock(db, twenty, 2).first(), QStringLiteral("S3"));
        // A block has 7 values. The last value of S20 in block 19 shows that the block moved whole
        // and not just its name.
        QCOMPARE(test::reportCardBlock(db, twenty, 19).at(6), QStringLiteral("S20/mm"));
        QCOMPARE(test::reportCardBlock(db, twenty, 20), QStringList(7, QString()));
        QCOMPARE(test::reportCardBlock(db, other, 2).first(), QStringLiteral("رياضيات"));
        // The position is worked out from the remaining subjects, so the third one is now second.
        QCOMPARE(classes::subjectPosition(db, *classes::subjectByKey(db, keyOf(db, "A", "عربية"))), 2);
    }

    void deleteRefusedWithoutTheCardsDatabase()
    {
        ThreeSubjects year;
        const qint64 key = keyOf(year.db, "A", "عربية");
        test::removeCardsFile(*year.context);
        QCOMPARE(classes::deleteSubject(year.context->year(), key, students::classUpkeep()), SubjectOutcome::CardsUnavailable);
        QVERIFY(classes::subjectByKey(year.context->year().cont1(), key));
        // An unknown key gives NotFound even with the cards missing, so the key is checked before
        // the cards are needed.
        QCOMPARE(classes::deleteSubject(year.context->year(), 999, students::classUpkeep()), SubjectOutcome::NotFound);
    }

    // The column stored is the count class A holds afterwards. A refused answer leaves the 3 of
    // the fixture. The answer is read by its leading whole number: 7abc gives 7 and 4.7 gives 4,
    // while abc has none and is ignored.
    void changeCount_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<SubjectOutcome>("outcome");
        QTest::addColumn<int>("stored");
        QTest::newRow("empty") << "" << SubjectOutcome::Ignored << 3;
        QTest::newRow("zero") << "0" << SubjectOutcome::Ignored << 3;
        QTest::newRow("negative") << "-4" << SubjectOutcome::Ignored << 3;
        QTest::newRow("no leading number") << "abc" << SubjectOutcome::Ignored << 3;
        QTest::newRow("below the subjects") << "2" << SubjectOutcome::SubjectsAboveCount << 3;
        QTest::newRow("exactly the subjects") << "3" << SubjectOutcome::Done << 3;
        QTest::newRow("blanks aside") << " 5 " << SubjectOutcome::Done << 5;
        QTest::newRow("leading number of a text") << "7abc" << SubjectOutcome::Done << 7;
        QTest::newRow("whole part") << "4.7" << SubjectOutcome::Done << 4;
        QTest::newRow("twenty") << "20" << SubjectOutcome::Done << 20;
        QTest::newRow("above twenty") << "21" << SubjectOutcome::CountAbove20 << 3;
        QTest::newRow("huge") << "99999999999999999999" << SubjectOutcome::CountAbove20 << 3;
    }

    void changeCount()
    {
        QFETCH(QString, answer);
        QFETCH(SubjectOutcome, outcome);
        QFETCH(int, stored);
        ThreeSubjects year;
        // A subject of class B with a count of 1, to show below that the change stays within class
        // A.
        QCOMPARE(classes::saveSubject(year.context->year(), entry("B", "m", "1"), students::classUpkeep()), SubjectOutcome::Done);
        const auto change = classes::changeSubjectCount(year.context->year(), "A", answer);
        QCOMPARE(change.outcome, outcome);
        if (outcome == SubjectOutcome::Done)
            QCOMPARE(change.count, stored);
        // The count is repeated on each subject row of the class, so all 3 rows must hold the new
        // value, and hold it as an integer.
        QCOMPARE(year.db.value("SELECT count(*) FROM Tmatiers WHERE cla = 'A' AND nbr = ? AND typeof(nbr) = 'integer'",
                               {stored})
                     .toInt(),
                 3);
        QCOMPARE(year.db.value("SELECT nbr FROM Tmatiers WHERE cla = 'B'").toInt(), 1);
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the moc output has to be included after
// it.
QALVOR_TEST(SubjectsTest)
#include "subjects_test.moc"
