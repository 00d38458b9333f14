/*
 * Exercises the file operations on a folder of year databases, using real files in temporary
 * folders. A name is first sorted into a family, and only a name of a known family gets a path;
 * the operations on such names then report a status that the tests compare. Tests of plain file
 * handling write a few bytes under valid names, while those that need SQLite work on an installed
 * TestFolder. Between them they cover what must happen before bytes are copied: the shared
 * connection closed and a leftover journal rolled back.
 */
#include "core/appcontext.h"
#include "core/database.h"
#include "core/filesteps.h"
#include "core/onlinebackup.h"
#include "core/openconnections.h"
#include "core/yeardatabase.h"
#include "core/yearfiles.h"
#include "core/yearfolder.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace qalvor;
using namespace qalvor::yearfiles;
using qalvor::test::TestFolder;
using Status = filesteps::Result::Status;

namespace {

// A failed QVERIFY returns from this helper only: the test is marked failed, but its caller runs
// on. WriteOnly truncates, so an existing file is replaced whole.
void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as empty, so a comparison with expected bytes fails on it.
QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden and system entries are listed too, so that a leftover part file or a dangling link would
// show. The order by name lets the result be compared with a fixed list.
QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

class YearFilesTest : public QObject {
    Q_OBJECT
private slots:
    // Only names of the program's own files become paths; anything else is refused.
    void familiesOfNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("family");
        QTest::newRow("year list") << "ANNEES.mdb" << int(Family::YearList);
        QTest::newRow("cleared template") << "AAI.mdb" << int(Family::ClearedYearTemplate);
        QTest::newRow("year") << "2012-2013.mdb" << int(Family::Year);
        QTest::newRow("cards") << "C2012-2013.mdb" << int(Family::Cards);
        QTest::newRow("archived") << "R2010-2011.mdb" << int(Family::Archived);
        QTest::newRow("erased") << "2010-2011_3.txt" << int(Family::Erased);
        QTest::newRow("stamped") << "5-3-2013-9-7-4.mdb" << int(Family::StampedYear);
        QTest::newRow("stamped cards") << "C11-1-2013-1-0-5.mdb" << int(Family::StampedCards);
        // The second year must be the first plus one: 2012-2013 is a year, 2012-2014 is not.
        QTest::newRow("years not following") << "2012-2014.mdb" << int(Family::Unknown);
        QTest::newRow("erasure number zero") << "2010-2011_0.txt" << int(Family::Unknown);
        QTest::newRow("erasure with leading zero") << "2010-2011_03.txt" << int(Family::Unknown);
        QTest::newRow("erasure in the other order") << "3_2010-2011.txt" << int(Family::Unknown);
        QTest::newRow("padded stamp") << "05-03-2013-09-07-04.mdb" << int(Family::Unknown);
        // Right in form, but 31 February is no date, so matching the digits is not enough.
        QTest::newRow("stamp of no day") << "31-2-2013-9-7-4.mdb" << int(Family::Unknown);
        QTest::newRow("path") << "../2012-2013.mdb" << int(Family::Unknown);
        QTest::newRow("journal") << "2012-2013.mdb-journal" << int(Family::Unknown);
        QTest::newRow("line break") << "2012-2013\n.mdb" << int(Family::Unknown);
        QTest::newRow("other file") << "notes.mdb" << int(Family::Unknown);
    }
    void familiesOfNames()
    {
        QFETCH(QString, name);
        QFETCH(int, family);
        QCOMPARE(int(familyOf(name)), family);
        const YearFolder folder(QDir::tempPath());
        // path() must be empty exactly for the names familyOf() does not know, which keeps the two
        // in step.
        QCOMPARE(folder.path(name).isEmpty(), family == int(Family::Unknown));
    }

    // Stamps of different moments never meet although no part is padded.
    void stampsOfMoments()
    {
        QCOMPARE(clearStamp(QDateTime(QDate(2013, 3, 5), QTime(9, 7, 4))), QStringLiteral("5-3-2013-9-7-4"));
        // 11 January and 1 November at the same time of day: without separators both would begin
        // 111, but the dashes keep 11-1 and 1-11 apart.
        QCOMPARE(clearStamp(QDateTime(QDate(2013, 1, 11), QTime(1, 0, 5))), QStringLiteral("11-1-2013-1-0-5"));
        QCOMPARE(clearStamp(QDateTime(QDate(2013, 11, 1), QTime(1, 0, 5))), QStringLiteral("1-11-2013-1-0-5"));
        QCOMPARE(erasureName(QStringLiteral("2010-2011"), 3), QStringLiteral("2010-2011_3"));
        QCOMPARE(erasedYearFileName(QStringLiteral("2010-2011_3")), QStringLiteral("2010-2011_3.txt"));
        // A single year is not the name of a school year, so the result is empty instead of a name
        // built from it.
        QVERIFY(erasureName(QStringLiteral("2010"), 3).isEmpty());
    }

