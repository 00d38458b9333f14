/*
 * Makes one system call fail during a clear of the working year and checks that the year ends up
 * either untouched or wholly cleared. Each data row pairs a fault with the outcome the office must
 * be told. The test keeps the bytes of both year files, runs the clear under the fault, checks the
 * message, then runs the work of the next start without the fault and compares the folder with
 * those bytes. The dividing line is the pending record's change of phase from preparing to
 * swapping.
 */
#include "archivesfixture.h"

#include "core/database.h"
#include "core/displaytext.h"
#include "core/pendingwork.h"
#include "core/yeardatabase.h"
#include "core/yearfiles.h"
#include "support/systemfaults.h"
#include "support/testregistry.h"
#include "years/interruptedwork.h"
#include "years/yearclearing.h"
#include "years/yearstexts.h"

#include <QDir>
#include <QTest>

using namespace qalvor;
using namespace qalvor::years;
using qalvor::test::ArchivesFixture;
using qalvor::test::SystemFault;
using Call = SystemFault::Call;

// QTest columns and QFETCH need the type known to Qt's meta-type system, and the macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(qalvor::test::SystemFault::Rule)

namespace {

const QString kYear = QStringLiteral("2012-2013");
// Names the copies kept by the clear, kStamp.mdb for the year and C plus kStamp.mdb for its cards,
// and appears in the messages.
const QString kStamp = QStringLiteral("1-10-2012-10-30-15");
const QString kRecord = QStringLiteral(".qalvor-pending");

// What the office is told, and what the folder holds once the next start has run.
enum class Told { Cleared, WillFinish, AsItWas };

} // namespace

// The unnamed namespace is closed first because this macro must be at global scope, and it must
// come before Told is used as a column.
Q_DECLARE_METATYPE(Told)

