#include "archivesfixture.h"

#include "core/database.h"
#include "core/pendingwork.h"
#include "core/yeardatabase.h"
#include "core/yearfiles.h"
#include "core/yearfolder.h"
#include "support/testregistry.h"
#include "years/bringrecords.h"
#include "years/interruptedwork.h"
#include "years/yearview.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTest>

#include <sqlite3.h>
#include <unistd.h>

using namespace qalvor;
using namespace qalvor::years;
using qalvor::test::ArchivesFixture;

namespace {

const char *const kChildFolder = "QALVOR_TIDY_CHILD_FOLDER";
const char *const kChildStop = "QALVOR_TIDY_CHILD_STOP";
const QString kArchived = QStringLiteral("2010-2011");
// The child's exit when it stopped where it was asked to: a kill at that very moment.
constexpr int kStopped = 3;

// The child's commit over the year and its cards database ends the process at the first sync of the
// file `stopAt` names: "super" the super-journal, "year" the year database once its journal names the
// super-journal.
struct StopAtSync {
    sqlite3_vfs *real = nullptr;
    sqlite3_vfs vfs{};
    sqlite3_io_methods methods{};
    QByteArray yearPath;
    QByteArray stopAt;
};
StopAtSync stop;

int stoppingSync(sqlite3_file *, int)
{
    ::_exit(kStopped);
}

int watchingOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    const int rc = stop.real->xOpen(stop.real, name, file, flags, outFlags);
    if (rc != SQLITE_OK || !file->pMethods || !name)
        return rc;
    const QByteArray path(name);
    if ((stop.stopAt == "super" && path.contains("-mj")) || (stop.stopAt == "year" && path == stop.yearPath)) {
        stop.methods = *file->pMethods;
        stop.methods.xSync = &stoppingSync;
        file->pMethods = &stop.methods;
    }
    return rc;
}

