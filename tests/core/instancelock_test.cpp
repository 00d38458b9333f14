/*
 * Checks that a folder can be held by one holder at a time, and that a lock naming an ended
 * process does not stop the next one. Each test has its own temporary folder, and a hold ends when
 * the pointer from holdFolder is reset.
 */
#include "core/displaytext.h"
#include "core/instancelock.h"
#include "support/testregistry.h"

#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace qalvor;

class InstanceLockTest : public QObject {
    Q_OBJECT
private slots:
    void oneProgramAtATimeOnAFolder()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("data");
        auto first = instancelock::holdFolder(folder);
        QVERIFY(first && first->isLocked());
        // The mask keeps only the read bit for others, so an empty result means they cannot read
        // the folder.
        QCOMPARE(QFile::permissions(folder) & QFileDevice::ReadOther, QFileDevice::Permissions());
        QVERIFY(!instancelock::holdFolder(folder));
        QVERIFY(instancelock::holdFolder(dir.filePath("other")));
        first.reset();
        QVERIFY(instancelock::holdFolder(folder));
        QVERIFY(instancelock::heldMessage(folder).contains(leftToRightPath(folder)));
    }

    // A program that was killed leaves its lock behind: the next start takes it over.
    void aLockLeftByAnEndedProgramIsTakenOver()
    {
        QTemporaryDir dir;
        QProcess ended;
        ended.start("true");
        QVERIFY(ended.waitForStarted());
        // The id has to be read while the process runs: QProcess gives 0 once it has finished.
        const qint64 pid = ended.processId();
        QVERIFY(ended.waitForFinished());
        QFile left(QDir(dir.path()).filePath(".qalvor.lock"));
        QVERIFY(left.open(QIODevice::WriteOnly));
        left.write(QByteArray::number(pid) + "\nqalvor\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        left.close();
        QVERIFY(instancelock::holdFolder(dir.path()));
    }
};

QALVOR_TEST(InstanceLockTest)
#include "instancelock_test.moc"
