/*
 * Checks how the schema of a database file is judged against the one the program makes. Each row
 * names a new file, the kind it is to be taken for, a change to make and the mismatch to expect.
 * The test copies the file, applies the change with SQL, runs the comparison and then makes sure
 * that neither the schema nor the version number moved. The helpers take a new file back to its
 * first version, and further changes are applied on top of that.
 */
#include "core/database.h"
#include "core/schema.h"
#include "core/schemacomparison.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QFile>
#include <QTest>

using namespace qalvor;
using qalvor::test::TestFolder;
using MismatchKind = schema::Mismatch::Kind;

// Makes the enum known to Qt's type system so that it can be the type of a test column. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(qalvor::schema::Kind)
Q_DECLARE_METATYPE(qalvor::schema::Mismatch::Kind)

namespace {

// Makes a unique index plain under the same name and on the same fields, by editing its own CREATE
// statement. The statement must be read before the drop, which removes it from sqlite_master. If
// the index is missing or not unique, the check returns before anything is changed, but only from
// this helper: the caller goes on.
void makePlain(const Database &db, const QString &index)
{
    const QString sql = db.value("SELECT sql FROM sqlite_master WHERE name = ?", {index}).toString();
    QVERIFY(sql.startsWith("CREATE UNIQUE INDEX"));
    db.run("DROP INDEX " + index);
    db.run(QString(sql).replace("CREATE UNIQUE INDEX", "CREATE INDEX"));
}

// Takes a new year file back to what the first version wrote: the indexes the upgrade adds are not
// there, the keys it makes unique are plain, students keep the photograph fifth and journal entries
// name no cash line.
void makeFirstVersionYear(const Database &db)
{
    for (const char *index : {"Tprofesseurs_i2", "Tpresences_i4", "Tpresences_i5", "Tetudiants_i4", "Tcompteetudiants_i4",
                              "Tcompteetudiants_i5", "Tcompteetudiants_i6", "Tcompteetudiants_i7", "Tcompteetudiants_i8",
                              "Trecus_i4", "Trecus_i5", "Tdepenses_i3", "Tjournal_i3"})
        db.run(QStringLiteral("DROP INDEX %1").arg(QLatin1String(index)));
    makePlain(db, "Tnotes_i1");
    makePlain(db, "Trecus_i2");
    db.run("ALTER TABLE Tjournal DROP COLUMN aut");
    // SQLite cannot move a column, so the table is made again with pho in fifth place. Dropping it
    // takes its rows and remaining indexes along, which is why Tetudiants_i1 and Tetudiants_i2 are
    // created anew.
    db.run("DROP TABLE Tetudiants");
    db.run("CREATE TABLE Tetudiants (aut INTEGER PRIMARY KEY AUTOINCREMENT, cla TEXT, num TEXT, nom TEXT, "
           "pho BLOB, sex TEXT, tel TEXT, adr TEXT, ser TEXT, dat TEXT, act TEXT)");
    db.run("CREATE INDEX Tetudiants_i1 ON Tetudiants (cla,num)");
    db.run("CREATE INDEX Tetudiants_i2 ON Tetudiants (ser)");
    // The version number has to go back together with the schema. A file that lacks an index
    // without being marked as older is expected to differ, as the "index missing" row shows.
    db.setUserVersion(1);
}

void makeFirstVersionCards(const Database &db)
{
    db.run("DROP INDEX Trecus_i3");
    makePlain(db, "Tbulletin_i1");
    db.setUserVersion(1);
}

} // namespace