int childCommit(const QString &folder, const QByteArray &stopAt)
{
    stop.real = sqlite3_vfs_find(nullptr);
    stop.vfs = *stop.real;
    stop.vfs.zName = "qalvor-stop-at-sync";
    stop.vfs.xOpen = &watchingOpen;
    stop.yearPath = QFile::encodeName(QDir(folder).absoluteFilePath(QStringLiteral("2012-2013.mdb")));
    stop.stopAt = stopAt;
    sqlite3_vfs_register(&stop.vfs, 1);
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(stop.yearPath.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return 1;
    const QByteArray cards = QFile::encodeName(QDir(folder).absoluteFilePath(QStringLiteral("C2012-2013.mdb")));
    const QByteArray script = "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL; ATTACH '" + cards
        + "' AS cards; BEGIN; INSERT INTO Tclasses (cla, num, act) VALUES ('new', 1, '1'); "
          "INSERT INTO cards.Tbulletin (cla, mtr, nom) VALUES ('new', '1', 'new'); COMMIT;";
    return sqlite3_exec(db, script.constData(), nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 1;
}

QStringList superJournals(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*-mj*")}, QDir::Files | QDir::Hidden);
}

} // namespace

// What the next start tidies besides the operations it finishes: SQLite's super-journals that no
// journal names any more, and the archived years' working copies that hold nothing of their own.
class StartupTidyTest : public QObject {
    Q_OBJECT
private slots:
    // A commit over the year and its cards database killed at two moments. Before its journals name
    // the super-journal, nothing will ever read it: the start removes it. Once the year's journal names
    // it, the rollback of that journal needs it: it stays, and the rollback leaves both files as they
    // were, none with the half-done commit.
    void superJournalsOfKilledCommits_data()
    {
        QTest::addColumn<QByteArray>("stopAt");
        QTest::addColumn<bool>("kept");
        QTest::newRow("named by no journal") << QByteArray("super") << false;
        QTest::newRow("named by the year's journal") << QByteArray("year") << true;
    }
    void superJournalsOfKilledCommits()
    {
        if (qEnvironmentVariableIsSet(kChildFolder))
            QSKIP("inside the child");
        QFETCH(QByteArray, stopAt);
        QFETCH(bool, kept);
        ArchivesFixture f;
        f.context().year().close();
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildFolder), f.folder());
        environment.insert(QString::fromLatin1(kChildStop), QString::fromLatin1(stopAt));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("StartupTidyTest"), QStringLiteral("childCommits")});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), kStopped);
        const QStringList left = superJournals(f.folder());
        QCOMPARE(left.size(), 1);

        finishInterruptedWork(f.folder());
        QCOMPARE(superJournals(f.folder()), kept ? left : QStringList());
        const auto year = Database::open(f.file("2012-2013.mdb"));
        year->attach(f.file("C2012-2013.mdb"), QStringLiteral("cards"));
        QCOMPARE(year->value("SELECT count(*) FROM Tclasses WHERE cla = 'new'").toInt(), 0);
        QCOMPARE(year->value("SELECT count(*) FROM cards.Tbulletin WHERE cla = 'new'").toInt(), 0);
        QCOMPARE(year->value("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    }

    // The child: one commit over two files, stopped at the sync it is told.
    void childCommits()
    {
        const QString folder = qEnvironmentVariable(kChildFolder);
        if (folder.isEmpty())
            QSKIP("started by superJournalsOfKilledCommits");
        ::_exit(childCommit(folder, qgetenv(kChildStop)));
    }

    // An archived year's working copy goes when it holds exactly its archived database and nothing is
    // pending; one that differs, or that a pending operation may still need, stays.
    void workingCopies_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<bool>("kept");
        QTest::newRow("read for a bring-over") << "shown" << false;
        QTest::newRow("viewed") << "viewed" << false;
        QTest::newRow("viewed and worked on") << "worked on" << true;
        QTest::newRow("an operation pending") << "pending" << true;
    }
    void workingCopies()
    {
        QFETCH(QString, situation);
        QFETCH(bool, kept);
        ArchivesFixture f;
        const QString copy = f.file(yearfiles::yearDatabaseName(kArchived));
        if (situation == QLatin1String("shown")) {
            QVERIFY(showClasses(f.context(), kArchived, QStringLiteral("2012-2013")));
        } else {
            QVERIFY(viewYear(f.context(), kArchived));
        }
        if (situation == QLatin1String("worked on"))
            f.context().year().cont1().run("INSERT INTO Tclasses (cla, num, act) VALUES ('قسم 1', 1, '1')");
        if (situation == QLatin1String("pending"))
            QVERIFY(yearfiles::recordPendingWork(f.folder(), {QStringLiteral("unknown"), {}, {}, {}}).ok());
        f.context().year().close();
        QVERIFY(QFile::exists(copy));
        const QByteArray archived = test::bytesOf(f.file(yearfiles::archivedYearName(kArchived)));
        const QByteArray inUse = test::bytesOf(f.file("2012-2013.mdb"));

        finishInterruptedWork(f.folder());
        QCOMPARE(QFile::exists(copy), kept);
        QCOMPARE(test::bytesOf(f.file(yearfiles::archivedYearName(kArchived))), archived);
        QCOMPARE(test::bytesOf(f.file("2012-2013.mdb")), inUse);
    }

    // A start that cannot finish a record logs it and keeps it, with what the operation still needs (its
    // prepared files, the restore's staging folder and the folder for the files it replaces); the rest
    // of its tidy-up goes on. A restore's record without its staging folder names a swap that is over, or
    // one given up before it began: the start moves no file and removes the record.
    void recordsAStartMeets_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("recordKept");
        QTest::newRow("an operation the start cannot finish") << "unknown" << true;
        QTest::newRow("a restore without its staging folder") << "restore" << false;
    }
    void recordsAStartMeets()
    {
        QFETCH(QString, record);
        QFETCH(bool, recordKept);
        ArchivesFixture f;
        f.context().year().close();
        const QString aside = QStringLiteral("before-restore-1-10-2012-10-30-15");
        const yearfiles::PendingWork work{record, QStringLiteral("swapping"),
                                          {{QStringLiteral("aside"), aside}, {QStringLiteral("leaving"), QStringLiteral("R2010-2011.mdb")}},
                                          {QStringLiteral("ANNEES.mdb")}};
        QVERIFY(yearfiles::recordPendingWork(f.folder(), work).ok());
        if (recordKept) {
            QVERIFY(QDir().mkdir(f.file(aside)));
            QVERIFY(QDir().mkdir(f.file(yearfiles::kRestoreStaging)));
            QVERIFY(QFile::copy(f.file("ANNEES.mdb"), f.file(yearfiles::kRestoreStaging + "/ANNEES.mdb")));
            QVERIFY(QFile::copy(f.file("AAI.mdb"), f.file(yearfiles::YearFolder::workingName("2012-2013.mdb"))));
        }
        QVERIFY(QDir().mkdir(f.file("before-restore-2-10-2012-10-30-15")));
        QVERIFY(QFile::copy(f.file("AAC.mdb"), f.file(".qalvor-tmp-Zx81Ab")));
        const auto files = f.files();

        finishInterruptedWork(f.folder());
        QCOMPARE(bool(yearfiles::pendingWork(f.folder())), recordKept);
        QVERIFY(!QFile::exists(f.file(".qalvor-tmp-Zx81Ab")));
        QVERIFY(!QFile::exists(f.file("before-restore-2-10-2012-10-30-15")));
        QCOMPARE(QFile::exists(f.file(aside)), recordKept);
        QCOMPARE(QFile::exists(f.file(yearfiles::kRestoreStaging + "/ANNEES.mdb")), recordKept);
        QCOMPARE(QFile::exists(f.file(yearfiles::YearFolder::workingName("2012-2013.mdb"))), recordKept);
        // The program's files stay as they were.
        for (const QString &name : {"ANNEES.mdb", "R2010-2011.mdb", "2012-2013.mdb", "C2012-2013.mdb"})
            QCOMPARE(test::bytesOf(f.file(name)), files.value(name));
    }
};

QALVOR_TEST(StartupTidyTest)
#include "startuptidy_test.moc"
