#include "archivesfixture.h"

#include "core/database.h"
#include "core/displaytext.h"
#include "core/money.h"
#include "core/pendingwork.h"
#include "core/schema.h"
#include "core/yeardatabase.h"
#include "core/yearfiles.h"
#include "core/yearliststorage.h"
#include "fees/accountstorage.h"
#include "support/testregistry.h"
#include "years/backup.h"
#include "years/backupinspection.h"
#include "years/backuprestore.h"
#include "years/backupstaging.h"
#include "years/interruptedwork.h"
#include "years/newyear.h"
#include "years/yearclearing.h"
#include "years/yearerasure.h"
#include "years/yearstexts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace qalvor;
using namespace qalvor::years;
using qalvor::test::ArchivesFixture;
using Status = filesteps::Result::Status;
using Kind = RestoreOutcome::Kind;

namespace {

const QDateTime kLater(QDate(2012, 11, 2), QTime(8, 5, 0));

// The files of the folder a backup carries: the program's, without the erased years unless asked.
QMap<QString, QByteArray> databases(const QMap<QString, QByteArray> &files, bool withErased)
{
    QMap<QString, QByteArray> kept;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const auto family = yearfiles::familyOf(it.key());
        if (family != yearfiles::Family::Unknown && (withErased || family != yearfiles::Family::Erased))
            kept.insert(it.key(), it.value());
    }
    return kept;
}

// A backup of the fixture's folder, made with no connection open: byte for byte.
QString backUpClosed(ArchivesFixture &f, const QTemporaryDir &place, bool withErased = true)
{
    f.context().year().close();
    const QString target = QDir(place.path()).filePath("Qalvor");
    const auto result = backUpFolder(f.folder(), target, withErased);
    return result.ok() ? target : QString();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Plays the year operations a row names, in order, on the fixture's folder.
void play(ArchivesFixture &f, const QStringList &operations)
{
    for (const QString &operation : operations) {
        if (operation == QLatin1String("newyear")) {
            f.context().year().close();
            const NewYearChoice choice{"2012-2013", "2013-2014", "2013-2014", QDate(2013, 10, 1)};
            QCOMPARE(openNewYear(f.context(), choice, {Money::fromCents(0), Money::fromCents(0), Money::fromCents(0)}),
                     NewYearOutcome::Opened);
        } else if (operation == QLatin1String("erase")) {
            QCOMPARE(eraseYear(f.context(), "2010-2011"), Erasure::Erased);
        } else if (operation == QLatin1String("clear")) {
            QVERIFY(clearWorkingYear(f.context()));
        }
    }
    f.context().year().close();
}

// The year list names exactly the years whose files are there: the year in use its two databases,
// an archived year its archived database, and no year database or archived database is unlisted.
void checkListedFiles(const QString &folder)
{
    QStringList listed;
    for (const YearListRow &row : readYearList(folder)) {
        if (row.erased == QLatin1String("1"))
            continue;
        if (row.inUse == QLatin1String("1"))
            listed << yearfiles::yearDatabaseName(row.year) << yearfiles::cardsDatabaseName(row.year);
        else
            listed << yearfiles::archivedYearName(row.year);
    }
    QStringList present;
    for (const QString &name : QDir(folder).entryList(QDir::Files)) {
        const auto family = yearfiles::familyOf(name);
        if (family == yearfiles::Family::Year || family == yearfiles::Family::Archived || listed.contains(name))
            present << name;
    }
    listed.sort();
    QCOMPARE(present, listed);
}

// The year the folder's list has in use.
QString inUseOf(const QString &folder)
{
    for (const YearListRow &row : readYearList(folder)) {
        if (row.inUse == QLatin1String("1"))
            return row.year;
    }
    return {};
}

// Gives every file of the backup the same moment, the newest file a later one: the backup's date.
QDateTime dateFiles(const QString &backup, const QString &newest)
{
    const QDateTime taken(QDate(2012, 10, 1), QTime(9, 45));
    for (const QString &name : QDir(backup).entryList(QDir::Files)) {
        QFile file(QDir(backup).filePath(name));
        file.open(QIODevice::ReadWrite);
        file.setFileTime(name == newest ? taken : taken.addSecs(-3600), QFileDevice::FileModificationTime);
    }
    return taken;
}

} // namespace

class BackupTest : public QObject {
    Q_OBJECT
private slots:
    // A backup holds every database of the folder, byte for byte, in a folder of its owner's; the
    // erased years only when asked.
    void backupCarriesEveryDatabase_data()
    {
        QTest::addColumn<bool>("withErased");
        QTest::newRow("with the erased years") << true;
        QTest::newRow("without them") << false;
    }
    void backupCarriesEveryDatabase()
    {
        QFETCH(bool, withErased);
        ArchivesFixture f;
        QCOMPARE(eraseYear(f.context(), "2010-2011"), Erasure::Erased);
        QVERIFY(clearWorkingYear(f.context()));
        QTemporaryDir place;
        const QString target = backUpClosed(f, place, withErased);
        QVERIFY(!target.isEmpty());
        const auto expected = databases(f.files(), withErased);
        QVERIFY(expected.contains("2010-2011_1.txt") == withErased);
        QVERIFY(expected.contains("1-10-2012-10-30-15.mdb"));
        QCOMPARE(test::filesOf(target), expected);
        QCOMPARE(QFile::permissions(target) & 0x0077, QFileDevice::Permissions());
        QCOMPARE(test::entriesOf(place.path()), QStringList({"Qalvor"}));
    }

