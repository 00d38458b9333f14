/*
 * Builds year and cards files in the state an earlier schema version left them, opens them through
 * a context and checks what the upgrade made of them. Each test plants its rows through
 * Database::open, which leaves the stored version alone, and then lets cont1() or withCards() do
 * the upgrade. The planting connection sits in a block of its own so that it is gone before the
 * context opens the same file. Results are read back through the opened year, while refused files
 * are reopened raw. The empty template files serve as the model of what the indexes should look
 * like.
 */
#include "core/database.h"
#include "core/schema.h"
#include "core/schemaupgradenotice.h"
#include "core/yeardatabase.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QDir>
#include <QSqlQuery>
#include <QTest>

using namespace qalvor;
using qalvor::test::TestFolder;

namespace {

// name: sql of every index of a schema, as the file holds them.
QStringList indexesOf(const Database &db, const QString &schemaName = QStringLiteral("main"))
{
    // Indexes that SQLite makes by itself for a constraint have no sql text and are left out.
    // Sorting by name lets two lists be compared whole, whatever order the indexes were created
    // in.
    QStringList indexes;
    QSqlQuery query = db.run("SELECT name, sql FROM " + schemaName
                             + ".sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name");
    while (query.next())
        indexes << query.value(0).toString() + ": " + query.value(1).toString();
    return indexes;
}

// Gives the first column of the result in the order the query sets, so callers need an ORDER BY
// for a stable comparison. A NULL arrives as an empty string.
QStringList column(const Database &db, const QString &sql)
{
    QStringList values;
    QSqlQuery query = db.run(sql);
    while (query.next())
        values << query.value(0).toString();
    return values;
}

// Turns a new file back into what the first version wrote: the same tables with plain indexes.
void makeVersionOne(const QString &path, const QStringList &plainIndexes)
{
    const auto db = Database::open(path);
    for (const QString &index : plainIndexes) {
        // The statement has to be read before the DROP, because its row in sqlite_master goes with
        // the index.
        const QString sql = db->value("SELECT sql FROM sqlite_master WHERE name = ?", {index}).toString();
        // Without this check, an index that was already plain or missing would pass through the
        // replace unnoticed and the test would not start from the state it claims.
        QVERIFY(sql.startsWith("CREATE UNIQUE INDEX"));
        db->run("DROP INDEX " + index);
        // replace() edits in place, so it works on a copy of the const text. Name and columns stay
        // as they were and only the uniqueness is lost.
        db->run(QString(sql).replace("CREATE UNIQUE INDEX", "CREATE INDEX"));
    }
    // The lower number is what makes the next opening through a context run the upgrade; the
    // changed indexes alone would not say which version the file has.
    db->setUserVersion(1);
}

} // namespace

