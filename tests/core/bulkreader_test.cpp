/*
 * Reads one sample table through both BulkReader and the Qt driver and compares the rows as text,
 * with the driver as the reference. Each test fills its own database in a temporary folder. The
 * second test expects a bad column name and a locked file to surface as DatabaseError.
 */
#include "core/bulkreader.h"
#include "core/database.h"
#include "support/testregistry.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace qalvor;

namespace {

// Cells the reader must give exactly as the Qt driver does: plain, Arabic, empty, Null, numbers stored
// in a text column, a text that is not plain ASCII after plain digits.
std::unique_ptr<Database> sample(const QTemporaryDir &dir)
{
    auto db = Database::open(dir.filePath("sample.db"), Database::Mode::CreateIfMissing);
    db->run("CREATE TABLE t (k INTEGER, cla TEXT, v TEXT)");
    // The TEXT columns turn bare numbers into text, so 7 is stored as '7' and 2.0 as '2.0'.
    db->run("INSERT INTO t VALUES (1, 'A', '12.5'), (2, 'A', 'رياضيات'), (3, 'A', ''), (4, 'A', NULL),"
            " (5, 'A', 7), (6, 'A', 2.0), (7, 'B', '12é'), (8, 'A', 'a \"b\" \\ c' || char(9) || 'd' || char(10))");
    return db;
}

} // namespace

class BulkReaderTest : public QObject {
    Q_OBJECT
private slots:
    void readsWhatTheDriverReads()
    {
        QTemporaryDir dir;
        const auto db = sample(dir);
        QStringList driver;
        QSqlQuery query = db->run("SELECT k, v FROM t WHERE cla = ? AND k > ? ORDER BY k", {QStringLiteral("A"), 1});
        while (query.next())
            driver << query.value(0).toString() + '|' + query.value(1).toString();

        QStringList bulk;
        BulkReader rows(*db, "SELECT k, v FROM t WHERE cla = ? AND k > ? ORDER BY k", {QStringLiteral("A"), 1});
        // One string serves all rows, so text left over from a longer value would show: the empty
        // row 3 follows the Arabic word of row 2.
        QString reused;
        while (rows.next()) {
            rows.readText(1, reused);
            QCOMPARE(rows.text(1), reused);
            bulk << QString::number(rows.integer(0)) + '|' + reused;
        }
        QCOMPARE(bulk, driver);
        // k > 1 drops row 1 and the cla filter row 7, leaving 2 to 6 and 8; without this count two
        // empty lists would pass.
        QCOMPARE(bulk.size(), 6);

        BulkReader other(*db, "SELECT v FROM t WHERE cla = ?", {QStringLiteral("B")});
        QVERIFY(other.next());
        QCOMPARE(other.text(0), QStringLiteral("12é"));
        QVERIFY(!other.next());
    }

    void failuresAreDatabaseErrors()
    {
        QTemporaryDir dir;
        const auto db = sample(dir);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, BulkReader(*db, "SELECT nothing FROM t"));

        // Another connection holding the file: told as a busy file.
        const auto other = Database::open(dir.filePath("sample.db"), Database::Mode::ExistingOnly, 10);
        // The lock is held throughout the attempt, so a longer wait would only slow the test.
        db->setBusyTimeout(10);
        other->run("BEGIN EXCLUSIVE");
        try {
            BulkReader rows(*db, "SELECT v FROM t");
            rows.next();
            QFAIL("read a locked file");
        } catch (const DatabaseError &error) {
            QCOMPARE(error.reason(), DatabaseError::Reason::Locked);
            QVERIFY(!error.userText().isEmpty());
        }
        other->run("ROLLBACK");
    }
};

QALVOR_TEST(BulkReaderTest)
#include "bulkreader_test.moc"