    // The working year stays open during a backup: its files are copied by the online backup, with
    // what was last committed.
    void aBackupOfFilesInUse()
    {
        ArchivesFixture f;
        const Database &db = f.context().year().withCards();
        db.run("UPDATE Tseries SET eco = 'committed just before'");
        QTemporaryDir place;
        const QString target = QDir(place.path()).filePath("Qalvor");
        QVERIFY(backUpFolder(f.folder(), target, false).ok());
        QVERIFY(f.context().year().isOpen());
        const auto copy = Database::open(QDir(target).filePath("2012-2013.mdb"));
        QCOMPARE(copy->value("SELECT eco FROM Tseries").toString(), QStringLiteral("committed just before"));
        QCOMPARE(copy->value("PRAGMA quick_check").toString(), QStringLiteral("ok"));
        QVERIFY(QFile::exists(QDir(target).filePath("C2012-2013.mdb")));
    }

    // A place that already holds files is refused, an empty folder taken; a cancelled backup leaves
    // nothing; a cancelled save dialog is the error message; a place holding a whole backup is no error.
    void backupRefusals()
    {
        ArchivesFixture f;
        QTemporaryDir place;
        const QString target = QDir(place.path()).filePath("Qalvor");
        QVERIFY(QDir().mkdir(target));
        writeFile(QDir(target).filePath("old.mdb"), "earlier backup");
        QCOMPARE(backUpFolder(f.folder(), target, false).status, Status::Exists);
        QCOMPARE(test::entriesOf(target), QStringList({"old.mdb"}));

        QVERIFY(QFile::remove(QDir(target).filePath("old.mdb")));
        QCOMPARE(backUpFolder(f.folder(), target, false, [](qint64 done, qint64) { return done == 0; }).status,
                 Status::Cancelled);
        QCOMPARE(test::entriesOf(place.path()), QStringList({"Qalvor"}));
        QCOMPARE(test::entriesOf(target), QStringList());
        QVERIFY(backUpFolder(f.folder(), target, false).ok());

        f.prompter().clear();
        backUp(f.context(), false, {});
        QCOMPARE(f.prompter().shown.first().caption, texts::kChooseBackupPlace);
        QCOMPARE(f.prompter().shown.first().text, proposedBackupPlace());
        QCOMPARE(f.prompter().last().text, texts::kBackupFailed);
        QCOMPARE(f.prompter().last().icon, Prompter::Icon::Warning);

        // A place holding a whole backup is said to hold one, and it stays as it is; once a file of it
        // lost its header, it is a place that holds files, as any other.
        const auto backup = test::filesOf(target);
        f.prompter().fileAnswers = {target};
        backUp(f.context(), false, {});
        QCOMPARE(f.prompter().last().text, texts::kPlaceHoldsBackup.arg(leftToRightPath(target)));
        QCOMPARE(f.prompter().last().icon, Prompter::Icon::Information);
        QCOMPARE(test::filesOf(target), backup);
        writeFile(QDir(target).filePath("C2012-2013.mdb"), "not a database");
        f.prompter().fileAnswers = {target};
        backUp(f.context(), false, {});
        QCOMPARE(f.prompter().last().text,
                 texts::kBackupFailed + u'\n' + texts::kBackupFolderTaken.arg(leftToRightPath(target)));
        QCOMPARE(f.prompter().last().icon, Prompter::Icon::Warning);

        f.prompter().fileAnswers = {QDir(place.path()).filePath("second")};
        backUp(f.context(), false, [](qint64, qint64) { return false; });
        QCOMPARE(f.prompter().last().text, texts::kBackupCancelled);

        f.prompter().fileAnswers = {QDir(place.path()).filePath("second")};
        backUp(f.context(), false, {});
        QCOMPARE(f.prompter().last().text, texts::kSucceeded);
        QCOMPARE(f.prompter().last().icon, Prompter::Icon::Information);
    }