// A file's schema is compared as a whole with the one the program makes: a new file's, or what the
// upgrade makes of an older file. Nothing else passes, whatever its version.
class SchemaComparisonTest : public QObject {
    Q_OBJECT
private slots:
    void filesAgainstTheProgram_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<schema::Kind>("kind");
        QTest::addColumn<QString>("change");
        QTest::addColumn<MismatchKind>("found");
        const auto year = schema::Kind::Year;
        const auto cards = schema::Kind::Cards;
        QTest::newRow("a new year") << "ANNEEVIDE.mdb" << year << "" << MismatchKind::None;
        QTest::newRow("a new cards file") << "CARTESVIDES.mdb" << cards << "" << MismatchKind::None;
        QTest::newRow("a new year list") << "ANNEES.mdb" << schema::Kind::YearList << "" << MismatchKind::None;
        QTest::newRow("a first-version year") << "ANNEEVIDE.mdb" << year << "first version" << MismatchKind::None;
        QTest::newRow("a first-version cards file") << "CARTESVIDES.mdb" << cards << "first version" << MismatchKind::None;
        // Tolerated although the file is not marked as first version: this one key may be plain.
        // The next row does the same to Tnotes_i1 and must be reported, so the exception does not
        // cover every unique key.
        QTest::newRow("receipt numbers kept plain by an upgrade") << "ANNEEVIDE.mdb" << year << "plain receipts" << MismatchKind::None;
        QTest::newRow("marks kept plain") << "ANNEEVIDE.mdb" << year << "plain marks" << MismatchKind::Differs;
        // Expected as foreign, not as missing tables: what does not belong in a year file decides
        // the result here.
        QTest::newRow("a cards file as a year") << "CARTESVIDES.mdb" << year << "" << MismatchKind::Foreign;
        QTest::newRow("extra index") << "ANNEEVIDE.mdb" << year << "extra index" << MismatchKind::Foreign;
        QTest::newRow("extra unique index on an expression") << "ANNEEVIDE.mdb" << year << "extra unique" << MismatchKind::Foreign;
        QTest::newRow("trigger") << "CARTESVIDES.mdb" << cards << "trigger" << MismatchKind::Foreign;
        QTest::newRow("view") << "ANNEES.mdb" << schema::Kind::YearList << "view" << MismatchKind::Foreign;
        QTest::newRow("virtual table under a table's name") << "ANNEEVIDE.mdb" << year << "virtual" << MismatchKind::Foreign;
        QTest::newRow("table missing") << "ANNEEVIDE.mdb" << year << "table missing" << MismatchKind::MissingTable;
        QTest::newRow("table missing in a first-version year") << "ANNEEVIDE.mdb" << year << "first version, table missing"
                                                             << MismatchKind::MissingTable;
        QTest::newRow("index missing") << "ANNEEVIDE.mdb" << year << "index missing" << MismatchKind::Differs;
        QTest::newRow("index on other fields") << "CARTESVIDES.mdb" << cards << "index moved" << MismatchKind::Differs;
        QTest::newRow("column missing") << "ANNEEVIDE.mdb" << year << "column missing" << MismatchKind::Differs;
        QTest::newRow("extra column") << "ANNEEVIDE.mdb" << year << "extra column" << MismatchKind::Differs;
        QTest::newRow("extra column in a first-version year") << "ANNEEVIDE.mdb" << year << "first version, extra column"
                                                            << MismatchKind::Differs;
    }
    void filesAgainstTheProgram()
    {
        QFETCH(QString, file);
        QFETCH(schema::Kind, kind);
        QFETCH(QString, change);
        QFETCH(MismatchKind, found);
        const TestFolder folder;
        const QString path = folder.file("copy.mdb");
        // QFile::copy does not overwrite, so copy.mdb must not exist yet. The changes below go to
        // the copy, and the file it was made from stays as it was.
        QVERIFY(QFile::copy(folder.file(file), path));
        const auto db = Database::open(path);
        // Matched by prefix because a row may join two changes: "first version, table missing" is
        // taken back here and then loses Tclasses further down through the endsWith test. A kind
        // other than Year is treated as a cards file, so a year list row cannot use this change.
        if (change.startsWith("first version")) {
            if (kind == schema::Kind::Year)
                makeFirstVersionYear(*db);
            else
                makeFirstVersionCards(*db);
        }
        if (change == "plain receipts")
            makePlain(*db, "Trecus_i2");
        if (change == "plain marks")
            makePlain(*db, "Tnotes_i1");
        if (change == "extra index")
            db->run("CREATE INDEX extra ON Tcaisse (mem)");
        // The index covers an expression and only part of the rows, so there is no plain field
        // name by which to describe it.
        if (change == "extra unique")
            db->run("CREATE UNIQUE INDEX extra_unique ON Tcaisse(aut > 30) WHERE aut > 30");
        if (change == "trigger")
            db->run("CREATE TRIGGER t AFTER INSERT ON Tbulletin BEGIN DELETE FROM Tbulletin; END");
        if (change == "view")
            db->run("CREATE VIEW v AS SELECT 1");
        // The name stays that of an expected table, so a comparison by name alone would pass it.
        // FTS5 also creates tables of its own beside it, such as Tdepenses_data.
        if (change == "virtual") {
            db->run("DROP TABLE Tdepenses");
            db->run("CREATE VIRTUAL TABLE Tdepenses USING fts5(dec)");
        }
        if (change.endsWith("table missing"))
            db->run("DROP TABLE Tclasses");
        if (change == "index missing")
            db->run("DROP INDEX Tcaisse_i2");
        // The index keeps its name and only its field changes, so checking that the name exists
        // would not notice.
        if (change == "index moved") {
            db->run("DROP INDEX Trecus_i1");
            db->run("CREATE INDEX Trecus_i1 ON Trecus (ser)");
        }
        if (change == "column missing")
            db->run("ALTER TABLE Tcaisse DROP COLUMN mem");
        if (change.endsWith("extra column"))
            db->run("ALTER TABLE Tcaisse ADD COLUMN extra TEXT");

        // Taken after the change, so that it records exactly what the comparison is given. Indexes
        // that SQLite makes by itself have no SQL text, and group_concat leaves them out.
        const QString schemaBefore = db->value("SELECT group_concat(sql, ';') FROM sqlite_master").toString();
        const int versionBefore = db->userVersion();
        const schema::Mismatch mismatch = schema::compareWithProgram(*db, kind);
        // On failure the message names the object the comparison stopped at, which tells more than
        // the kind alone.
        QVERIFY2(mismatch.kind == found, qPrintable(mismatch.object));
        // The file itself is never written, whatever its version.
        QCOMPARE(db->value("SELECT group_concat(sql, ';') FROM sqlite_master").toString(), schemaBefore);
        QCOMPARE(db->userVersion(), versionBefore);
    }
};

// The moc file included below holds the meta-object code of the class; as the class is declared in
// a source file, the test would not link without it.
QALVOR_TEST(SchemaComparisonTest)
#include "schemacomparison_test.moc"