    // A copy or a rename never replaces what stands at the new name, and a refused or cancelled copy
    // leaves nothing behind.
    void nothingIsReplaced()
    {
        QTemporaryDir dir;
        const YearFolder folder(dir.path());
        write(folder.path("R2010-2011.mdb"), "archived");
        write(folder.path("2010-2011_1.txt"), "erased");
        QCOMPARE(folder.copy("R2010-2011.mdb", "2010-2011_1.txt").status, Status::Exists);
        QCOMPARE(folder.rename("R2010-2011.mdb", "2010-2011_1.txt").status, Status::Exists);
        QCOMPARE(folder.copy("R2009-2010.mdb", "R2008-2009.mdb").status, Status::Missing);
        QCOMPARE(folder.copy("R2010-2011.mdb", "../R2010-2011.mdb").status, Status::Outside);
        QCOMPARE(read(folder.path("2010-2011_1.txt")), QByteArray("erased"));

        // The progress callback stops the copy by returning false.
        const auto cancelled = folder.copy("R2010-2011.mdb", "R2008-2009.mdb", [](qint64, qint64) { return false; });
        QCOMPARE(cancelled.status, Status::Cancelled);
        // Neither the target nor a part file of the cancelled copy remains, and the source is
        // still there.
        QCOMPARE(namesIn(dir.path()), QStringList({"2010-2011_1.txt", "R2010-2011.mdb"}));

        QVERIFY(folder.copy("R2010-2011.mdb", "R2008-2009.mdb").ok());
        QCOMPARE(read(folder.path("R2008-2009.mdb")), QByteArray("archived"));
        // 0x0077 covers Qt's read, write and execute bits for group and others, so the copy must
        // be open to its owner alone.
        QCOMPARE(QFile::permissions(folder.path("R2008-2009.mdb")) & 0x0077, QFileDevice::Permissions());
    }

    // A name that leads out of the folder through a symbolic link is refused before anything is read.
    void linksLeadingOutAreRefused()
    {
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        write(elsewhere.filePath("secret"), "secret");
        // The link itself has a valid archived name, so only the place it leads to can be the
        // reason for the refusals below.
        QVERIFY(QFile::link(elsewhere.filePath("secret"), QDir(dir.path()).filePath("R2010-2011.mdb")));
        const YearFolder folder(dir.path());
        QVERIFY(folder.path("R2010-2011.mdb").isEmpty());
        QCOMPARE(folder.copy("R2010-2011.mdb", "2010-2011_1.txt").status, Status::Outside);
        QCOMPARE(folder.remove("R2010-2011.mdb").status, Status::Outside);
        QCOMPARE(read(elsewhere.filePath("secret")), QByteArray("secret"));
    }

    // Before a year's file is copied or moved, the shared opener's connection to it closes; the next
    // use opens it again.
    void theSharedConnectionIsReleased()
    {
        const TestFolder installed;
        const auto context = installed.context();
        const Database &db = context->year().withCards();
        const QString yearFile = yearDatabase(installed.path(), installed.year());
        const QString cardsFile = cardsDatabase(installed.path(), installed.year());
        QCOMPARE(openconnections::usesOf(yearFile).size(), 1);
        QCOMPARE(openconnections::usesOf(cardsFile).size(), 1);
        // One connection serves both files: the use recorded for the cards file is the very
        // Database the context handed out.
        QCOMPARE(openconnections::usesOf(cardsFile).first().db, &db);

        const YearFolder folder(installed.path());
        // The release names the cards file alone, yet it closes the whole connection and so frees
        // the year's file with it.
        QVERIFY(folder.release(cardsDatabaseName(installed.year())).ok());
        QVERIFY(!context->year().isOpen());
        QVERIFY(openconnections::usesOf(yearFile).isEmpty());
        QVERIFY(openconnections::usesOf(cardsFile).isEmpty());

        // A connection nobody can close keeps its file.
        const auto held = Database::open(yearFile);
        // held was opened directly, not through the context's shared opener, so release() cannot
        // close it and rename() must refuse as well. It has to stay alive until the last check.
        QCOMPARE(folder.release(yearDatabaseName(installed.year())).status, Status::InUse);
        QCOMPARE(folder.rename(yearDatabaseName(installed.year()), "R2012-2013.mdb").status, Status::InUse);
        QVERIFY(QFile::exists(yearFile));
    }

    // A journal a crash left beside a file is rolled back before the file is copied, so the copy
    // holds only what was committed. A journal whose header a commit zeroed holds nothing to roll back:
    // the file is copied as it stands and the journal goes.
    void aHotJournalIsRolledBackFirst_data()
    {
        QTest::addColumn<bool>("zeroed");
        QTest::newRow("hot") << false;
        QTest::newRow("header zeroed by a commit") << true;
    }

