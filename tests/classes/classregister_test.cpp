/*
 * Checks adding, renaming and switching classes on real database files, and the words shown for a
 * class state. The database tests each build their own folder and context, store a few rows
 * through the fixture, call one register operation, then compare its outcome and the stored rows.
 * Refused or failed operations are checked for what they leave unchanged as well as for what they
 * report. The rename cascade is tested from two sides: the columns derived from the schema's marks
 * must equal those found by name, and a rename is run once for each column found.
 */
#include "classes/classregister.h"
#include "classes/classstorage.h"
#include "classfixture.h"
#include "core/appcontext.h"
#include "core/database.h"
#include "core/schema.h"
#include "core/yeardatabase.h"
#include "students/classupkeep.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QTest>

using namespace qalvor;
using classes::RegisterOutcome;
using qalvor::test::TestFolder;

namespace {

// Every text column named like a class column, outside the class register itself: by name, not by
// the schema's marks, so that a new table whose class column is not marked shows here.
QStringList columnsNamingAClass()
{
    QStringList columns = test::columnsNamed("cla");
    columns.removeAll("Tclasses.cla");
    return columns;
}

// The marked columns the schema derives a cascade from, as "table.column".
QStringList derivedColumns(schema::Names what)
{
    // One reference may list several columns of a table; each becomes its own entry, spelled the
    // way columnsNamed spells them so that the two lists can be compared.
    QStringList columns;
    for (const schema::Reference &reference : schema::references(what))
        for (const QString &column : reference.columns)
            columns << schema::qualifiedName(reference) + '.' + column;
    return columns;
}

} // namespace

class ClassRegisterTest : public QObject {
    Q_OBJECT
private slots:
    void addGivesAnActiveClassNumberedByItsKey()
    {
        // The folder is declared before the context so that it is destroyed after it, once the
        // context has let go of the files.
        const TestFolder folder;
        auto context = folder.context();
        const Database &db = context->year().cont1();
        // An earlier row, deleted, moves the automatic counter: the number follows the key, not 1.
        db.run("INSERT INTO Tclasses (cla, num, act) VALUES ('old', 1, '1')");
        db.run("DELETE FROM Tclasses");

        QCOMPARE(classes::addClass(context->year(), "1AS"), RegisterOutcome::Done);
        const auto row = classes::classByName(db, "1AS");
        QVERIFY(row);
        // The deleted row used key 1. A table without SQLite's AUTOINCREMENT would hand out 1
        // again, so 2 shows that the counter outlives the row.
        QCOMPARE(row->key, 2);
        QCOMPARE(row->number, row->key);
        QCOMPARE(row->state, QStringLiteral("1"));
    }

    void addRefusesATakenNameWhateverItsState_data()
    {
        QTest::addColumn<QString>("act");
        QTest::newRow("active") << "1";
        QTest::newRow("disabled") << "0";
    }

    void addRefusesATakenNameWhateverItsState()
    {
        QFETCH(QString, act);
        const TestFolder folder;
        auto context = folder.context();
        const Database &db = context->year().cont1();
        test::storeClass(db, "1AS", act);

        QCOMPARE(classes::addClass(context->year(), "1AS"), RegisterOutcome::NameTaken);
        // An outcome of NameTaken alone would not show that no second row was written.
        QCOMPARE(classes::allClasses(db).size(), 1);
        // Names are compared exactly: another letter case is another class.
        QCOMPARE(classes::addClass(context->year(), "1as"), RegisterOutcome::Done);
        QCOMPARE(classes::allClasses(db).size(), 2);
    }

    void cascadesCoverEveryColumnNamingAClassOrSubject()
    {
        // Comparing lists checks order as well as content, so the references must come in the
        // order of the table layouts, year tables before cards tables.
        QCOMPARE(derivedColumns(schema::Names::Class), columnsNamingAClass());
        // Two empty lists would also compare equal. These named columns prove that the search
        // reaches the cards database and finds numbered columns.
        QVERIFY(columnsNamingAClass().contains("cards.Trecus.cla"));
        QVERIFY(columnsNamingAClass().contains("cards.Tcartes.cla10"));
        // Subjects are named by class: the register itself and tables without a class column stay out.
        QStringList subjects = test::columnsNamed("mat", true);
        // Here true limits the search to tables with a cla column, but the subject register still
        // has to be taken out by hand.
        subjects.removeAll("Tmatiers.mat");
        QCOMPARE(derivedColumns(schema::Names::Subject), subjects);
        QVERIFY(subjects.contains("Tabsences.mat"));
        QVERIFY(subjects.contains("cards.Tbulletin.mat20"));
    }