// A disk that fails at one call of a clear: before the record says the files are being swapped the
// clear is undone and says so; from then on the year is cleared, now or by the next start, and the
// office is told which.
class ClearFaultsTest : public QObject {
    Q_OBJECT
private slots:
    void faultAtEveryStep_data()
    {
        QTest::addColumn<SystemFault::Rule>("rule");
        QTest::addColumn<Told>("told");
        const QByteArray swapping = "\"phase\":\"swapping\"";
        const QString year = yearfiles::yearDatabaseName(kYear);
        const QString cards = yearfiles::cardsDatabaseName(kYear);
        // Before the point of no return: the year stays as it was.
        QTest::newRow("first record, disk full") << SystemFault::Rule{Call::Write, {}, "\"phase\":\"preparing\"", 0, ENOSPC} << Told::AsItWas;
        // SQLite database files begin with these bytes, so the rule recognises a write of database
        // content without naming the file.
        QTest::newRow("kept copy, disk full") << SystemFault::Rule{Call::Write, {}, "SQLite format 3", 0, ENOSPC} << Told::AsItWas;
        QTest::newRow("swap record, disk full on its write") << SystemFault::Rule{Call::Write, {}, swapping, 0, ENOSPC} << Told::AsItWas;
        QTest::newRow("swap record, error on its write") << SystemFault::Rule{Call::Write, {}, swapping, 0, EIO} << Told::AsItWas;
        // The number is how many matching calls pass before the fault strikes. The record is put
        // in place by a rename twice, as preparing and then as swapping, so 1 spares the first and
        // hits the second.
        QTest::newRow("swap record, disk full on its rename") << SystemFault::Rule{Call::Rename, kRecord, {}, 1, ENOSPC} << Told::AsItWas;
        // A failed rename leaves the preparing record in force, so the clear can be undone. In the
        // next row the rename has worked and just the folder sync fails, so the clear goes on to
        // its end.
        QTest::newRow("swap record, error on its rename") << SystemFault::Rule{Call::Rename, kRecord, {}, 1, EIO} << Told::AsItWas;
        // The record says the files are being swapped: no way back.
        QTest::newRow("swap record, folder sync") << SystemFault::Rule{Call::FolderSync, kRecord, {}, 1, EIO} << Told::Cleared;
        QTest::newRow("old year file, removal") << SystemFault::Rule{Call::Unlink, year, {}, 0, EIO} << Told::WillFinish;
        QTest::newRow("old year file, folder sync") << SystemFault::Rule{Call::FolderSync, year, {}, 0, EIO} << Told::WillFinish;
        // The year's name is synced once after the old file is removed and again after the cleared
        // one takes its place; 1 picks the second.
        QTest::newRow("cleared year file, folder sync") << SystemFault::Rule{Call::FolderSync, year, {}, 1, EIO} << Told::WillFinish;
        QTest::newRow("old cards file, removal") << SystemFault::Rule{Call::Unlink, cards, {}, 0, EIO} << Told::WillFinish;
        QTest::newRow("old cards file, folder sync") << SystemFault::Rule{Call::FolderSync, cards, {}, 0, EIO} << Told::WillFinish;
        QTest::newRow("cleared cards file, rename") << SystemFault::Rule{Call::Rename, cards, {}, 0, EIO} << Told::WillFinish;
        // The year is cleared: a record that stays is gone at the next start.
        QTest::newRow("record, removal") << SystemFault::Rule{Call::Unlink, kRecord, {}, 0, EIO} << Told::Cleared;
        // Two syncs go with the two writings of the record, so the one after its removal is the
        // third, number 2.
        QTest::newRow("record, folder sync after its removal") << SystemFault::Rule{Call::FolderSync, kRecord, {}, 2, EIO} << Told::Cleared;
    }
    void faultAtEveryStep()
    {
        QFETCH(SystemFault::Rule, rule);
        QFETCH(Told, told);
        ArchivesFixture f;
        const Database &db = f.context().year().cont1();
        db.run("INSERT INTO Tclasses (cla, num, act) VALUES ('قسم 1', 1, '1')");
        // The counters 41 and 88 must survive a clear while the date must not; the last check of
        // the test looks for all three.
        db.run("UPDATE Tseries SET num = 41, rec = 88, dat = '2012-09-16'");
        f.context().year().close();
        // Read after the close, so the bytes are those of a file no longer held open by the year.
        const QByteArray year = test::bytesOf(f.file("2012-2013.mdb"));
        const QByteArray cards = test::bytesOf(f.file("C2012-2013.mdb"));
        int startedAgain = 0;
        f.context().setStartAgain([&startedAgain] { ++startedAgain; });

        bool cleared = false;
        {
            // The fault lasts as long as this block, so finishInterruptedWork below runs on a
            // working disk.
            const SystemFault fault(rule);
            cleared = clearWorkingYear(f.context());
            f.context().year().close();
            // A rule that matched no call would let the clear succeed and prove nothing.
            QVERIFY(fault.struck());
        }
        const QString said = f.prompter().last().text;
        switch (told) {
        case Told::Cleared:
            QVERIFY(cleared);
            QCOMPARE(said, texts::kClearDonePrefix + leftToRight(kStamp));
            break;
        case Told::WillFinish:
            QVERIFY(!cleared);
            QVERIFY2(said.startsWith(texts::kClearUnfinished.arg(leftToRight(kYear), leftToRight(kStamp))), qPrintable(said));
            // The program starts again at once, and its start finishes the clear.
            QCOMPARE(startedAgain, 1);
            // The record must still say swapping, because the next start goes by it to finish the
            // clear.
            QCOMPARE(yearfiles::pendingWork(f.folder())->phase, QStringLiteral("swapping"));
            break;
        case Told::AsItWas:
            QVERIFY(!cleared);
            QVERIFY2(said.startsWith(texts::kClearFailed.arg(leftToRight(kYear))), qPrintable(said));
            QCOMPARE(startedAgain, 0);
            break;
        }

        // Run for every outcome, since a clear reported as done may still have left its record
        // behind.
        finishInterruptedWork(f.folder());
        // Names that begin with a dot count as hidden on Unix, so without the Hidden filter a
        // leftover record would go unnoticed.
        QCOMPARE(QDir(f.folder()).entryList({".qalvor*"}, QDir::Files | QDir::Hidden), QStringList());
        if (told == Told::AsItWas) {
            QCOMPARE(test::bytesOf(f.file("2012-2013.mdb")), year);
            QCOMPARE(test::bytesOf(f.file("C2012-2013.mdb")), cards);
            QVERIFY(!QFile::exists(f.file(kStamp + ".mdb")));
            QVERIFY(!QFile::exists(f.file("C" + kStamp + ".mdb")));
            return;
        }
        // The kept copies must match the files as they were before the clear, byte for byte.
        QCOMPARE(test::bytesOf(f.file(kStamp + ".mdb")), year);
        QCOMPARE(test::bytesOf(f.file("C" + kStamp + ".mdb")), cards);
        QCOMPARE(test::bytesOf(f.file("C2012-2013.mdb")), test::bytesOf(f.file("AAC.mdb")));
        // The cleared year is checked by content because it keeps part of its old data: the class
        // count goes from 1 to 0 and the date becomes Rien, while 41 and 88 stay.
        const auto clearedYear = Database::open(f.file("2012-2013.mdb"));
        QCOMPARE(clearedYear->value("SELECT count(*) FROM Tclasses").toInt(), 0);
        QCOMPARE(clearedYear->value("SELECT ann || '|' || dat || '|' || num || '|' || rec FROM Tseries").toString(),
                 QStringLiteral("2012-2013|Rien|41|88"));
    }
};

QALVOR_TEST(ClearFaultsTest)
#include "clearfaults_test.moc"
