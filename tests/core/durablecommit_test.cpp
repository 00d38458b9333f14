#include "core/database.h"
#include "core/yeardatabase.h"
#include "support/diskfaults.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QTest>

#include <sqlite3.h>

#include <future>
#include <thread>

using namespace qalvor;
using qalvor::test::DiskFaults;
using qalvor::test::TestFolder;

namespace {

// Writes one row in the year file, the cards file or both, as a save of that kind does.
void save(const Database &db, const QString &files, const QString &name)
{
    if (files != "cards")
        db.run("INSERT INTO Tclasses (cla, num, act) VALUES (?, 1, '1')", {name});
    if (files != "year")
        db.run("INSERT INTO cards.Tnni (ser, nom) VALUES ('1', ?)", {name});
}

void saveInOneTransaction(const Database &db, const QString &files, const QString &name)
{
    if (files == "statement") {
        save(db, "year", name);
        return;
    }
    Transaction transaction(db);
    save(db, files, name);
    transaction.commit();
}

// Whether the row of the save is in each file it wrote, read on a fresh context.
bool stored(const TestFolder &folder, const QString &files, const QString &name)
{
    auto context = folder.context();
    const Database &db = context->year().withCards();
    bool all = true;
    if (files != "cards")
        all = all && db.value("SELECT count(*) FROM Tclasses WHERE cla = ?", {name}).toInt() == 1;
    if (files != "year" && files != "statement")
        all = all && db.value("SELECT count(*) FROM cards.Tnni WHERE nom = ?", {name}).toInt() == 1;
    return all;
}

void filesColumn()
{
    QTest::addColumn<QString>("files");
}

} // namespace

class DurableCommitTest : public QObject {
    Q_OBJECT
private slots:
    // The journal's deletion ends a commit; until the folder is synced a power cut brings the journal
    // back, which would roll back a save already reported done.
    void aSaveReportedDoneSurvivesAPowerCut_data()
    {
        filesColumn();
        QTest::newRow("year file") << "year";
        QTest::newRow("cards file") << "cards";
        QTest::newRow("both files") << "both";
        QTest::newRow("a statement outside a transaction") << "statement";
    }
    void aSaveReportedDoneSurvivesAPowerCut()
    {
        QFETCH(QString, files);
        const TestFolder folder;
        DiskFaults disk;
        {
            auto context = folder.context();
            saveInOneTransaction(context->year().withCards(), files, "saved");
        }
        disk.cutPower();
        QVERIFY(stored(folder, files, "saved"));
    }

    // A commit that fails is reported as failed only when the files do not hold it: a failure after
    // the commit point leaves the save stored, and saying "not saved" would make the user save it twice.
    void aFailedCommitTellsWhatTheFilesHold_data()
    {
        filesColumn();
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("isStored");
        for (const QString files : {"year", "cards", "both"}) {
            QTest::addRow("%s: file sync fails before the commit point", qPrintable(files)) << files << "file" << false;
            QTest::addRow("%s: folder sync fails after the commit point", qPrintable(files)) << files << "folder" << true;
        }
    }
    void aFailedCommitTellsWhatTheFilesHold()
    {
        QFETCH(QString, files);
        QFETCH(QString, fault);
        QFETCH(bool, isStored);
        const TestFolder folder;
        DiskFaults disk;
        {
            auto context = folder.context();
            const Database &db = context->year().withCards();
            if (fault == "file")
                disk.failFileSyncs(true);
            else
                disk.failFolderSyncs(true);
            try {
                saveInOneTransaction(db, files, "saved");
                QVERIFY2(isStored, "a save the files do not hold was reported done");
            } catch (const DatabaseError &error) {
                QVERIFY2(!isStored, "a save the files hold was reported not saved");
                QVERIFY(error.userText().startsWith(QStringLiteral("لم يتم حفظ العملية")));
            }
            disk.failFileSyncs(false);
            disk.failFolderSyncs(false);
            // The year opens again after the fault and takes the next save.
            context->year().close();
            saveInOneTransaction(context->year().withCards(), files, "next");
        }
        QCOMPARE(stored(folder, files, "saved"), isStored);
        QVERIFY(stored(folder, files, "next"));
    }

    // Another program holds the write lock for a while: the save reads first, as saves do, then waits
    // for the lock instead of being refused at once.
    void aSaveWaitsForAnotherProgramsWriteLock_data()
    {
        filesColumn();
        QTest::newRow("year file held") << "year";
        QTest::newRow("cards file held") << "cards";
    }
    void aSaveWaitsForAnotherProgramsWriteLock()
    {
        QFETCH(QString, files);
        const TestFolder folder;
        auto context = folder.context();
        const Database &db = context->year().withCards();
        const QString held = folder.file(QString(files == "year" ? "%1.mdb" : "C%1.mdb").arg(folder.year()));
        std::promise<void> locked;
        std::thread other([&held, &locked] {
            sqlite3 *connection = nullptr;
            sqlite3_open_v2(QFile::encodeName(held).constData(), &connection, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_exec(connection, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            locked.set_value();
            std::this_thread::sleep_for(std::chrono::seconds(3));
            sqlite3_exec(connection, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(connection);
        });
        locked.get_future().wait();
        try {
            Transaction transaction(db);
            db.value("SELECT count(*) FROM Tclasses");
            save(db, "both", "saved");
            transaction.commit();
        } catch (const DatabaseError &error) {
            other.join();
            QFAIL(error.what());
        }
        other.join();
        QVERIFY(stored(folder, "both", "saved"));
    }
};

QALVOR_TEST(DurableCommitTest)
#include "durablecommit_test.moc"