    // A backup restored over a folder that changed since, or over another installation, gives back its
    // files byte for byte and leaves the folder holding nothing else: the files it replaces and the
    // year databases it does not hold wait in a folder of their own, the year list names exactly the
    // years present, and the next year opens. The office is asked first, with the backup's date and
    // the year whose data go, and told where the files went.
    void restoreLeavesTheBackupsFiles_data()
    {
        QTest::addColumn<QStringList>("backedUp"); // the operations before the backup
        QTest::addColumn<QStringList>("replaced"); // the operations on the folder it is restored into
        QTest::addColumn<bool>("withErased");
        QTest::newRow("a backup from before a new year") << QStringList() << QStringList({"newyear"}) << true;
        QTest::newRow("a backup from after a new year") << QStringList({"newyear"}) << QStringList() << true;
        QTest::newRow("a backup from before an erase and a clear") << QStringList() << QStringList({"erase", "clear"}) << true;
        QTest::newRow("a backup from after an erase") << QStringList({"erase"}) << QStringList() << true;
        QTest::newRow("after an erase, the erased years left out") << QStringList({"erase"}) << QStringList({"newyear"}) << false;
        QTest::newRow("before an erase, the erased years left out") << QStringList() << QStringList({"erase", "clear"}) << false;
    }
    void restoreLeavesTheBackupsFiles()
    {
        QFETCH(QStringList, backedUp);
        QFETCH(QStringList, replaced);
        QFETCH(bool, withErased);
        ArchivesFixture source;
        play(source, backedUp);
        QTemporaryDir place;
        const QString backup = backUpClosed(source, place);
        const QDateTime taken = dateFiles(backup, "ANNEES.mdb");
        ArchivesFixture f;
        play(f, replaced);
        const auto before = f.files();
        const QString inUse = inUseOf(f.folder());
        int startedAgain = 0;
        f.context().setStartAgain([&startedAgain] { ++startedAgain; });
        f.context().session().setPanel(Session::Year, inUse);
        f.context().year().cont1();
        f.prompter().clear();

        QVERIFY(restoreBackup(f.context(), backup, withErased, {}));
        QCOMPARE(startedAgain, 1);
        QVERIFY(!f.context().year().isOpen());
        const QString aside = f.file("before-restore-1-10-2012-10-30-15");
        QCOMPARE(f.prompter().texts(),
                 QStringList({texts::kConfirmRestore.arg(leftToRight("01/10/2012 09:45"), leftToRight(inUse)),
                              texts::kSucceeded + u'\n' + texts::kRestoreKeptAside.arg(leftToRightPath(aside))}));
        QCOMPARE(f.prompter().last().icon, Prompter::Icon::Information);
        QVERIFY(taken.isValid());

        // The folder: the backup's files, and the erased years' files it kept when they were left out.
        const auto backupFiles = databases(test::filesOf(backup), withErased);
        QMap<QString, QByteArray> expected = backupFiles;
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (!withErased && yearfiles::familyOf(it.key()) == yearfiles::Family::Erased)
                expected.insert(it.key(), it.value());
        }
        QCOMPARE(databases(f.files(), true), expected);
        checkListedFiles(f.folder());
        // Aside: every program file the folder held that the backup replaced or lacks, as it was.
        QCOMPARE(test::filesOf(aside), databases(before, withErased));
        QCOMPARE(test::entriesOf(f.folder()).filter(".qalvor"), QStringList());

