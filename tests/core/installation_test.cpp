#include "core/database.h"
#include "core/installation.h"
#include "core/instancelock.h"
#include "core/yearliststorage.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

using namespace qalvor;
using qalvor::test::TestFolder;

namespace {

// The files of an installation made on 1 October 2012, the year list last, as they are moved in.
const QStringList kInstalled = {"ANNEEVIDE.mdb", "CARTESVIDES.mdb", "AAI.mdb",  "AAC.mdb",   "2012-2013.mdb",
                                "C2012-2013.mdb", "TEST.doc",       "green.skn", "ANNEES.mdb"};

QStringList everything(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

const installation::Request kSecondRequest{"مدرسة الأمل", "second", "pw", QDate(2012, 10, 1)};

} // namespace

class InstallationTest : public QObject {
    Q_OBJECT
private slots:
    // Killed after `moved` files had been moved in (the rest still in the staging folder, beside a
    // temporary spreadsheet of an earlier run): the next installation cleans up and succeeds.
    void anInstallationKilledBetweenItsMovesIsCleanedUp_data()
    {
        QTest::addColumn<int>("moved");
        QTest::newRow("none moved") << 0;
        QTest::newRow("three moved") << 3;
        QTest::newRow("all but the year list") << int(kInstalled.size() - 1);
    }
    void anInstallationKilledBetweenItsMovesIsCleanedUp()
    {
        QFETCH(int, moved);
        const TestFolder source;
        QTemporaryDir dir;
        const QString folder = dir.filePath("data");
        const QString staging = folder + "/.install-AbC123";
        QVERIFY(QDir().mkpath(staging));
        for (int i = 0; i < kInstalled.size(); ++i)
            QVERIFY(QFile::copy(source.file(kInstalled[i]), (i < moved ? folder : staging) + "/" + kInstalled[i]));
        touch(folder + "/.qalvor-Xy12zW.xlsx");
        QVERIFY(!installation::isInstalled(folder));

        installation::install(folder, kSecondRequest);
        QCOMPARE(everything(folder), sorted(kInstalled));
        const auto year = Database::open(folder + "/2012-2013.mdb");
        QCOMPARE(year->value("SELECT group_concat(uti) FROM Tutilisateurs").toString(), QStringLiteral("second"));
        QCOMPARE(readYearList(folder).size(), 1);
    }

    // At start the same half installation is cleared, so that the first-run dialog can install again.
    void theNextStartClearsAHalfInstallation()
    {
        const TestFolder source;
        QTemporaryDir dir;
        const QString staging = dir.path() + "/.install-AbC123";
        QVERIFY(QDir().mkpath(staging));
        for (int i = 0; i < kInstalled.size(); ++i)
            QVERIFY(QFile::copy(source.file(kInstalled[i]), (i < 4 ? dir.path() : staging) + "/" + kInstalled[i]));
        installation::tidyUp(dir.path());
        QCOMPARE(everything(dir.path()), QStringList());
    }

    // In an installation only the leftovers go: files of the office stay.
    void tidyingAnInstallationRemovesOnlyLeftovers()
    {
        const TestFolder folder;
        QVERIFY(QDir().mkpath(folder.file(".install-Q1w2E3/sub")));
        touch(folder.file(".install-Q1w2E3/sub/2012-2013.mdb"));
        touch(folder.file(".qalvor-a1B2c3.xlsx"));
        touch(folder.file("Liste des eleves.xlsx"));
        touch(folder.file(".qalvor-notes.txt"));
        installation::tidyUp(folder.path());
        QCOMPARE(everything(folder.path()), sorted(kInstalled + QStringList{".qalvor-notes.txt", "Liste des eleves.xlsx"}));
    }

    // The program holds the folder while its first run installs: its own lock is no other file, with
    // or without a file of the office beside it.
    void theProgramsOwnLockIsNoOtherFile_data()
    {
        QTest::addColumn<bool>("folderExists");
        QTest::addColumn<QString>("other");
        QTest::newRow("new folder") << false << QString();
        QTest::newRow("empty folder") << true << QString();
        QTest::newRow("a file beside the lock") << true << QStringLiteral("notes.txt");
    }
    void theProgramsOwnLockIsNoOtherFile()
    {
        QFETCH(bool, folderExists);
        QFETCH(QString, other);
        QTemporaryDir dir;
        const QString folder = dir.filePath("data");
        if (folderExists)
            QVERIFY(QDir().mkpath(folder));
        if (!other.isEmpty())
            touch(folder + "/" + other);
        const auto lock = instancelock::holdFolder(folder);
        QVERIFY(lock);
        const QStringList before = everything(folder);
        try {
            installation::install(folder, kSecondRequest);
            QVERIFY2(other.isEmpty(), "a folder with another file was installed into");
            QCOMPARE(everything(folder), sorted(kInstalled + QStringList{instancelock::kLockFileName}));
        } catch (const installation::InstallationError &error) {
            QVERIFY2(!other.isEmpty(), qPrintable(error.text()));
            QCOMPARE(everything(folder), before);
        }
    }

    // A folder holding other files is refused and left exactly as it was, permissions included.
    void aFolderHoldingOtherFilesIsRefusedUntouched()
    {
        QTemporaryDir dir;
        touch(dir.filePath("notes.txt"));
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                      | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                                      | QFileDevice::ReadOther | QFileDevice::ExeOther));
        const QFileDevice::Permissions before = QFileInfo(dir.path()).permissions();
        try {
            installation::install(dir.path(), kSecondRequest);
            QFAIL("a folder with other files was installed into");
        } catch (const installation::InstallationError &error) {
            QVERIFY2(error.text().contains(QStringLiteral("يحتوي على ملفات أخرى")), qPrintable(error.text()));
        }
        QCOMPARE(QFileInfo(dir.path()).permissions(), before);
        QCOMPARE(everything(dir.path()), QStringList{"notes.txt"});
    }
};

QALVOR_TEST(InstallationTest)
#include "installation_test.moc"
