/*
 * Checks the storage layer on freshly installed folders: which files and rows an installation
 * writes, how settings pass to a cleared year, how year names are judged, when the opener refuses
 * a file, and that a transaction spans the year and cards files together. Each test that needs an
 * installation makes its own TestFolder, so changes do not reach another test. Files are looked at
 * either directly through Database::open or through the context, whose session decides which year
 * is opened. Connections are closed at the points where a test goes on to read or copy the files
 * themselves.
 */
#include "core/database.h"
#include "core/installation.h"
#include "core/password.h"
#include "core/schema.h"
#include "core/settingsstorage.h"
#include "core/yeardatabase.h"
#include "core/yearfiles.h"
#include "core/yearliststorage.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace qalvor;
using qalvor::test::TestFolder;

namespace {

QStringList columnsOf(const Database &db, const QString &table)
{
    QStringList names;
    QSqlQuery query = db.run(QStringLiteral("PRAGMA table_info(") + table + u')');
    while (query.next())
        names << query.value(1).toString();
    return names;
}

// A table name cannot be bound as a parameter, so it is joined into the statement. Callers pass
// fixed names.
int rowCount(const Database &db, const QString &table)
{
    return db.value(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
}

// A file that cannot be opened reads as empty, the same as a file without content.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every row of every table, as text: what a file holds, whatever its page counters say.
QString dump(const QString &path)
{
    // The fixed order of tables and rows makes two dumps comparable as text. Where SQLite keeps
    // AUTOINCREMENT counters, their table is listed in sqlite_master as well and becomes part of
    // the dump. A table without rows leaves no line, and NULL looks the same as empty text.
    const auto db = Database::open(path);
    QString out;
    QSqlQuery tables = db->run("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name");
    while (tables.next()) {
        QSqlQuery rows = db->run("SELECT * FROM \"" + tables.value(0).toString() + "\" ORDER BY rowid");
        while (rows.next()) {
            out += tables.value(0).toString() + u':';
            for (int i = 0; i < rows.record().count(); ++i)
                out += rows.value(i).toString() + u'|';
            out += u'\n';
        }
    }
    return out;
}

} // namespace

class StorageTest : public QObject {
    Q_OBJECT
private slots:
    // Compares the columns in each installed file with the schema of its kind. Joining the names
    // with commas makes the order count, not just the presence of each column.
    void firstRunCreatesEveryFileWithItsTablesInOrder()
    {
        const TestFolder folder;
        const QString year = folder.year();
        QCOMPARE(year, QStringLiteral("2012-2013"));
        // A working year, a new-year template and a cleared-year template share one schema, and
        // the same holds for the three cards files. The year list has a kind of its own.
        const struct {
            QString file;
            schema::Kind kind;
        } files[] = {
            {year + ".mdb", schema::Kind::Year},        {"C" + year + ".mdb", schema::Kind::Cards},
            {"ANNEEVIDE.mdb", schema::Kind::Year},      {"AAI.mdb", schema::Kind::Year},
            {"CARTESVIDES.mdb", schema::Kind::Cards},   {"AAC.mdb", schema::Kind::Cards},
            {"ANNEES.mdb", schema::Kind::YearList},
        };
        for (const auto &f : files) {
            const auto db = Database::open(folder.file(f.file));
            QCOMPARE(db->userVersion(), schema::currentVersion(f.kind));
            for (const schema::Table &table : schema::tablesOf(f.kind))
                QCOMPARE(columnsOf(*db, table.name).join(u','), schema::columnList(table));
        }
        QCOMPARE(schema::yearTables().size(), size_t(26));
        QVERIFY(QFileInfo::exists(folder.file("TEST.doc")));
        QVERIFY(QFileInfo::exists(folder.file("green.skn")));
        // The mask picks out the read rights of the group and of others. An empty result means
        // neither may read the folder.
        QCOMPARE(QFileInfo(folder.path()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
    }

    // Writes the expected columns out literally. The test above takes its expectation from the
    // schema itself, so a column moved there would go unnoticed without this one.
    void fixedColumnPositions()
    {
        const QStringList tseries = QString(schema::columnList(*schema::findTable(schema::Kind::Year, "Tseries"))).split(u',');
        QCOMPARE(tseries.size(), 13);
        // Positions count from 0, so ann is the tenth of the 13 columns.
        QCOMPARE(tseries.at(9), QStringLiteral("ann"));
        QCOMPARE(tseries.at(11), QStringLiteral("dat"));
        QCOMPARE(tseries.at(12), QStringLiteral("dtf"));
        QCOMPARE(schema::columnList(*schema::findTable(schema::Kind::Year, "Tutilisateurs")),
                 QStringLiteral("aut,uti,mot,Dir,par,cla,etu,pro,cai,com,Arc"));
        QCOMPARE(schema::columnList(*schema::findTable(schema::Kind::Year, "Tcodes")), QStringLiteral("aut,cod,dec,cas,der"));
        QCOMPARE(schema::findTable(schema::Kind::Year, "Tcoffdevoirs")->columns.size(), size_t(29));
    }

    // A cleared year goes on as the same year: its name, institution and percent are carried, its start
    // date stays to be confirmed, and the days it had are kept to be proposed, even when it is cleared
    // again before they were confirmed.
    void clearedYearKeepsItsDays_data()
    {
        QTest::addColumn<QString>("kept");    // dat|dtf|rsv of the year cleared
        QTest::addColumn<QString>("cleared"); // eco|pou|ann|dat|dtf|rsv of the cleared year
        // The saved start date moves from dat to rsv and dat goes back to Rien, while the end date
        // stays in dtf.
        QTest::newRow("dates saved") << "2012-09-15|2013-09-14|" << "مدرسة الغد|12.5|2012-2013|Rien|2013-09-14|2012-09-15";
        // Here dat is already Rien. The proposal in rsv must survive as it is; copying dat over it
        // again would lose 2012-09-15.
        QTest::newRow("cleared again") << "Rien|2013-09-14|2012-09-15"
                                       << "مدرسة الغد|12.5|2012-2013|Rien|2013-09-14|2012-09-15";
        // No days were ever saved, so rsv has to stay empty and must not take over the word Rien.
        QTest::newRow("never saved") << "Rien||" << "مدرسة الغد|12.5|2012-2013|Rien||";
    }
    void clearedYearKeepsItsDays()
    {
        QFETCH(QString, kept);
        const TestFolder folder;
        // Two bars always give three parts because split keeps empty ones: "Rien||" becomes Rien
        // and two empty texts.
        const QStringList days = kept.split(u'|');
        {
            // The block ends the connection before the file is attached below. The column ann is
            // not set here, so the 2012-2013 expected later is the value the installation wrote.
            const auto year = Database::open(folder.file("2012-2013.mdb"));
            year->run("UPDATE Tseries SET eco = 'مدرسة الغد', pou = '12.5', dat = ?, dtf = ?, rsv = ?", {days[0], days[1], days[2]});
        }
        // Works on a copy, so the template AAI.mdb stays as installed.
        QVERIFY(QFile::copy(folder.file("AAI.mdb"), folder.file("cleared.mdb")));
        const auto cleared = Database::open(folder.file("cleared.mdb"));
        cleared->attach(folder.file("2012-2013.mdb"), "kept");
        // Reads from the attached schema named here and writes to the main one. The attach above
        // therefore has to come first.
        copyYearSettings(*cleared, "kept");
        const SettingsRow s = readSettings(*cleared);
        // The expected text comes from the data column named "cleared". The fields must be joined
        // in the order given beside that column: eco, pou, ann, dat, dtf, rsv.
        QTEST(QStringList({s.eco, s.pou, s.ann, s.dat, s.dtf, s.rsv}).join(u'|'), "cleared");
    }

    // Checks the rows of the working year first, then the two year templates, the two cards
    // templates and the year list, because each gets a different share of the starting rows.
    void firstRunRows()
    {
        const TestFolder folder;
        const QString year = folder.year();
        const auto yearDb = Database::open(folder.file(year + ".mdb"));
        const SettingsRow s = readSettings(*yearDb);
        QCOMPARE(s.ann, year);
        // Rien stands in dat as long as the start date has not been confirmed.
        QCOMPARE(s.dat, QStringLiteral("Rien"));
        QCOMPARE(s.eco, QStringLiteral("مدرسة النجاح"));
        QCOMPARE(s.pou, QString());
        QCOMPARE(s.nes, 1000000LL);
        QCOMPARE(s.num, 1LL);
        QCOMPARE(s.mtr, 1LL);
        QCOMPARE(s.cca, QStringLiteral("0"));
        QCOMPARE(s.ord, 1LL);
        QCOMPARE(s.rec, 1LL);
        QCOMPARE(rowCount(*yearDb, "Tseries"), 1);
        QCOMPARE(rowCount(*yearDb, "Tcoffdevoirs"), 1);
        QCOMPARE(rowCount(*yearDb, "Tcoffdevoirs1"), 1);

        const QList<CalendarYear> calendar = readCalendar(*yearDb);
        QVERIFY(calendar.size() >= 8 && calendar.size() <= 12);
        // The calendar begins one year before the installed year, which is 2012-2013 here.
        QCOMPARE(calendar.first().name, QStringLiteral("2011-2012"));
        // Entries must follow each other without a gap: 2011-2012 is followed by 2012-2013, and
        // each name has to agree with its two numbers.
        for (qsizetype i = 0; i < calendar.size(); ++i) {
            QCOMPARE(calendar[i].secondYear, calendar[i].firstYear + 1);
            QCOMPARE(calendar[i].name, yearfiles::yearName(calendar[i].firstYear));
            if (i > 0)
                QCOMPARE(calendar[i].firstYear, calendar[i - 1].firstYear + 1);
        }

        const auto user = yearDb->firstRow("SELECT uti, mot, Dir, par, cla, etu, pro, cai, com, Arc FROM Tutilisateurs");
        QVERIFY(user);
        QCOMPARE(user->value(0).toString(), TestFolder::kUser);
        // The stored hash carries its cost: Argon2id with 64 MiB and two passes, whatever tests copy.
        QVERIFY(user->value(1).toString().startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$")));
        // A salted hash differs each time, so the stored text cannot be compared with a fixed one
        // and has to be verified against the password.
        QVERIFY(password::verify(user->value(1).toString(), TestFolder::kPassword));
        // Fields 2 to 9 are the eight columns from Dir to Arc, and the first user has 1 in each of
        // them.
        for (int i = 2; i < 10; ++i)
            QCOMPARE(user->value(i).toInt(), 1);

        // The new-year template has no settings, coefficients, users or codes; the cleared-year
        // template is ready for work but holds no user and so no password: a cleared year takes the
        // users of the year it replaces.
        const auto empty = Database::open(folder.file("ANNEEVIDE.mdb"));
        for (const char *table : {"Tseries", "Tcoffdevoirs", "Tutilisateurs", "Tcodes", "Tcaisse", "Tjournal", "Tbank"})
            QCOMPARE(rowCount(*empty, table), 0);
        // Unlike Tcoffdevoirs, this table has its row even in the new-year template, and the
        // calendar is there in full as well.
        QCOMPARE(rowCount(*empty, "Tcoffdevoirs1"), 1);
        QCOMPARE(rowCount(*empty, "Tannees"), calendar.size());
        const auto cleared = Database::open(folder.file("AAI.mdb"));
        QCOMPARE(readSettings(*cleared).dat, QStringLiteral("Rien"));
        QCOMPARE(rowCount(*cleared, "Tutilisateurs"), 0);
        QCOMPARE(rowCount(*cleared, "Tseries"), 1);
        QCOMPARE(rowCount(*cleared, "Tcoffdevoirs"), 1);

        // Both cards templates start with one Tcartes row and no report cards.
        for (const char *cards : {"CARTESVIDES.mdb", "AAC.mdb"}) {
            const auto db = Database::open(folder.file(QString::fromLatin1(cards) ));
            QCOMPARE(rowCount(*db, "Tcartes"), 1);
            QCOMPARE(rowCount(*db, "Tbulletin"), 0);
        }

        const QList<YearListRow> years = readYearList(folder.path());
        QCOMPARE(years.size(), 1);
        QCOMPARE(years.first().year, year);
        // The flags are stored as text, so they are compared with "1" and "0" and not with
        // numbers.
        QCOMPARE(years.first().inUse, QStringLiteral("1"));
        QCOMPARE(years.first().erased, QStringLiteral("0"));
    }

    // The bounds lie in cof5 to cof14. For k = 1 the first loop compares cof6 with cof5, for k = 5
    // cof14 with cof13. The second loop then checks that the lower bounds cof5, cof7 and so on to
    // cof13 fall at each step, so no range is empty or reversed.
    void coefficientDefaultsAreChainedRanges()
    {
        const TestFolder folder;
        const auto db = Database::open(folder.file(folder.year() + ".mdb"));
        const auto row = db->firstRow("SELECT * FROM Tcoffdevoirs1");
        QVERIFY(row);
        for (int k = 1; k < 6; ++k) // upper bound of each range is the lower bound of the one before
            QCOMPARE(row->value(QStringLiteral("cof%1").arg(4 + 2 * k)).toString(),
                     row->value(QStringLiteral("cof%1").arg(3 + 2 * k)).toString());
        // Compared as numbers, because as text "9" would come after "10".
        for (int k = 1; k < 5; ++k)
            QVERIFY(row->value(QStringLiteral("cof%1").arg(5 + 2 * k)).toDouble()
                    < row->value(QStringLiteral("cof%1").arg(3 + 2 * k)).toDouble());
    }

    void installationRefusesAnInstalledFolderAndBadRequests()
    {
        const TestFolder folder;
        // The raw bytes are compared afterwards, so even a rewrite that leaves the same rows would
        // be noticed.
        const QByteArray before = contents(folder.file("ANNEES.mdb"));
        // Every value in this request is acceptable in itself, so the refusal has to come from the
        // folder being installed already.
        QVERIFY_THROWS_EXCEPTION(installation::InstallationError,
                                 installation::install(folder.path(), {"x", "other", "pw", QDate(2013, 10, 1)}));
        QCOMPARE(contents(folder.file("ANNEES.mdb")), before);

        QTemporaryDir empty;
        QVERIFY_THROWS_EXCEPTION(installation::InstallationError,
                                 installation::install(empty.path(), {"x", "", "pw", QDate(2013, 10, 1)}));
        // A password of blanks only counts as missing, just like the empty user name above.
        QVERIFY_THROWS_EXCEPTION(installation::InstallationError,
                                 installation::install(empty.path(), {"x", "user", "  ", QDate(2013, 10, 1)}));
        QVERIFY(!installation::isInstalled(empty.path()));
        // Hidden entries are listed as well, so a lock or temporary file left by a refused
        // installation would show up.
        QCOMPARE(QDir(empty.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // A valid name is two four-digit years that follow each other, and nothing else. The row with
    // a final line break matters because $ in a regular expression also matches just before one.
    void yearNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("year") << "2012-2013" << true;
        QTest::newRow("gap of two") << "2012-2014" << false;
        QTest::newRow("reversed") << "2013-2012" << false;
        QTest::newRow("path") << "../2012-2013" << false;
        QTest::newRow("separator") << "2012/2013" << false;
        QTest::newRow("trailing") << "2012-2013.mdb" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("short") << "12-13" << false;
        QTest::newRow("final line break") << "2012-2013\n" << false;
        QTest::newRow("leading line break") << "\n2012-2013" << false;
    }
    void yearNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(yearfiles::isValidYearName(name), valid);
        // An invalid name gives an empty path, so a caller can tell from the path alone that there
        // is no file to open.
        QCOMPARE(yearfiles::yearDatabase(QStringLiteral("/data"), name).isEmpty(), !valid);
    }

    // The school year turns on 1 September: that day already belongs to 2012-2013, and 31 August
    // of the next year still does.
    void schoolYearByDate()
    {
        QCOMPARE(yearfiles::schoolYearOf(QDate(2012, 9, 1)), QStringLiteral("2012-2013"));
        QCOMPARE(yearfiles::schoolYearOf(QDate(2013, 8, 31)), QStringLiteral("2012-2013"));
    }

    void openerFollowsTheWorkingYear()
    {
        const TestFolder folder;
        auto context = folder.context();
        const Database &db = context->year().cont1();
        QCOMPARE(context->year().year(), folder.year());
        // B goes in before A, so the expected A, B can only come from the reading order and not
        // from the order of insertion.
        db.run("INSERT INTO Tclasses (cla, num, act) VALUES ('B', 2, '1')");
        db.run("INSERT INTO Tclasses (cla, num, act) VALUES ('A', 1, '1')");
        // readingOrder supplies the ordering clause as text that is appended directly to the
        // statement.
        QSqlQuery query = context->year().cont1().run("SELECT cla FROM Tclasses" + schema::readingOrder(schema::Kind::Year, "Tclasses"));
        QStringList order;
        while (query.next())
            order << query.value(0).toString();
        QCOMPARE(order, QStringList({"A", "B"}));

        // Label empty: panel 9 names the year. Neither names a file: a clean failure, connection closed.
        context->session().setStartYear(QString());
        // With no start year set, the opener falls back to the year shown in the panel and arrives
        // at the same file.
        QCOMPARE(context->year().cont1().path(), folder.file(folder.year() + ".mdb"));
        // A well-formed name without a file. Opening has to fail and must also give up the
        // connection to the earlier year, as isOpen() shows.
        context->session().setPanel(Session::Year, "2020-2021");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, context->year().cont1());
        QVERIFY(!context->year().isOpen());
        context->session().setPanel(Session::Year, "../../etc");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, context->year().cont1());
    }

    void openerRefusesAMissingTableOrAForeignFile()
    {
        const TestFolder folder;
        {
            const auto db = Database::open(folder.file(folder.year() + ".mdb"));
            // The stored version stays current, so no upgrade runs and the missing table has to be
            // noticed by the opener's own check.
            db->run("DROP TABLE Tbank");
        }
        auto context = folder.context();
        try {
            context->year().cont1();
            QFAIL("a year without Tbank opened");
        } catch (const DatabaseError &error) {
            // The error has to name the missing table, not just report that opening failed.
            QVERIFY(error.text().contains("Tbank"));
        }
        QFile foreign(folder.file("ANNEES.mdb"));
        QVERIFY(foreign.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The 15 characters repeated 200 times give 3000 bytes that do not begin with the header
        // SQLite looks for. Closing the file writes them out before the list is read.
        foreign.write(QByteArray("Standard Jet DB").repeated(200));
        foreign.close();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, readYearList(folder.path()));
    }

    void failedTransactionLeavesBothFilesUnchanged()
    {
        const TestFolder folder;
        auto context = folder.context();
        const Database &db = context->year().withCards();
        const QString yearFile = folder.file(folder.year() + ".mdb");
        const QString cardsFile = folder.file("C" + folder.year() + ".mdb");
        // Both dumps are taken after the cards file is attached and before the transaction begins,
        // so they hold exactly what a rollback has to restore.
        const QString yearBefore = dump(yearFile);
        const QString cardsBefore = dump(cardsFile);
        try {
            // Leaving the block without commit() rolls back. The third statement throws after one
            // row has gone into each file, and the Transaction is destroyed before the catch block
            // runs.
            Transaction transaction(db);
            db.run("INSERT INTO Tclasses (cla, num, act) VALUES ('A', 1, '1')");
            db.run("INSERT INTO cards.Tnni (ser, nom) VALUES ('0000001', 'x')");
            db.run("INSERT INTO NoSuchTable VALUES (1)");
            transaction.commit();
            QFAIL("the failing statement did not throw");
        } catch (const DatabaseError &) {
        }
        // First asked on the same connection, then, once it is closed, checked in the files
        // themselves. An open connection could still see a state that the files do not have.
        QCOMPARE(db.value("SELECT count(*) FROM Tclasses").toInt(), 0);
        QCOMPARE(db.value("SELECT count(*) FROM cards.Tnni").toInt(), 0);
        context->year().close();
        QCOMPARE(dump(yearFile), yearBefore);
        QCOMPARE(dump(cardsFile), cardsBefore);

        // A committed transaction reaches both files.
        const Database &again = context->year().withCards();
        {
            Transaction transaction(again);
            again.run("INSERT INTO Tclasses (cla, num, act) VALUES ('A', 1, '1')");
            again.run("INSERT INTO cards.Tnni (ser, nom) VALUES ('0000001', 'x')");
            transaction.commit();
        }
        context->year().close();
        // Read through a separate connection after closing, so the row is known to have reached
        // the cards file and not just the session.
        QCOMPARE(Database::open(cardsFile)->value("SELECT count(*) FROM Tnni").toInt(), 1);
    }

    // Beyond the round trip this settles the edge cases: a blank at the end makes a different
    // password, and an empty or unreadable stored value accepts nothing, not even an empty
    // password.
    void passwordHashRoundTrip()
    {
        const QString stored = password::hash(QStringLiteral("كلمة سر"));
        QVERIFY(stored.startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(!stored.contains(QStringLiteral("كلمة")));
        QVERIFY(password::verify(stored, QStringLiteral("كلمة سر")));
        QVERIFY(!password::verify(stored, QStringLiteral("كلمة سر ")));
        QVERIFY(!password::verify(stored, QString()));
        QVERIFY(!password::verify(QString(), QString()));
        QVERIFY(!password::verify(QStringLiteral("not a hash"), QStringLiteral("x")));
        // The same password gives two different hashes because each gets its own salt, so equal
        // passwords cannot be recognised by comparing what is stored.
        QVERIFY(password::hash(QStringLiteral("a")) != password::hash(QStringLiteral("a")));
    }
};

QALVOR_TEST(StorageTest)
#include "storage_test.moc"
