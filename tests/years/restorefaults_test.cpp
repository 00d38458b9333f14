#include "archivesfixture.h"

#include "core/money.h"
#include "core/pendingwork.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "core/yearfiles.h"
#include "support/systemfaults.h"
#include "support/testregistry.h"
#include "years/backup.h"
#include "years/backuprestore.h"
#include "years/interruptedwork.h"
#include "years/newyear.h"
#include "years/yearstexts.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

using namespace qalvor;
using namespace qalvor::years;
using qalvor::test::ArchivesFixture;
using qalvor::test::SystemFault;
using Call = SystemFault::Call;

Q_DECLARE_METATYPE(qalvor::test::SystemFault::Rule)

namespace {

const QString kRecord = QStringLiteral(".qalvor-pending");
const QDateTime kLater(QDate(2012, 11, 2), QTime(8, 5, 0));

// What the office is told, and what the folder holds once the next start has run.
enum class Told {
    Restored,   // the backup's files
    WillFinish, // the backup's files, put in place by the next start
    AsItWas,    // the folder's own files, untouched
};

void openNextYear(ArchivesFixture &f)
{
    f.context().year().close();
    const NewYearChoice choice{"2012-2013", "2013-2014", "2013-2014", QDate(2013, 10, 1)};
    QCOMPARE(openNewYear(f.context(), choice, {Money::fromCents(0), Money::fromCents(0), Money::fromCents(0)}),
             NewYearOutcome::Opened);
    f.context().year().close();
}

} // namespace

Q_DECLARE_METATYPE(Told)

// A disk that fails at one call of a restore: before its record reaches the folder the restore is
// undone and says so; once the record is there, though the disk did not confirm it, the backup's
// files take the place, now or at the next start, and the office is told which. Every start after
// leaves no record, no staging folder, no temporary file and no empty folder for replaced files.
class RestoreFaultsTest : public QObject {
    Q_OBJECT
private slots:
    void faultAtEveryStep_data()
    {
        QTest::addColumn<bool>("backupAfterNewYear");
        QTest::addColumn<SystemFault::Rule>("rule");
        QTest::addColumn<Told>("told");
        const QByteArray record = "\"operation\":\"restore\"";
        for (const bool after : {true, false}) {
            const char *const which = after ? "backup from after a new year" : "backup from before a new year";
            QTest::addRow("%s: a staged copy, disk full", which)
                << after << SystemFault::Rule{Call::Write, {}, "SQLite format 3", 1, ENOSPC} << Told::AsItWas;
            QTest::addRow("%s: record, disk full", which) << after << SystemFault::Rule{Call::Write, {}, record, 0, ENOSPC} << Told::AsItWas;
            QTest::addRow("%s: record, its rename", which) << after << SystemFault::Rule{Call::Rename, kRecord, {}, 0, EIO} << Told::AsItWas;
            QTest::addRow("%s: record, folder sync", which) << after << SystemFault::Rule{Call::FolderSync, kRecord, {}, 0, EIO} << Told::Restored;
            QTest::addRow("%s: year list moved aside, folder sync", which)
                << after << SystemFault::Rule{Call::FolderSync, "ANNEES.mdb", {}, 1, EIO} << Told::WillFinish;
            QTest::addRow("%s: year list in place, its rename", which)
                << after << SystemFault::Rule{Call::Rename, "ANNEES.mdb", {}, 2, EIO} << Told::WillFinish;
            QTest::addRow("%s: record removed, its removal", which) << after << SystemFault::Rule{Call::Unlink, kRecord, {}, 0, EIO} << Told::Restored;
            QTest::addRow("%s: record removed, folder sync", which)
                << after << SystemFault::Rule{Call::FolderSync, kRecord, {}, 1, EIO} << Told::Restored;
        }
    }
    void faultAtEveryStep()
    {
        QFETCH(bool, backupAfterNewYear);
        QFETCH(SystemFault::Rule, rule);
        QFETCH(Told, told);
        ArchivesFixture source;
        if (backupAfterNewYear)
            openNextYear(source);
        source.context().year().close();
        QTemporaryDir place;
        const QString backup = QDir(place.path()).filePath("Qalvor");
        QVERIFY(backUpFolder(source.folder(), backup, true).ok());
        ArchivesFixture f;
        if (!backupAfterNewYear)
            openNextYear(f);
        f.context().year().close();
        const auto before = test::programFilesOf(f.folder());
        int startedAgain = 0;
        f.context().setStartAgain([&startedAgain] { ++startedAgain; });

        bool restored = false;
        {
            const SystemFault fault(rule);
            restored = restoreBackup(f.context(), backup, true, {});
            QVERIFY(fault.struck());
        }
        const auto said = f.prompter().last();
        switch (told) {
        case Told::Restored:
            QVERIFY(restored);
            QVERIFY2(said.text.startsWith(texts::kSucceeded + u'\n'), qPrintable(said.text));
            QCOMPARE(startedAgain, 1);
            break;
        case Told::WillFinish:
            QVERIFY(!restored);
            QVERIFY2(said.text.startsWith(texts::kRestoreUnfinished + u'\n'), qPrintable(said.text));
            QCOMPARE(startedAgain, 1);
            QVERIFY(yearfiles::pendingWork(f.folder()));
            break;
        case Told::AsItWas:
            QVERIFY(!restored);
            QVERIFY2(said.text.startsWith(texts::kRestoreFailed + u'\n'), qPrintable(said.text));
            QCOMPARE(startedAgain, 0);
            QCOMPARE(test::programFilesOf(f.folder()), before);
            break;
        }

        finishInterruptedWork(f.folder());
        QVERIFY(!yearfiles::pendingWork(f.folder()));
        QCOMPARE(test::entriesOf(f.folder()).filter(".qalvor"), QStringList());
        for (const QString &name : test::entriesOf(f.folder()).filter("before-restore-"))
            QVERIFY2(!test::entriesOf(f.file(name)).isEmpty(), qPrintable(name));
        QCOMPARE(test::programFilesOf(f.folder()), told == Told::AsItWas ? before : test::programFilesOf(backup));
    }