    void renameCarriesTheNameIntoEveryTable_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        // The rows come from the search by name, so a newly added class column gets its own rename
        // case without an edit here.
        for (const QString &column : columnsNamingAClass()) {
            // The last dot is the one before the column: "cards.Tcartes.cla10" splits into
            // "cards.Tcartes" and "cla10", where the first dot would cut off only "cards".
            const qsizetype dot = column.lastIndexOf('.');
            QTest::newRow(qPrintable(column)) << column.left(dot) << column.mid(dot + 1);
        }
    }

    void renameCarriesTheNameIntoEveryTable()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        const TestFolder folder;
        auto context = folder.context();
        // The column under test may lie in either database, so the connection must reach both.
        const Database &db = context->year().withCards();
        const qint64 key = test::storeClass(db, "A");
        test::storeClass(db, "B");
        // Two rows of A show that the rename updates all matches and not just one; the single row
        // of B shows that other classes are left alone. Afterwards A has 0 rows, C has 2 and B
        // still has 1.
        for (int i = 0; i < 2; ++i)
            test::storeRowNaming(db, table, "A", column);
        test::storeRowNaming(db, table, "B", column);

        QCOMPARE(classes::renameClass(context->year(), key, "C"), RegisterOutcome::Done);
        QCOMPARE(classes::classByKey(db, key)->name, QStringLiteral("C"));
        QCOMPARE(test::rowsNaming(db, table, "A", column), 0);
        QCOMPARE(test::rowsNaming(db, table, "C", column), 2);
        QCOMPARE(test::rowsNaming(db, table, "B", column), 1);
    }

    void renameRefusesANameOfAnotherClass()
    {
        const TestFolder folder;
        auto context = folder.context();
        const Database &db = context->year().cont1();
        const qint64 key = test::storeClass(db, "A");
        // The other class is disabled on purpose: its name stays reserved all the same.
        test::storeClass(db, "B", "0");
        test::storeStudent(db, "A", "1");

        QCOMPARE(classes::renameClass(context->year(), key, "B"), RegisterOutcome::NameTaken);
        QCOMPARE(classes::classByKey(db, key)->name, QStringLiteral("A"));
        QCOMPARE(test::rowsNaming(db, "Tetudiants", "A"), 1);
    }

    void renameOfAClassNoLongerStoredWritesNothing()
    {
        const TestFolder folder;
        auto context = folder.context();
        const Database &db = context->year().cont1();
        test::storeClass(db, "A");
        // A single class is stored in a fresh folder, so no row has key 999.
        QCOMPARE(classes::renameClass(context->year(), 999, "C"), RegisterOutcome::NotFound);
        QCOMPARE(classes::allClasses(db).first().name, QStringLiteral("A"));
    }

    void renameNeedsTheCardsDatabaseOnlyWhenTheNameChanges()
    {
        const TestFolder folder;
        auto context = folder.context();
        const qint64 key = test::storeClass(context->year().cont1(), "A");
        test::storeStudent(context->year().cont1(), "A", "1");
        // This closes the year's databases, so the connection is asked for again below and not
        // kept from before.
        test::removeCardsFile(*context);

        // The year database is still usable at this point, so the checks that follow show that the
        // rename did not go ahead with the year tables alone.
        QCOMPARE(classes::renameClass(context->year(), key, "C"), RegisterOutcome::CardsUnavailable);
        const Database &db = context->year().cont1();
        QCOMPARE(classes::classByKey(db, key)->name, QStringLiteral("A"));
        QCOMPARE(test::rowsNaming(db, "Tetudiants", "A"), 1);
        // Saving the name unchanged touches no other table.
        QCOMPARE(classes::renameClass(context->year(), key, "A"), RegisterOutcome::Done);
    }

    // A failure in the cards database undoes the whole rename, in both files.
    void renameFailingHalfwayChangesNothing()
    {
        const TestFolder folder;
        auto context = folder.context();
        const Database &db = context->year().withCards();
        const qint64 key = test::storeClass(db, "A");
        test::storeStudent(db, "A", "1");
        test::storeRowNaming(db, "cards.Tbulletin", "A");
        // The trigger below fires once per updated row, so Tnni needs a row of the class; with an
        // empty table the rename would succeed.
        test::storeRowNaming(db, "cards.Tnni", "A");
        // RAISE(ABORT) undoes only the statement that failed and leaves an open transaction
        // standing. Changes already made to other tables therefore disappear only if the rename
        // itself rolls back.
        db.run("CREATE TRIGGER cards.refuse BEFORE UPDATE ON Tnni BEGIN SELECT RAISE(ABORT, 'refused'); END");

        QVERIFY_THROWS_EXCEPTION(DatabaseError, classes::renameClass(context->year(), key, "C"));
        // The register, a year table and a cards table are each checked, since any of them may
        // have been written before the failure.
        QCOMPARE(classes::classByKey(db, key)->name, QStringLiteral("A"));
        QCOMPARE(test::rowsNaming(db, "Tetudiants", "A"), 1);
        QCOMPARE(test::rowsNaming(db, "cards.Tbulletin", "A"), 1);
    }

    void stateChangeReachesEveryStudentOfTheClass()
    {
        const TestFolder folder;
        auto context = folder.context();
        const Database &db = context->year().cont1();
        const qint64 key = test::storeClass(db, "A");
        test::storeClass(db, "B");
        test::storeStudent(db, "A", "1");
        test::storeStudent(db, "A", "1000001"); // a deleted student follows too
        test::storeStudent(db, "B", "1");
        // Counts by class and state together, so a student who kept the old state lowers the
        // result.
        const auto actOf = [&db](const QString &cla, const QString &act) {
            return db.value("SELECT count(*) FROM Tetudiants WHERE cla = ? AND act = ?", {cla, act}).toInt();
        };

        // switchedState takes the word for the current state and gives the opposite value to
        // store: the word for "1" yields "0" here, and the word for "0" yields "1" further down.
        QCOMPARE(classes::setClassActive(context->year(), key, classes::switchedState("تشغيل"), students::classUpkeep()), RegisterOutcome::Done);
        QCOMPARE(classes::classByKey(db, key)->state, QStringLiteral("0"));
        QCOMPARE(actOf("A", "0"), 2);
        QCOMPARE(actOf("B", "1"), 1);
        // Only B is listed, so a disabled class drops out of the active names while its row stays
        // in the register.
        QCOMPARE(classes::activeClassNames(db), QStringList{"B"});

        QCOMPARE(classes::setClassActive(context->year(), key, classes::switchedState("تعطيل"), students::classUpkeep()), RegisterOutcome::Done);
        QCOMPARE(classes::classByKey(db, key)->state, QStringLiteral("1"));
        // Both students return to "1", the one numbered 1000001 included: switching back does not
        // tell them apart.
        QCOMPARE(actOf("A", "1"), 2);
    }

    void stateChangeOfAClassNoLongerStoredWritesNothing()
    {
        const TestFolder folder;
        auto context = folder.context();
        const Database &db = context->year().cont1();
        test::storeStudent(db, "A", "1");
        // The student names a class that has no row in the register. The requested "0" differs
        // from the stored "1", so a stray update would show.
        QCOMPARE(classes::setClassActive(context->year(), 999, "0", students::classUpkeep()), RegisterOutcome::NotFound);
        QCOMPARE(db.value("SELECT act FROM Tetudiants").toString(), QStringLiteral("1"));
    }

    void stateWord_data()
    {
        QTest::addColumn<QString>("act");
        QTest::addColumn<QString>("word");
        // Only the exact text "1" counts as active. Empty text, other digits and " 1" with its
        // leading space all read as disabled, so the value is neither trimmed nor converted to a
        // number.
        QTest::newRow("active") << "1" << "تشغيل";
        QTest::newRow("disabled") << "0" << "تعطيل";
        QTest::newRow("empty") << "" << "تعطيل";
        QTest::newRow("other") << "2" << "تعطيل";
        QTest::newRow("not exactly 1") << " 1" << "تعطيل";
    }

    void stateWord()
    {
        QFETCH(QString, act);
        QFETCH(QString, word);
        QCOMPARE(classes::stateWord(act), word);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so moc's output has to be included here,
// after the definition.
QALVOR_TEST(ClassRegisterTest)
#include "classregister_test.moc"