class SchemaUpgradeTest : public QObject {
    Q_OBJECT
private slots:
    // A first-version year holding duplicate keys opens upgraded: the first row of each key in
    // reading order stays, the indexes become those of a new file, and a duplicate is refused after.
    void aVersionOneYearIsUpgradedOnOpen()
    {
        const TestFolder folder;
        const QString yearFile = folder.file(folder.year() + ".mdb");
        makeVersionOne(yearFile, {"Tnotes_i1", "Trecus_i2"});
        {
            const auto db = Database::open(yearFile);
            // The key is cla, num and mat. The row with 12 repeats the key of the row with 10 and
            // must go. The two rows with a NULL num both stay, since a unique index in SQLite
            // treats NULLs as different from each other.
            for (const char *row : {"'A','1','Maths','10'", "'A','1','Maths','12'", "'A','2','Maths','9'",
                                    "'A','1','Physique','8'", "'A',NULL,'Maths','7'", "'A',NULL,'Maths','6'"})
                db->run(QStringLiteral("INSERT INTO Tnotes (cla, num, mat, de1) VALUES (%1)").arg(row));
            // Receipts read in order of aut: the row added second comes first.
            db->run("INSERT INTO Trecus (aut, rec, nom) VALUES (5, '7', 'later')");
            db->run("INSERT INTO Trecus (aut, rec, nom) VALUES (3, '7', 'first')");
            db->run("INSERT INTO Trecus (aut, rec, nom) VALUES (4, '8', 'other')");
        }
        auto context = folder.context();
        const Database &db = context->year().cont1();
        QCOMPARE(db.userVersion(), schema::currentVersion(schema::Kind::Year));
        // Six marks went in and five remain: 12 is gone, while 7 and 6 share a key with a NULL and
        // are not repeats.
        QCOMPARE(column(db, "SELECT de1 FROM Tnotes ORDER BY rowid"), QStringList({"10", "9", "8", "7", "6"}));
        // Receipts 3 and 5 both have number 7. Number 3 stays although it was inserted after 5,
        // which shows that the reading order decides and not the order of insertion.
        QCOMPARE(column(db, "SELECT nom FROM Trecus ORDER BY aut"), QStringList({"first", "other"}));
        // ANNEEVIDE.mdb is created with the current schema, so equal lists mean the same names and
        // the same statements, uniqueness included.
        QCOMPARE(indexesOf(db), indexesOf(*Database::open(folder.file("ANNEEVIDE.mdb"))));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.run("INSERT INTO Tnotes (cla, num, mat) VALUES ('A','1','Maths')"));
        // The aut of 9 is free, so the refusal can only come from the receipt number 8, which
        // receipt 4 already has.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.run("INSERT INTO Trecus (aut, rec) VALUES (9, '8')"));
    }

    // Rows an upgrade deletes are first kept in a copy of the file beside it, and the office is told how
    // many of which table and where the copy is. A receipt row carrying money is never deleted: the
    // cash line and journal behind it keep their pair, and the receipt number stays without its
    // unique index in that file.
    void repeatedRowsAreSetAsideWithACopyKept_data()
    {
        // The one flag decides whether receipt 5, which repeats number 7, has an amount. The other
        // two columns are what must follow from it.
        QTest::addColumn<bool>("receiptCarriesMoney");
        QTest::addColumn<QStringList>("receiptsAfter");
        QTest::addColumn<bool>("receiptNumberUnique");
        QTest::newRow("receipt without money") << false << QStringList({"first", "other"}) << true;
        // With receipt 5 kept, number 7 is in the table twice, so a unique index on it could not
        // be created.
        QTest::newRow("receipt with its cash line") << true << QStringList({"first", "other", "later"}) << false;
    }
    void repeatedRowsAreSetAsideWithACopyKept()
    {
        QFETCH(bool, receiptCarriesMoney);
        QFETCH(QStringList, receiptsAfter);
        QFETCH(bool, receiptNumberUnique);
        const TestFolder folder;
        const QString yearFile = folder.file(folder.year() + ".mdb");
        makeVersionOne(yearFile, {"Tnotes_i1", "Trecus_i2"});
        // Flattens the cash lines and journal rows into one string so that a single comparison
        // before and after shows a lost, added or altered row. UNION ALL keeps equal rows apart.
        // If both tables are empty the result is NULL, which reads as an empty string on both
        // sides.
        const QString books = "SELECT group_concat(x, ';') FROM (SELECT aun || cod || mem || mon AS x FROM Tcaisse "
                              "UNION ALL SELECT ord || dec || cre || deb FROM Tjournal)";
        QString booksBefore;
        {
            const auto db = Database::open(yearFile);
            for (const char *row : {"'A','1','Maths','10'", "'A','1','Maths','12'", "'A','1','Maths','13'"})
                db->run(QStringLiteral("INSERT INTO Tnotes (cla, num, mat, de1) VALUES (%1)").arg(row));
            db->run("INSERT INTO Trecus (aut, rec, nom, mon) VALUES (3, '7', 'first', '100')");
            db->run("INSERT INTO Trecus (aut, rec, nom, mon) VALUES (4, '8', 'other', '50')");
            db->run(QStringLiteral("INSERT INTO Trecus (aut, rec, nom, mon) VALUES (5, '7', 'later', '%1')")
                        .arg(receiptCarriesMoney ? "200" : ""));
            // The receipt gets one cash line and two journal rows of 200, one in deb and one in
            // cre. These are the rows that would lose their receipt if it were deleted.
            if (receiptCarriesMoney) {
                db->run("INSERT INTO Tcaisse (aun, aut, cod, mem, mon, dat, heu, ger) VALUES (5, 5, '41', 'r7', '200', "
                        "'2012-10-01', '10:00:00', 'admin')");
                db->run("INSERT INTO Tjournal (ord, dec, cre, deb, dat, heu, ger) VALUES (1, 'r7', '0', '200', '2012-10-01', "
                        "'10:00:00', 'admin'), (1, 'r7', '200', '0', '2012-10-01', '10:00:00', 'admin')");
            }
            // Taken while the file is still at version 1, before the context below can touch it.
            booksBefore = db->value(books).toString();
        }
        auto context = folder.context();
        const Database &db = context->year().cont1();
        QCOMPARE(db.userVersion(), schema::currentVersion(schema::Kind::Year));
        // All three marks share one key, so 12 and 13 are deleted. That is the 2 expected in the
        // report further down.
        QCOMPARE(column(db, "SELECT de1 FROM Tnotes ORDER BY rowid"), QStringList({"10"}));
        QCOMPARE(column(db, "SELECT nom FROM Trecus ORDER BY rowid"), receiptsAfter);
        QCOMPARE(db.value(books).toString(), booksBefore);
        QCOMPARE(db.value("SELECT sql LIKE 'CREATE UNIQUE%' FROM sqlite_master WHERE name = 'Trecus_i2'").toBool(),
                 receiptNumberUnique);

        // The copy beside the file is the file as it was, and the only one.
        const QStringList copies = QDir(folder.path()).entryList({folder.year() + ".before-upgrade-*.bak"}, QDir::Files);
        // The name of the copy has a part that varies, hence the wildcard and the listing of the
        // folder. Exactly one match also shows that a single upgrade does not make a copy for each
        // table.
        QCOMPARE(copies.size(), 1);
        const QString copy = folder.file(copies.first());
        {
            // Opened raw, so that the version read is the one stored in the copy. Three marks and
            // three receipts show that it was taken before a row was deleted.
            const auto kept = Database::open(copy);
            QCOMPARE(kept->userVersion(), 1);
            QCOMPARE(kept->value("SELECT count(*) FROM Tnotes").toInt(), 3);
            QCOMPARE(kept->value("SELECT count(*) FROM Trecus").toInt(), 3);
        }

        // The two numbers after a table name are the rows removed and the rows left in place.
        // Tnotes stands before Trecus because the notice text is compared whole, so the order of
        // the entries counts.
        schema::UpgradeReport expected{yearFile, copy, {{"Tnotes", 2, 0}}};
        if (receiptCarriesMoney)
            expected.repeated.push_back({"Trecus", 0, 1});
        else
            expected.repeated.push_back({"Trecus", 1, 0});
        const QStringList notices = context->year().takeUpgradeNotices();
        // Both sides go through upgradeNotice, so this proves the counts and paths but not the
        // wording. The literal sentences checked below do that.
        QCOMPARE(notices, QStringList{upgradeNotice(expected)});
        QVERIFY(notices.first().contains(QStringLiteral("أُزيل من جدول العلامات (Tnotes) عدد 2 من الصفوف المكررة.")));
        QVERIFY(notices.first().endsWith(QStringLiteral("نسخة من الملف كما كان قبل التحديث محفوظة في: ") + copy));
        QCOMPARE(notices.first().contains(QStringLiteral("بقي في جدول الوصولات (Trecus) عدد 1 من الصفوف المكررة")),
                 receiptCarriesMoney);
        // Taking the notices also empties them, so the office is not told of the same upgrade
        // twice.
        QVERIFY(context->year().takeUpgradeNotices().isEmpty());
    }

    // A file without a repeated key is upgraded without a copy or a word.
    void anUpgradeWithoutRepeatsKeepsNoCopy()
    {
        const TestFolder folder;
        const QString yearFile = folder.file(folder.year() + ".mdb");
        makeVersionOne(yearFile, {"Tnotes_i1", "Trecus_i2"});
        auto context = folder.context();
        // The version has to rise even though there was no row to remove; the plain indexes are
        // still to be replaced.
        QCOMPARE(context->year().cont1().userVersion(), schema::currentVersion(schema::Kind::Year));
        QVERIFY(context->year().takeUpgradeNotices().isEmpty());
        QVERIFY(QDir(folder.path()).entryList({"*.bak"}, QDir::Files).isEmpty());
    }

    // The cards file is not opened by itself but attached to the year under the name "cards", so
    // its upgrade has to work on that schema. The year file is already current here.
    void aVersionOneCardsFileIsUpgradedWhenAttached()
    {
        const TestFolder folder;
        const QString cardsFile = folder.file("C" + folder.year() + ".mdb");
        makeVersionOne(cardsFile, {"Tbulletin_i1"});
        {
            const auto db = Database::open(cardsFile);
            // The key is cla and mtr: "second" repeats A and 1 and is removed, while "other" has
            // mtr 2 and stays.
            for (const char *row : {"'A','1','first'", "'A','1','second'", "'A','2','other'"})
                db->run(QStringLiteral("INSERT INTO Tbulletin (cla, mtr, nom) VALUES (%1)").arg(row));
        }
        auto context = folder.context();
        const Database &db = context->year().withCards();
        QCOMPARE(db.userVersion("cards"), schema::currentVersion(schema::Kind::Cards));
        QCOMPARE(column(db, "SELECT nom FROM cards.Tbulletin ORDER BY num"), QStringList({"first", "other"}));
        // SQLite stores an index statement without the schema qualifier, so the text from the
        // attached file can equal the text from the template opened as main.
        QCOMPARE(indexesOf(db, "cards"), indexesOf(*Database::open(folder.file("CARTESVIDES.mdb"))));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.run("INSERT INTO cards.Tbulletin (cla, mtr) VALUES ('A','2')"));
    }

    // A step that fails leaves the file as it was: its version, its rows and its indexes.
    void aFailingStepChangesNothing()
    {
        const TestFolder folder;
        const QString yearFile = folder.file(folder.year() + ".mdb");
        makeVersionOne(yearFile, {"Tnotes_i1", "Trecus_i2"});
        QStringList before;
        {
            const auto db = Database::open(yearFile);
            db->run("INSERT INTO Tnotes (cla, num, mat) VALUES ('A','1','Maths')");
            db->run("INSERT INTO Tnotes (cla, num, mat) VALUES ('A','1','Maths')");
            // With the table gone, the step that needs Trecus must fail. The repeated marks above
            // give the upgrade something to delete, so a count of 2 afterwards shows that no
            // deletion was left behind.
            db->run("DROP TABLE Trecus");
            // Read after the drop, since the indexes of Trecus disappear with their table.
            before = indexesOf(*db);
        }
        auto context = folder.context();
        try {
            context->year().cont1();
            QFAIL("a year whose upgrade failed opened");
        } catch (const DatabaseError &error) {
            // The text meant for the user has to name the file, so that the office knows which
            // year would not open.
            QVERIFY(error.userText().contains(folder.year() + ".mdb"));
        }
        const auto db = Database::open(yearFile);
        QCOMPARE(db->userVersion(), 1);
        QCOMPARE(db->value("SELECT count(*) FROM Tnotes").toInt(), 2);
        QCOMPARE(indexesOf(*db), before);
    }

    // Students written with the photograph fifth come out of the upgrade with every field, their
    // automatic numbers and the counter behind them, the photograph last, and the serial's value indexed.
    void studentsKeepEverythingWhenThePhotographMoves()
    {
        const TestFolder folder;
        const QString yearFile = folder.file(folder.year() + ".mdb");
        {
            const auto db = Database::open(yearFile);
            // Only the students table is put back into its old layout. The other tables keep the
            // indexes of a new file, so here the upgrade from version 1 also meets unique indexes
            // that already exist.
            db->run("DROP TABLE Tetudiants");
            db->run("CREATE TABLE Tetudiants (aut INTEGER PRIMARY KEY AUTOINCREMENT, cla TEXT, num TEXT, nom TEXT, "
                    "pho BLOB, sex TEXT, tel TEXT, adr TEXT, ser TEXT, dat TEXT, act TEXT)");
            db->run("CREATE INDEX Tetudiants_i1 ON Tetudiants (cla,num)");
            db->run("CREATE INDEX Tetudiants_i2 ON Tetudiants (ser)");
            db->run("INSERT INTO Tetudiants VALUES (3, '1A', '1', 'Ali', X'0102', 'm', '05', 'adr', '0000123', '2012-09-16', '1')");
            // This photograph is text where the one above is a blob, tel is NULL and adr is empty.
            // A copy that converts types or mixes up NULL and empty text would show in the
            // comparison below.
            db->run("INSERT INTO Tetudiants VALUES (7, '1A', '2', 'Sara', '01', 'f', NULL, '', '0000045', '2012-09-17', '0')");
            // SQLite writes the counter's row at the first insert, so the update has to follow the
            // inserts. The value 40 lies above the highest number in use, 7, as if later students
            // had been deleted.
            db->run("UPDATE sqlite_sequence SET seq = 40 WHERE name = 'Tetudiants'");
            db->setUserVersion(1);
        }
        auto context = folder.context();
        const Database &db = context->year().cont1();
        QCOMPARE(db.userVersion(), schema::currentVersion(schema::Kind::Year));
        QCOMPARE(column(db, "SELECT name FROM pragma_table_info('Tetudiants') ORDER BY cid"),
                 QStringList({"aut", "cla", "num", "nom", "sex", "tel", "adr", "ser", "dat", "act", "pho"}));
        // ifnull is needed because one NULL would turn the whole joined text into NULL. hex tells
        // the two photographs apart by their bytes: the blob gives 0102 and the text '01' gives
        // 3031.
        QCOMPARE(column(db, "SELECT aut || '|' || cla || '|' || num || '|' || nom || '|' || hex(pho) || '|' || sex || '|' || "
                            "ifnull(tel, 'null') || '|' || adr || '|' || ser || '|' || dat || '|' || act FROM Tetudiants ORDER BY aut"),
                 QStringList({"3|1A|1|Ali|0102|m|05|adr|0000123|2012-09-16|1", "7|1A|2|Sara|3031|f|null||0000045|2012-09-17|0"}));
        // The counter was carried over: 40 is followed by 41. Had only the rows been copied, the
        // next number would be 8.
        QCOMPARE(db.insert("INSERT INTO Tetudiants (cla) VALUES ('1B')"), 41);
        QVERIFY(!db.hasTable("Tetudiants_old"));
        QCOMPARE(indexesOf(db), indexesOf(*Database::open(folder.file("ANNEEVIDE.mdb"))));
    }

    // A file from a newer program is refused and left as it is.
    void aNewerYearIsRefusedUntouched()
    {
        const TestFolder folder;
        const QString yearFile = folder.file(folder.year() + ".mdb");
        // One above the current version, so the test stays valid when the schema version is
        // raised.
        const int newer = schema::currentVersion(schema::Kind::Year) + 1;
        Database::open(yearFile)->setUserVersion(newer);
        auto context = folder.context();
        try {
            context->year().cont1();
            QFAIL("a newer year opened");
        } catch (const DatabaseError &error) {
            // The reason separates this refusal from other database errors, such as an upgrade
            // that failed.
            QCOMPARE(error.reason(), DatabaseError::Reason::Newer);
        }
        QCOMPARE(Database::open(yearFile)->userVersion(), newer);
    }
};

// The moc file is included below because the Q_OBJECT class is declared in a .cpp file.
QALVOR_TEST(SchemaUpgradeTest)
#include "schemaupgrade_test.moc"