    // A disk that fails one read of a backup's file, whichever read of it the restore makes: its
    // header, its schema, its pages in the full check, its year list, its copy, the comparison of the
    // copy with it, the copy's own check. The restore is refused saying that the file could not be
    // read, with its name and the system's words, never that it is damaged, not the program's, without
    // a year in use or unlike its copy; the folder stays as it was. Without the fault the same backup
    // is restored.
    void aReadTheDiskRefusesIsToldAsOne()
    {
        const QString file = QStringLiteral("ANNEES.mdb");
        ArchivesFixture f;
        f.context().year().close();
        QTemporaryDir place;
        const QString backup = QDir(place.path()).filePath("Qalvor");
        QVERIFY(backUpFolder(f.folder(), backup, true).ok());
        const QStringList told{sharedtexts::unreadableFile(file, QString::fromLocal8Bit(std::strerror(EIO))),
                               sharedtexts::unreadableFile(file, QStringLiteral("disk I/O error"))};
        const auto files = f.files();
        const QStringList entries = test::entriesOf(f.folder());
        int refusedBeforeAsking = 0;
        int refusedOnceAsked = 0;
        for (int skip = 0;; ++skip) {
            bool asked = false;
            const SystemFault fault({Call::Read, file, {}, skip, EIO});
            const RestoreOutcome outcome = restoreFolder(f.folder(), backup, true, kLater, {},
                                                         [&asked](const QDateTime &) { return asked = true; });
            if (!fault.struck()) {
                QCOMPARE(outcome.kind, RestoreOutcome::Kind::Restored);
                break;
            }
            QCOMPARE(outcome.kind, RestoreOutcome::Kind::Refused);
            QVERIFY2(told.contains(outcome.reason), qPrintable(QStringLiteral("read %1: %2").arg(skip).arg(outcome.reason)));
            QCOMPARE(f.files(), files);
            QCOMPARE(test::entriesOf(f.folder()), entries);
            ++(asked ? refusedOnceAsked : refusedBeforeAsking);
        }
        // Both the checks where the backup lies and those of its copy met the fault.
        QVERIFY(refusedBeforeAsking > 0);
        QVERIFY(refusedOnceAsked > 0);
        QCOMPARE(test::programFilesOf(f.folder()), test::programFilesOf(backup));
    }
};

QALVOR_TEST(RestoreFaultsTest)
#include "restorefaults_test.moc"