    void aHotJournalIsRolledBackFirst()
    {
        QFETCH(bool, zeroed);
        const TestFolder installed;
        const QString file = installed.file("2012-2013.mdb");
        // Read before the transaction starts; its size is what the rolled back copy must return
        // to.
        const QByteArray committed = read(file);
        {
            // A write caught half way: the journal keeps the old pages, the file the new ones.
            const auto db = Database::open(file);
            // In DELETE mode the old pages go to a separate file named after the database with
            // -journal added, which is the file the rest of the test relies on.
            db->run("PRAGMA journal_mode=DELETE");
            db->run("BEGIN IMMEDIATE");
            db->run("UPDATE Tseries SET eco = 'half written'");
            // With room for a single page, SQLite has to spill changed pages into the database
            // file before any commit. With a roomy cache the file could still hold only old pages,
            // and there would be nothing to roll back.
            db->run("PRAGMA cache_size=1");
            for (int i = 0; i < 200; ++i)
                db->run("INSERT INTO Tcodes (cod, dec, cas, der) VALUES (?, ?, 'x', '')", {i + 1, QString(200, u'x')});
            // Proves that the journal has reached the disk; otherwise the snapshots below would
            // not show a write cut short.
            QVERIFY(QFileInfo(file + "-journal").size() > 0);
            // Both snapshots are taken inside the open transaction, so together they are what a
            // crash at this moment would leave.
            QFile::copy(file, installed.file("half.bin"));
            QFile::copy(file + "-journal", installed.file("half.journal"));
            // Ends the transaction so that the connection closes normally; the crashed state is
            // then put back from the snapshots.
            db->run("ROLLBACK");
        }
        // QFile::copy never overwrites, so the file has to go before its snapshot can take its
        // place.
        QFile::remove(file);
        QFile::copy(installed.file("half.bin"), file);
        QByteArray journal = read(installed.file("half.journal"));
        // SQLite's rollback journal starts with a 28-byte header. Once it is zeroed the journal no
        // longer counts as hot, although its page records still follow.
        if (zeroed)
            journal.replace(0, 28, QByteArray(28, '\0'));
        write(file + "-journal", journal);

        const YearFolder folder(installed.path());
        QVERIFY(folder.copy("2012-2013.mdb", "R2012-2013.mdb").ok());
        QVERIFY(!QFile::exists(file + "-journal"));
        if (zeroed) {
            // With nothing to roll back the copy equals the snapshot byte for byte, half-written
            // rows included, so the checks on committed content below do not apply.
            QCOMPARE(read(folder.path("R2012-2013.mdb")), read(installed.file("half.bin")));
            return;
        }
        const auto copy = Database::open(folder.path("R2012-2013.mdb"));
        QCOMPARE(copy->value("SELECT count(*) FROM Tcodes").toInt(), 0);
        QVERIFY(copy->value("SELECT eco FROM Tseries").toString() != QLatin1String("half written"));
        // The 200 inserted rows had made the file grow; rolling back also cuts it to its length
        // before the transaction.
        QCOMPARE(read(folder.path("R2012-2013.mdb")).size(), committed.size());
    }

    // A working copy takes the place of its file; run again once it has, nothing more happens.
    void aWorkingCopyTakesThePlaceOnce()
    {
        QTemporaryDir dir;
        const YearFolder folder(dir.path());
        write(folder.path("2010-2011.mdb"), "old");
        write(folder.path(YearFolder::workingName("2010-2011.mdb")), "new");
        QVERIFY(folder.swapIn(YearFolder::workingName("2010-2011.mdb"), "2010-2011.mdb").ok());
        // The working copy is gone by now, and the call still reports success, so a caller cut
        // short after the swap can simply repeat it.
        QVERIFY(folder.swapIn(YearFolder::workingName("2010-2011.mdb"), "2010-2011.mdb").ok());
        QCOMPARE(read(folder.path("2010-2011.mdb")), QByteArray("new"));
        QCOMPARE(namesIn(dir.path()), QStringList({"2010-2011.mdb"}));
    }

    // The online backup copies a file a connection holds open, its last commit included.
    void theOnlineBackupCopiesAFileInUse()
    {
        const TestFolder installed;
        const auto db = Database::open(installed.file("2012-2013.mdb"));
        db->run("UPDATE Tseries SET eco = 'committed while open'");
        const QString copy = installed.file("copy.mdb");
        qint64 last = 0;
        // Keeps the last count reported and lets the copy go on. A count beyond the total would
        // return false, cancel the copy and fail the check on ok().
        const auto progress = [&last](qint64 done, qint64 total) {
            last = done;
            return done <= total;
        };
        QVERIFY(onlinebackup::copyInUse(*db, "main", copy, progress).ok());
        QVERIFY(last > 0);
        // The target now exists, and the online backup refuses to replace it just as a plain copy
        // does.
        QCOMPARE(onlinebackup::copyInUse(*db, "main", copy).status, Status::Exists);
        const auto copied = Database::open(copy);
        QCOMPARE(copied->value("SELECT eco FROM Tseries").toString(), QStringLiteral("committed while open"));
        // The data was copied from under an open connection, so the structure of the new file is
        // checked as well as its content.
        QCOMPARE(copied->value("PRAGMA quick_check").toString(), QStringLiteral("ok"));
        QCOMPARE(onlinebackup::copyInUse(*db, "main", installed.file("stopped.mdb"), [](qint64, qint64) { return false; }).status,
                 Status::Cancelled);
        QVERIFY(!QFile::exists(installed.file("stopped.mdb")));
    }
};

QALVOR_TEST(YearFilesTest)
#include "yearfiles_test.moc"
