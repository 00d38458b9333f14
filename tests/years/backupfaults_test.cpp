#include "archivesfixture.h"

#include "core/database.h"
#include "core/displaytext.h"
#include "core/yeardatabase.h"
#include "support/systemfaults.h"
#include "support/testregistry.h"
#include "years/backup.h"
#include "years/interruptedwork.h"
#include "years/yearstexts.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace qalvor;
using namespace qalvor::years;
using qalvor::test::ArchivesFixture;
using qalvor::test::SystemFault;
using Call = SystemFault::Call;

Q_DECLARE_METATYPE(qalvor::test::SystemFault::Rule)

namespace {

const QString kNote = QStringLiteral(".qalvor-backup");

// What the office is told, and what stands at the place chosen.
enum class Told {
    Done,        // the backup is there
    Failed,      // nothing is there
    Unconfirmed, // the backup is there, whole, and the office is told the disk did not confirm it
};

} // namespace

Q_DECLARE_METATYPE(Told)

// A disk that fails at one call of a backup: the office is told what is true of the place it chose,
// nothing is left beside it, and the next start leaves nothing of the backup in the data folder.
class BackupFaultsTest : public QObject {
    Q_OBJECT
private slots:
    void faultAtEveryStep_data()
    {
        QTest::addColumn<SystemFault::Rule>("rule");
        QTest::addColumn<Told>("told");
        QTest::newRow("note of the copies' folder, disk full") << SystemFault::Rule{Call::Write, {}, ".partial-", 0, ENOSPC} << Told::Failed;
        QTest::newRow("note of the copies' folder, folder sync") << SystemFault::Rule{Call::FolderSync, kNote, {}, 0, EIO} << Told::Done;
        QTest::newRow("a copy, disk full") << SystemFault::Rule{Call::Write, {}, "SQLite format 3", 2, ENOSPC} << Told::Failed;
        QTest::newRow("a copy, its rename") << SystemFault::Rule{Call::Rename, "C2012-2013.mdb", {}, 0, EIO} << Told::Failed;
        QTest::newRow("a copy, folder sync") << SystemFault::Rule{Call::FolderSync, "ANNEES.mdb", {}, 0, EIO} << Told::Failed;
        QTest::newRow("the copies take the place") << SystemFault::Rule{Call::Rename, "Qalvor", {}, 0, EIO} << Told::Failed;
        QTest::newRow("the last folder sync") << SystemFault::Rule{Call::FolderSync, "Qalvor", {}, 0, EIO} << Told::Unconfirmed;
        QTest::newRow("note removed, its removal") << SystemFault::Rule{Call::Unlink, kNote, {}, 0, EIO} << Told::Done;
        QTest::newRow("note removed, folder sync") << SystemFault::Rule{Call::FolderSync, kNote, {}, 1, EIO} << Told::Done;
    }
    void faultAtEveryStep()
    {
        QFETCH(SystemFault::Rule, rule);
        QFETCH(Told, told);
        ArchivesFixture f;
        f.context().year().close();
        QTemporaryDir place;
        const QString target = QDir(place.path()).filePath("Qalvor");
        f.prompter().fileAnswers = {target};
        {
            const SystemFault fault(rule);
            backUp(f.context(), true, {});
            QVERIFY(fault.struck());
        }
        const auto said = f.prompter().last();
        QCOMPARE(said.icon, told == Told::Done ? Prompter::Icon::Information : Prompter::Icon::Warning);
        switch (told) {
        case Told::Done:
            QCOMPARE(said.text, texts::kSucceeded);
            break;
        case Told::Failed:
            QVERIFY2(said.text.startsWith(texts::kBackupFailed + u'\n'), qPrintable(said.text));
            break;
        case Told::Unconfirmed:
            QCOMPARE(said.text, texts::kBackupUnconfirmed.arg(leftToRightPath(target)));
            break;
        }
        QCOMPARE(test::entriesOf(place.path()), told == Told::Failed ? QStringList() : QStringList({"Qalvor"}));
        // The backup at the place is whole: every database of the folder, each one sound (the year in use,
        // open during the backup, is copied through SQLite's online backup, not byte for byte).
        if (told != Told::Failed) {
            QCOMPARE(test::filesOf(target).keys(), test::programFilesOf(f.folder()).keys());
            for (const QString &name : test::programFilesOf(f.folder()).keys())
                QCOMPARE(Database::open(QDir(target).filePath(name))->value("PRAGMA quick_check").toString(), QStringLiteral("ok"));
        }

        finishInterruptedWork(f.folder());
        QCOMPARE(test::entriesOf(f.folder()).filter(".qalvor"), QStringList());
        QCOMPARE(test::entriesOf(place.path()), told == Told::Failed ? QStringList() : QStringList({"Qalvor"}));

        // Asked again for the same place, the office is told that a whole backup stands there, not that
        // something failed, and that backup stays as it is.
        if (told != Told::Failed) {
            const auto backup = test::filesOf(target);
            f.prompter().fileAnswers = {target};
            backUp(f.context(), true, {});
            QCOMPARE(f.prompter().last().text, texts::kPlaceHoldsBackup.arg(leftToRightPath(target)));
            QCOMPARE(f.prompter().last().icon, Prompter::Icon::Information);
            QCOMPARE(test::filesOf(target), backup);
        }
    }
};

QALVOR_TEST(BackupFaultsTest)
#include "backupfaults_test.moc"
