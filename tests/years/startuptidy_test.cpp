#include "archivesfixture.h"

#include "core/database.h"
#include "core/pendingwork.h"
#include "core/session.h"
#include "core/yeardatabase.h"
#include "core/yearfiles.h"
#include "core/yearfolder.h"
#include "support/testregistry.h"
#include "years/bringrecords.h"
#include "years/interruptedwork.h"
#include "years/undelete.h"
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
const char *const kChildStudent = "QALVOR_TIDY_CHILD_STUDENT";
const QString kArchived = QStringLiteral("2010-2011");
// The child's exit when it stopped where it was asked to: a kill at that very moment.
constexpr int kStopped = 3;
// The deleted student the child restores, and his serial.
const QString kDeletedNumber = QStringLiteral("1000005");
const QString kSerial = QStringLiteral("0000500");

// Every file SQLite opens in the child goes through this, so that its syncs can be counted: once
// armed, the process ends at the sync `stopAt` counts down to, as a kill at that moment would.
struct StopAtSync {
    sqlite3_vfs *real = nullptr;
    sqlite3_vfs vfs{};
    sqlite3_io_methods methods{};
    int (*realSync)(sqlite3_file *, int) = nullptr;
    int stopAt = 0; // 0: not armed
};
StopAtSync stop;

int countingSync(sqlite3_file *file, int flags)
{
    if (stop.stopAt > 0 && --stop.stopAt == 0)
        ::_exit(kStopped);
    return stop.realSync(file, flags);
}

int watchingOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    const int rc = stop.real->xOpen(stop.real, name, file, flags, outFlags);
    if (rc != SQLITE_OK || !file->pMethods)
        return rc;
    if (!stop.realSync) {
        stop.methods = *file->pMethods;
        stop.realSync = stop.methods.xSync;
        stop.methods.xSync = &countingSync;
    }
    if (file->pMethods->xSync == stop.realSync)
        file->pMethods = &stop.methods;
    return rc;
}

void watchSyncs()
{
    stop.real = sqlite3_vfs_find(nullptr);
    stop.vfs = *stop.real;
    stop.vfs.zName = "qalvor-stop-at-sync";
    stop.vfs.xOpen = &watchingOpen;
    sqlite3_vfs_register(&stop.vfs, 1);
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
    // Restoring a deleted student writes the year and its cards database in one commit; killed at any
    // sync of that commit, the next start rolls both files back to the student still deleted and
    // leaves none of its super-journals, however far each file's journal had come.
    void superJournalsOfKilledCommits_data()
    {
        QTest::addColumn<int>("sync");
        QTest::newRow("the super-journal") << 1;
        QTest::newRow("the year's journal") << 2;
        QTest::newRow("the year's journal header") << 3;
        QTest::newRow("the year") << 4;
        QTest::newRow("the cards' journal") << 5;
        QTest::newRow("the cards' journal header") << 6;
        QTest::newRow("the cards") << 7;
    }
    void superJournalsOfKilledCommits()
    {
        if (qEnvironmentVariableIsSet(kChildFolder))
            QSKIP("inside the child");
        QFETCH(int, sync);
        ArchivesFixture f;
        const Database &db = f.context().year().withCards();
        db.run(QStringLiteral("INSERT INTO Tetudiants (cla, num, nom, ser) VALUES ('4AS', ?, 'Back', ?)"), {kDeletedNumber, kSerial});
        db.run(QStringLiteral("INSERT INTO cards.Tnni (ser, cla, num, nom) VALUES (?, '4AS', ?, 'Back')"), {kSerial, kDeletedNumber});
        const qint64 key = db.value(QStringLiteral("SELECT aut FROM Tetudiants WHERE ser = ?"), {kSerial}).toLongLong();
        f.context().year().close();
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildFolder), f.folder());
        environment.insert(QString::fromLatin1(kChildStop), QString::number(sync));
        environment.insert(QString::fromLatin1(kChildStudent), QString::number(key));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("StartupTidyTest"), QStringLiteral("childUndeletes")});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), kStopped);
        QCOMPARE(superJournals(f.folder()).size(), 1);

        finishInterruptedWork(f.folder());
        QCOMPARE(superJournals(f.folder()), QStringList());
        const auto year = Database::open(f.file("2012-2013.mdb"));
        year->attach(f.file("C2012-2013.mdb"), QStringLiteral("cards"));
        QCOMPARE(year->value(QStringLiteral("SELECT num FROM Tetudiants WHERE aut = ?"), {key}).toString(), kDeletedNumber);
        QCOMPARE(year->value(QStringLiteral("SELECT num FROM cards.Tnni WHERE ser = ?"), {kSerial}).toString(), kDeletedNumber);
        QCOMPARE(year->value("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
        QCOMPARE(year->value("PRAGMA cards.integrity_check").toString(), QStringLiteral("ok"));
        QCOMPARE(superJournals(f.folder()), QStringList());
    }

    // The child: restores the deleted student, stopped at the sync of its commit it is told.
    void childUndeletes()
    {
        const QString folder = qEnvironmentVariable(kChildFolder);
        if (folder.isEmpty())
            QSKIP("started by superJournalsOfKilledCommits");
        watchSyncs();
        AppContext context(folder, std::make_unique<ScriptedPrompter>());
        context.session().setStartYear(QStringLiteral("2012-2013"));
        context.session().setPanel(Session::Year, QStringLiteral("2012-2013"));
        test::logIn(context);
        context.year().withCards();
        stop.stopAt = qEnvironmentVariableIntValue(kChildStop);
        ::_exit(undeleteStudent(context, qEnvironmentVariable(kChildStudent).toLongLong()) ? 0 : 1);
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