        // The next year opens on the restored files.
        const QString year = inUseOf(f.folder());
        const int first = year.left(4).toInt() + 1;
        const QString next = yearfiles::yearName(first);
        f.context().session().setStartYear(year);
        f.context().session().setPanel(Session::Year, year);
        QCOMPARE(openNewYear(f.context(), {year, next, next, QDate(first, 10, 1)},
                             {Money::fromCents(0), Money::fromCents(0), Money::fromCents(0)}),
                 NewYearOutcome::Opened);
    }

    // A backup folder the program could not have made is refused whole: nothing of it comes in,
    // nothing of the folder changes, nothing is left behind. Every file is looked at where it lies,
    // its schema compared with the program's and its pages and indexes read by SQLite's integrity
    // check, so the refusal comes before a byte is copied and before the office is asked.
    void hostileBackupsAreRefusedWhole_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("copied");
        const QString damaged = QStringLiteral("الملف %1 تالف");
        QTest::newRow("unknown name") << "unknown" << texts::kNotOurFile.arg(leftToRight("notes.doc")) << false;
        QTest::newRow("journal beside a file") << "journal" << texts::kNotOurFile.arg(leftToRight("ANNEES.mdb-journal")) << false;
        QTest::newRow("a folder inside") << "folder" << texts::kNotOurFile.arg(leftToRight("R2009-2010.mdb")) << false;
        QTest::newRow("a link") << "link" << texts::kNotOurFile.arg(leftToRight("R2009-2010.mdb")) << false;
        QTest::newRow("damaged header") << "damaged" << damaged.arg(leftToRight("R2011-2012.mdb")) << false;
        QTest::newRow("truncated file") << "truncated" << damaged.arg(leftToRight("R2011-2012.mdb")) << false;
        QTest::newRow("bytes after the last page") << "grown" << damaged.arg(leftToRight("R2011-2012.mdb")) << false;
        QTest::newRow("a write-ahead log file") << "wal" << damaged.arg(leftToRight("C2011-2012.mdb")) << false;
        QTest::newRow("huge file") << "huge" << texts::kFileTooLarge.arg(leftToRight("R2011-2012.mdb")) << false;
        QTest::newRow("header stating a large file, sparse") << "sparse" << damaged.arg(leftToRight("R2011-2012.mdb")) << false;
        QTest::newRow("damaged inside") << "pages" << damaged.arg(leftToRight("R2011-2012.mdb")) << false;
        QTest::newRow("index entries missing") << "index entries" << damaged.arg(leftToRight("R2011-2012.mdb")) << false;
        QTest::newRow("trigger") << "trigger" << texts::kForeignContent.arg(leftToRight("R2011-2012.mdb")) << false;
        QTest::newRow("view") << "view" << texts::kForeignContent.arg(leftToRight("C2011-2012.mdb")) << false;
        QTest::newRow("foreign table") << "table" << texts::kForeignContent.arg(leftToRight("ANNEES.mdb")) << false;
        QTest::newRow("foreign table of blobs") << "blobs" << texts::kForeignContent.arg(leftToRight("R2011-2012.mdb")) << false;
        QTest::newRow("newer program") << "newer" << QStringLiteral("أحدث") << false;
        QTest::newRow("table missing") << "missing" << QStringLiteral("ناقص") << false;
        // The schema as a whole: what the program makes for the file, nothing more or less.
        QTest::newRow("extra index") << "extra index" << texts::kForeignContent.arg(leftToRight("R2011-2012.mdb")) << false;
        QTest::newRow("extra unique index") << "extra unique" << texts::kForeignContent.arg(leftToRight("2012-2013.mdb")) << false;
        QTest::newRow("extra index in an older file") << "older extra index" << texts::kForeignContent.arg(leftToRight("R2010-2011.mdb")) << false;
        QTest::newRow("index changed") << "index changed" << texts::kSchemaDiffers.arg(leftToRight("2012-2013.mdb")) << false;
        QTest::newRow("index missing") << "index missing" << texts::kSchemaDiffers.arg(leftToRight("C2012-2013.mdb")) << false;
        QTest::newRow("column missing") << "column missing" << texts::kSchemaDiffers.arg(leftToRight("2012-2013.mdb")) << false;
        QTest::newRow("extra column") << "extra column" << texts::kSchemaDiffers.arg(leftToRight("ANNEES.mdb")) << false;
        QTest::newRow("column constraint") << "constraint" << texts::kSchemaDiffers.arg(leftToRight("R2011-2012.mdb")) << false;
        QTest::newRow("extra column in an older file") << "older extra column" << texts::kSchemaDiffers.arg(leftToRight("R2010-2011.mdb")) << false;
        QTest::newRow("cards where a year belongs") << "swapped" << texts::kForeignContent.arg(leftToRight("R2011-2012.mdb")) << false;
        QTest::newRow("no year list") << "nolist" << texts::kNoYearList.arg(leftToRight("ANNEES.mdb")) << false;
        QTest::newRow("no year in use") << "noyear" << texts::kNoYearInUse << false;
        QTest::newRow("year in use missing") << "noinuse" << texts::kYearFilesMissing.arg(leftToRight("2012-2013")) << false;
        QTest::newRow("listed year missing") << "nolisted" << texts::kListedYearMissing.arg(leftToRight("2010-2011")) << false;
    }
    void hostileBackupsAreRefusedWhole()
    {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        QFETCH(bool, copied);
        // Every row meets the same folder: a refused restore leaves it as it was, which each row checks.
        static ArchivesFixture f;
        static QTemporaryDir pristinePlace;
        static const QString pristine = backUpClosed(f, pristinePlace);
        QTemporaryDir place;
        const QString backup = QDir(place.path()).filePath("Qalvor");
        QVERIFY(QDir().mkdir(backup));
        test::copyFolder(pristine, backup);
        const auto in = [&backup](const QString &name) { return QDir(backup).filePath(name); };
        if (damage == QLatin1String("unknown"))
            writeFile(in("notes.doc"), "notes");
        if (damage == QLatin1String("journal"))
            writeFile(in("ANNEES.mdb-journal"), "journal");
        if (damage == QLatin1String("folder"))
            QDir().mkdir(in("R2009-2010.mdb"));
        if (damage == QLatin1String("link"))
            QFile::link(in("R2011-2012.mdb"), in("R2009-2010.mdb"));
        if (damage == QLatin1String("damaged")) {
            QByteArray bytes = test::bytesOf(in("R2011-2012.mdb"));
            bytes.replace(0, 16, QByteArray(16, 'z'));
            writeFile(in("R2011-2012.mdb"), bytes);
        }
        if (damage == QLatin1String("truncated"))
            writeFile(in("R2011-2012.mdb"), test::bytesOf(in("R2011-2012.mdb")).left(5000));
        if (damage == QLatin1String("grown"))
            writeFile(in("R2011-2012.mdb"), test::bytesOf(in("R2011-2012.mdb")) + QByteArray(4096, '\0'));
        if (damage == QLatin1String("wal")) {
            QByteArray bytes = test::bytesOf(in("C2011-2012.mdb"));
            bytes[18] = 2;
            bytes[19] = 2;
            writeFile(in("C2011-2012.mdb"), bytes);
        }
        // Sparse: past the largest a year can grow to while taking no room, refused by its size alone.
        if (damage == QLatin1String("huge"))
            QVERIFY(QFile::resize(in("R2011-2012.mdb"), kLargestBackupFile + 4096));
        // Sparse: three gigabytes that take no room, with the header stating them; its pages are read
        // where it lies, and it is refused before any of it is written into the data folder.
        if (damage == QLatin1String("sparse")) {
            const qint64 size = 3LL * 1024 * 1024 * 1024;
            QVERIFY(QFile::resize(in("R2011-2012.mdb"), size));
            const auto page = qint64(Database::open(in("R2010-2011.mdb"))->value("PRAGMA page_size").toLongLong());
            QFile file(in("R2011-2012.mdb"));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.seek(28));
            const quint32 pages = qToBigEndian(quint32(size / page));
            QCOMPARE(file.write(reinterpret_cast<const char *>(&pages), 4), 4);
        }
        // An index that lacks the entries of its table's rows: only reading it whole finds it.
        if (damage == QLatin1String("index entries")) {
            auto db = Database::open(in("R2011-2012.mdb"));
            db->run("INSERT INTO Tclasses (cla, num, act) VALUES ('قسم 1', 1, '1')");
            const qint64 root = db->value("SELECT rootpage FROM sqlite_master WHERE name = 'Tclasses_i1'").toLongLong();
            const qint64 page = db->value("PRAGMA page_size").toLongLong();
            db.reset();
            QByteArray bytes = test::bytesOf(in("R2011-2012.mdb"));
            // An empty leaf page of an index: a header of no cells.
            QByteArray empty(page, '\0');
            empty[0] = 0x0a;
            empty[5] = char((page >> 8) & 0xff);
            empty[6] = char(page & 0xff);
            bytes.replace((root - 1) * page, page, empty);
            writeFile(in("R2011-2012.mdb"), bytes);
        }
        if (damage == QLatin1String("pages")) {
            qint64 page = 0;
            qint64 root = 0;
            {
                const auto db = Database::open(in("R2011-2012.mdb"));
                page = db->value("PRAGMA page_size").toLongLong();
                root = db->value("SELECT rootpage FROM sqlite_master WHERE name = 'Tetudiants'").toLongLong();
            }
            QByteArray bytes = test::bytesOf(in("R2011-2012.mdb"));
            bytes.replace((root - 1) * page, page, QByteArray(page, '\xff'));
            writeFile(in("R2011-2012.mdb"), bytes);
        }
        if (damage == QLatin1String("trigger"))
            Database::open(in("R2011-2012.mdb"))->run("CREATE TRIGGER t AFTER INSERT ON Tclasses BEGIN DELETE FROM Tetudiants; END");
        if (damage == QLatin1String("view"))
            Database::open(in("C2011-2012.mdb"))->run("CREATE VIEW v AS SELECT 1");
        if (damage == QLatin1String("table"))
            Database::open(in("ANNEES.mdb"))->run("CREATE TABLE Tnotes_old (x)");
        if (damage == QLatin1String("blobs")) {
            const auto db = Database::open(in("R2011-2012.mdb"));
            db->run("CREATE TABLE photos (b BLOB)");
            db->run("INSERT INTO photos VALUES (zeroblob(3000000))");
        }
        if (damage == QLatin1String("newer"))
            Database::open(in("R2011-2012.mdb"))->setUserVersion(schema::currentVersion(schema::Kind::Year) + 1);
        if (damage == QLatin1String("missing"))
            Database::open(in("R2011-2012.mdb"))->run("DROP TABLE Tclasses");
        if (damage == QLatin1String("extra index"))
            Database::open(in("R2011-2012.mdb"))->run("CREATE INDEX extra ON Tcaisse (mem)");
        // The first expense after the restore would be saved, and every later one refused.
        if (damage == QLatin1String("extra unique"))
            Database::open(in("2012-2013.mdb"))->run("CREATE UNIQUE INDEX extra_unique ON Tcaisse(aut > 30) WHERE aut > 30");
        if (damage == QLatin1String("older extra index")) {
            const auto db = Database::open(in("R2010-2011.mdb"));
            db->run("CREATE INDEX extra ON Tcaisse (mem)");
            db->setUserVersion(1);
        }
        if (damage == QLatin1String("index changed")) {
            const auto db = Database::open(in("2012-2013.mdb"));
            db->run("DROP INDEX Tcaisse_i1");
            db->run("CREATE UNIQUE INDEX Tcaisse_i1 ON Tcaisse (aut)");
        }
        if (damage == QLatin1String("index missing"))
            Database::open(in("C2012-2013.mdb"))->run("DROP INDEX Trecus_i1");
        if (damage == QLatin1String("column missing"))
            Database::open(in("2012-2013.mdb"))->run("ALTER TABLE Tcaisse DROP COLUMN mem");
        if (damage == QLatin1String("extra column"))
            Database::open(in("ANNEES.mdb"))->run("ALTER TABLE Tannees ADD COLUMN extra TEXT");
        // A rule on the values of a column: the table's own statement differs.
        if (damage == QLatin1String("constraint")) {
            const auto db = Database::open(in("R2011-2012.mdb"));
            db->run("PRAGMA writable_schema = ON");
            db->run("UPDATE sqlite_master SET sql = replace(sql, 'mon TEXT', 'mon TEXT CHECK (mon < 30)') WHERE name = 'Tcaisse'");
        }
        if (damage == QLatin1String("older extra column")) {
            const auto db = Database::open(in("R2010-2011.mdb"));
            db->run("ALTER TABLE Tcaisse ADD COLUMN extra TEXT");
            db->setUserVersion(1);
        }
        if (damage == QLatin1String("swapped")) {
            QFile::remove(in("R2011-2012.mdb"));
            QFile::copy(in("C2011-2012.mdb"), in("R2011-2012.mdb"));
        }
        if (damage == QLatin1String("nolist"))
            QFile::remove(in("ANNEES.mdb"));
        if (damage == QLatin1String("noyear"))
            Database::open(in("ANNEES.mdb"))->run("UPDATE Tannees SET act = '0'");
        if (damage == QLatin1String("noinuse"))
            QFile::remove(in("C2012-2013.mdb"));
        if (damage == QLatin1String("nolisted"))
            QFile::remove(in("R2010-2011.mdb"));

        const auto files = f.files();
        const QStringList entries = test::entriesOf(f.folder());
        int startedAgain = 0;
        f.context().setStartAgain([&startedAgain] { ++startedAgain; });
        f.prompter().clear();
        bool copyBegan = false;
        // A copy that should not begin is stopped at its first bytes.
        const filesteps::Progress progress = [&copyBegan, copied](qint64, qint64) {
            copyBegan = true;
            return copied;
        };
        QVERIFY(!restoreBackup(f.context(), backup, true, progress));
        f.context().setStartAgain({});
        QCOMPARE(copyBegan, copied);
        const QString shown = f.prompter().last().text;
        QVERIFY2(shown.startsWith(texts::kRestoreFailed + u'\n') && shown.contains(reason), qPrintable(shown));
        QCOMPARE(f.prompter().last().icon, Prompter::Icon::Warning);
        // The office is asked only about a backup that passed the checks made where it lies.
        QCOMPARE(f.prompter().shown.size(), copied ? 2 : 1);
        QCOMPARE(f.files(), files);
        QCOMPARE(test::entriesOf(f.folder()), entries);
        QCOMPARE(startedAgain, 0);
    }

    // A backup whose receipts' unique index holds a page from an earlier state of its file, which
    // lacks a receipt its table holds: SQLite's quick check finds nothing wrong, the full check does.
    // Found where the file lies, it is refused by its file's name before the office is asked and before
    // a byte is copied; written while the office is asked, the copy of that file is checked in full,
    // even when its size and time of writing were put back as they were (`touch -r`). Either way the
    // folder stays as it was, and the receipt number stays taken there.
    void aBackupWhoseIndexDisagreesWithItsTable_data()
    {
        QTest::addColumn<bool>("whileAsked");
        QTest::addColumn<bool>("timePutBack");
        QTest::newRow("found where it lies") << false << false;
        QTest::newRow("written while the office is asked") << true << false;
        QTest::newRow("written while the office is asked, its time put back") << true << true;
    }
    void aBackupWhoseIndexDisagreesWithItsTable()
    {
        QFETCH(bool, whileAsked);
        QFETCH(bool, timePutBack);
        ArchivesFixture f;
        f.context().year().close();
        const QString year = f.file("2012-2013.mdb");
        qint64 root = 0;
        qint64 page = 0;
        {
            const auto db = Database::open(year);
            root = db->value("SELECT rootpage FROM sqlite_master WHERE name = 'Trecus_i2'").toLongLong();
            page = db->value("PRAGMA page_size").toLongLong();
        }
        const QByteArray earlier = test::bytesOf(year).mid((root - 1) * page, page);
        Database::open(year)->run("INSERT INTO Trecus (aut, rec, ser, mon) VALUES (1, '7', '0000001', '100')");
        QTemporaryDir place;
        const QString backup = backUpClosed(f, place);
        dateFiles(backup, "ANNEES.mdb");
        const QString backedUp = QDir(backup).filePath("2012-2013.mdb");
        const auto damage = [&] {
            const QDateTime written = QFileInfo(backedUp).lastModified();
            QByteArray bytes = test::bytesOf(backedUp);
            bytes.replace((root - 1) * page, page, earlier);
            writeFile(backedUp, bytes);
            if (timePutBack) {
                QFile file(backedUp);
                QVERIFY(file.open(QIODevice::ReadWrite));
                QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
            }
            QCOMPARE(QFileInfo(backedUp).lastModified() == written, timePutBack);
        };
        if (!whileAsked)
            damage();

        const auto files = f.files();
        const QStringList entries = test::entriesOf(f.folder());
        bool copyBegan = false;
        const RestoreOutcome outcome = restoreFolder(
            f.folder(), backup, true, kLater, [&copyBegan](qint64, qint64) { return copyBegan = true; },
            [&](const QDateTime &) {
                if (whileAsked)
                    damage();
                return true;
            });
        QCOMPARE(outcome.kind, Kind::Refused);
        QVERIFY2(outcome.reason.contains(QStringLiteral("الملف %1 تالف").arg(leftToRight("2012-2013.mdb"))),
                 qPrintable(outcome.reason));
        QCOMPARE(copyBegan, whileAsked);
        QCOMPARE(f.files(), files);
        QCOMPARE(test::entriesOf(f.folder()), entries);
        QVERIFY(fees::receiptTaken(f.context().year().cont1(), "7"));
        // The backup's file is damaged as said: only the full check finds it, and it has lost the receipt.
        const auto db = Database::open(backedUp, Database::Mode::ReadOnly);
        QCOMPARE(db->value("PRAGMA quick_check").toString(), QStringLiteral("ok"));
        QVERIFY(db->value("PRAGMA integrity_check").toString() != QLatin1String("ok"));
        QVERIFY(!fees::receiptTaken(*db, "7"));
    }

    // The erased years' files come only when asked; a cancelled restore and a place that is not a
    // folder change nothing.
    void restoreChoices()
    {
        ArchivesFixture f;
        QCOMPARE(eraseYear(f.context(), "2010-2011"), Erasure::Erased);
        QTemporaryDir place;
        const QString backup = backUpClosed(f, place);
        QVERIFY(QFile::remove(f.file("2010-2011_1.txt")));
        const auto files = f.files();

        QCOMPARE(restoreFolder(f.folder(), backup, true, kLater, [](qint64, qint64) { return false; }).kind, Kind::Cancelled);
        QCOMPARE(f.files(), files);
        QVERIFY(!restoreBackup(f.context(), backup, true, [](qint64, qint64) { return false; }));
        QCOMPARE(f.prompter().last().text, texts::kRestoreCancelled);
        QVERIFY(!restoreBackup(f.context(), QString(), true, {}));
        QCOMPARE(f.prompter().last().text, texts::kRestoreFailed);
        QVERIFY(!restoreBackup(f.context(), f.file("nowhere"), true, {}));
        QCOMPARE(f.prompter().last().text, texts::kRestoreFailed);
        QCOMPARE(f.files(), files);
        // Answered No: nothing is copied and nothing more is said.
        f.prompter().clear();
        f.prompter().yesNoAnswers = {false};
        bool copyBegan = false;
        QVERIFY(!restoreBackup(f.context(), backup, true, [&copyBegan](qint64, qint64) { return copyBegan = true; }));
        QCOMPARE(f.prompter().shown.size(), 1);
        QCOMPARE(f.prompter().last().kind, ScriptedPrompter::Kind::YesNo);
        QVERIFY(!copyBegan);
        QCOMPARE(f.files(), files);
        QCOMPARE(test::entriesOf(f.folder()).filter("before-restore"), QStringList());

        QCOMPARE(restoreFolder(f.folder(), backup, false, kLater).kind, Kind::Restored);
        QVERIFY(!QFile::exists(f.file("2010-2011_1.txt")));
        QCOMPARE(restoreFolder(f.folder(), backup, true, kLater.addSecs(1)).kind, Kind::Restored);
        QCOMPARE(test::bytesOf(f.file("2010-2011_1.txt")), test::bytesOf(QDir(backup).filePath("2010-2011_1.txt")));
    }

    // A disk that fails once the swap has begun: the office is told that the restore will be finished
    // when the program starts again, the program starts again, and that start finishes it. A crash at
    // the same moment tells nothing, and the next start finishes it the same way.
    void aSwapThatStopsIsFinishedAtTheNextStart_data()
    {
        QTest::addColumn<QString>("stopsAfter");
        QTest::addColumn<bool>("crash");
        for (const bool crash : {false, true}) {
            const char *const how = crash ? "crash" : "failure";
            QTest::addRow("%s after a file the backup lacks moved aside", how) << "2013-2014.mdb" << crash;
            QTest::addRow("%s after the first file in place", how) << "2012-2013.mdb" << crash;
            QTest::addRow("%s after the last file in place", how) << "R2011-2012.mdb" << crash;
        }
    }
    void aSwapThatStopsIsFinishedAtTheNextStart()
    {
        QFETCH(QString, stopsAfter);
        QFETCH(bool, crash);
        ArchivesFixture f;
        QTemporaryDir place;
        const QString backup = backUpClosed(f, place);
        play(f, {"newyear"});
        const auto before = f.files();
        int startedAgain = 0;
        f.context().setStartAgain([&startedAgain] { ++startedAgain; });
        f.prompter().clear();

        struct Crash {};
        const RestoreFault fault = [&stopsAfter, crash](const QString &file) {
            if (crash && file == stopsAfter)
                throw Crash{};
            return file != stopsAfter;
        };
        try {
            QVERIFY(!restoreBackup(f.context(), backup, true, {}, fault));
            QVERIFY(!crash);
        } catch (const Crash &) {
            QVERIFY(crash);
        }
        QCOMPARE(startedAgain, crash ? 0 : 1);
        if (!crash) {
            QCOMPARE(f.prompter().last().icon, Prompter::Icon::Error);
            QVERIFY2(f.prompter().last().text.startsWith(texts::kRestoreUnfinished + u'\n'), qPrintable(f.prompter().last().text));
        }
        QCOMPARE(f.prompter().shown.size(), crash ? 1 : 2);
        QVERIFY(yearfiles::pendingWork(f.folder()));

        finishInterruptedWork(f.folder());
        QVERIFY(!yearfiles::pendingWork(f.folder()));
        QCOMPARE(databases(f.files(), true), databases(test::filesOf(backup), true));
        QCOMPARE(test::filesOf(f.file("before-restore-1-10-2012-10-30-15")), databases(before, true));
        checkListedFiles(f.folder());
        QCOMPARE(test::entriesOf(f.folder()).filter(".qalvor"), QStringList());
    }

    // A killed or failed backup's hidden folder of copies goes at the next start, wherever it lies:
    // the data folder notes it before it is made. Only the folder the note names, and only while it
    // holds nothing but a backup's copies, is removed; whatever else lies beside the place stays.
    void killedBackupsCopiesGoAtTheNextStart_data()
    {
        QTest::addColumn<QString>("inside");
        QTest::addColumn<bool>("removed");
        QTest::newRow("copies in progress") << "copies" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("a file that is not a backup's") << "foreign" << false;
        QTest::newRow("already gone") << "gone" << false;
    }
    void killedBackupsCopiesGoAtTheNextStart()
    {
        QFETCH(QString, inside);
        QFETCH(bool, removed);
        ArchivesFixture f;
        f.context().year().close();
        QTemporaryDir place;
        const auto in = [&place](const QString &name) { return QDir(place.path()).filePath(name); };
        for (const QString &folder : {".Qalvor.partial-a1B2c3", ".Other.partial-x1y2z3"})
            QVERIFY(QDir().mkdir(in(folder)));
        QString staging;
        QVERIFY(makeBackupStaging(f.folder(), in("Qalvor"), staging).ok());
        QCOMPARE(QFileInfo(staging).dir().path(), place.path());
        if (inside == QLatin1String("copies")) {
            QVERIFY(QFile::copy(f.file("ANNEES.mdb"), QDir(staging).filePath("ANNEES.mdb")));
            writeFile(QDir(staging).filePath(".qalvor-tmp-Zx81Ab"), "a copy in progress");
        }
        if (inside == QLatin1String("foreign"))
            writeFile(QDir(staging).filePath("notes.doc"), "not a backup's");
        if (inside == QLatin1String("gone"))
            QVERIFY(QDir(staging).removeRecursively());
        const QStringList others = {".Other.partial-x1y2z3", ".Qalvor.partial-a1B2c3"};

        finishInterruptedWork(f.folder());
        QStringList expected = others;
        if (!removed && inside != QLatin1String("gone"))
            expected << QFileInfo(staging).fileName();
        expected.sort();
        QCOMPARE(test::entriesOf(place.path()), expected);
        QCOMPARE(test::entriesOf(f.folder()).filter(".qalvor"), QStringList());

        // A backup that fails takes its copies with it, and its note.
        QCOMPARE(backUpFolder(f.folder(), in("Qalvor"), true, [](qint64 done, qint64) { return done == 0; }).status,
                 Status::Cancelled);
        QCOMPARE(test::entriesOf(place.path()), expected);
        QCOMPARE(test::entriesOf(f.folder()).filter(".qalvor"), QStringList());
    }

    // An empty folder for replaced files, left by a restore killed before it recorded its work, goes
    // at the next start; one holding files stays for the office.
    void emptyFoldersOfKilledRestoresGo()
    {
        ArchivesFixture f;
        f.context().year().close();
        QVERIFY(QDir().mkdir(f.file("before-restore-1-1-2012-8-0-0")));
        QVERIFY(QDir().mkdir(f.file("before-restore-2-1-2012-8-0-0")));
        writeFile(f.file("before-restore-2-1-2012-8-0-0/ANNEES.mdb"), "kept");
        finishInterruptedWork(f.folder());
        QCOMPARE(test::entriesOf(f.folder()).filter("before-restore"), QStringList({"before-restore-2-1-2012-8-0-0"}));
    }

    // Backups the program itself makes are taken in: one from an older version, brought to the
    // current one once copied, and one whose receipt numbers stayed without their unique index when
    // an upgrade met receipts carrying money under one number.
    void backupsTheProgramMadeAreTaken_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("from an older version") << "older";
        QTest::newRow("receipt numbers kept plain") << "plain";
    }
    void backupsTheProgramMadeAreTaken()
    {
        QFETCH(QString, kind);
        ArchivesFixture source;
        QTemporaryDir place;
        const QString backup = backUpClosed(source, place);
        for (const QString &name : {QStringLiteral("2012-2013.mdb"), QStringLiteral("R2011-2012.mdb")}) {
            const auto db = Database::open(QDir(backup).filePath(name));
            const QString sql = db->value("SELECT sql FROM sqlite_master WHERE name = 'Trecus_i2'").toString();
            db->run("DROP INDEX Trecus_i2");
            db->run(QString(sql).replace("CREATE UNIQUE INDEX", "CREATE INDEX"));
            if (kind == QLatin1String("older")) {
                const QString notes = db->value("SELECT sql FROM sqlite_master WHERE name = 'Tnotes_i1'").toString();
                db->run("DROP INDEX Tnotes_i1");
                db->run(QString(notes).replace("CREATE UNIQUE INDEX", "CREATE INDEX"));
                db->setUserVersion(1);
            }
        }
        ArchivesFixture f;
        f.context().year().close();
        QCOMPARE(restoreFolder(f.folder(), backup, true, kLater).kind, Kind::Restored);
        const auto year = Database::open(f.file("2012-2013.mdb"));
        QCOMPARE(year->userVersion(), schema::currentVersion(schema::Kind::Year));
        const QString unique = "SELECT sql LIKE 'CREATE UNIQUE%' FROM sqlite_master WHERE name = ?";
        QVERIFY(year->value(unique, {"Tnotes_i1"}).toBool());
        // An older file is upgraded once copied: with no receipt number repeated, its index is unique.
        QCOMPARE(year->value(unique, {"Trecus_i2"}).toBool(), kind == QLatin1String("older"));
    }
};

QALVOR_TEST(BackupTest)
#include "backup_test.moc"
