/*
 * Runs student lookups, the roster and an enrolment against a small database and checks that their
 * SELECTs do not walk the whole Tetudiants table. StatementLog hooks SQLite's trace callback on
 * one connection and gathers the statements that pass through it. Asked for scans, it unhooks
 * itself, sends the gathered SELECTs back through EXPLAIN QUERY PLAN and returns the plan lines
 * that begin with a scan. A test therefore fills its tables first, creates the log, makes the
 * calls under test and expects an empty list at the end.
 */
#include "core/database.h"
#include "core/yeardatabase.h"
#include "students/enrolment.h"
#include "students/roster.h"
#include "students/studentrecord.h"
#include "students/studentstexts.h"
#include "studentsfixture.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QTest>

#include <sqlite3.h>

using namespace qalvor;

namespace {

// The variant stores the sqlite3 pointer itself, so constData() yields the address of that pointer
// and one dereference gives the handle. The connection keeps ownership; nothing here may close it.
sqlite3 *handleOf(const Database &db)
{
    const QVariant handle = db.driverHandle();
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// Every statement run on a connection while the log lives, as SQLite received it.
class StatementLog {
public:
    // SQLite keeps one trace callback per connection, so a second log on the same connection would
    // replace this one. It receives this object's address, which is why the log cannot be copied.
    explicit StatementLog(const Database &db)
        : m_handle(handleOf(db))
    {
        sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &StatementLog::onStatement, this);
    }
    // A zero mask with a null callback unhooks the log, so that SQLite does not call into a
    // destroyed object afterwards.
    ~StatementLog() { sqlite3_trace_v2(m_handle, 0, nullptr, nullptr); }
    StatementLog(const StatementLog &) = delete;
    StatementLog &operator=(const StatementLog &) = delete;

    // The plan lines of every logged statement that reads the students table and scans it.
    QStringList scansOfStudents()
    {
        // Tracing has to stop before the plans are read: planOf() steps statements on this same
        // connection, and onStatement would append them to m_sql while the loop below walks it.
        // Statements run after this call are no longer logged.
        sqlite3_trace_v2(m_handle, 0, nullptr, nullptr);
        QStringList scans;
        for (const QString &sql : std::as_const(m_sql)) {
            // Only text beginning with SELECT is planned, so inserts and updates are passed over
            // even when they name the table.
            if (!sql.contains(QLatin1String("Tetudiants")) || !sql.trimmed().startsWith(QLatin1String("SELECT")))
                continue;
            for (const QString &line : planOf(sql)) {
                // SQLite begins a plan line with SCAN when it walks a table and with SEARCH when
                // it seeks through an index or the rowid.
                if (line.startsWith(QLatin1String("SCAN Tetudiants")))
                    scans << sql + QStringLiteral(" → ") + line;
            }
        }
        return scans;
    }
    int count() const { return int(m_sql.size()); }

private:
    static int onStatement(unsigned, void *self, void *statement, void *)
    {
        // sqlite3_sql gives the text with its placeholders still in it, which is enough to plan it
        // again without the bound values. The text is copied because it belongs to the statement,
        // which may be finalized before the log is read.
        static_cast<StatementLog *>(self)->m_sql << QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(statement)));
        return 0;
    }

    QStringList planOf(const QString &sql) const
    {
        sqlite3_stmt *plan = nullptr;
        const QByteArray text = ("EXPLAIN QUERY PLAN " + sql).toUtf8();
        // On failure SQLite leaves the statement null, so there is nothing to finalize on this
        // return.
        if (sqlite3_prepare_v2(m_handle, text.constData(), int(text.size()), &plan, nullptr) != SQLITE_OK)
            return {QStringLiteral("unplannable: ") + QString::fromUtf8(sqlite3_errmsg(m_handle))};
        QStringList lines;
        // Column 3 of a plan row holds its readable detail. The text is copied at once because the
        // next step invalidates the pointer.
        while (sqlite3_step(plan) == SQLITE_ROW)
            lines << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(plan, 3)));
        sqlite3_finalize(plan);
        return lines;
    }

    sqlite3 *m_handle;
    QStringList m_sql;
};

} // namespace

class StudentLookupPlanTest : public QObject {
    Q_OBJECT
private slots:
    // However the office types a serial, the student is found through an index, never by reading
    // every student (and every photograph).
    void serialLookupUsesAnIndex_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::newRow("as stored") << "0000123" << "سعاد";
        QTest::newRow("without zeros") << "123" << "سعاد";
        QTest::newRow("fewer zeros") << "00123" << "سعاد";
        QTest::newRow("another") << "45" << "عمر";
        QTest::newRow("a blank before") << " 123" << "سعاد";
        QTest::newRow("letters after") << "123x" << "سعاد";
        QTest::newRow("a serial with letters") << "B12" << "ليلى";
        // The digits inside "B12" must not count as a serial: typing 12 opens nobody.
        QTest::newRow("only its number") << "12" << "";
        QTest::newRow("unknown") << "999" << "";
        QTest::newRow("not a number") << "abc" << "";
    }

    void serialLookupUsesAnIndex()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        const test::TestFolder folder;
        const auto context = folder.context();
        const Database &db = context->year().withCards();
        test::addClass(db, QStringLiteral("1A"));
        test::addStudent(db, QStringLiteral("1A"), QStringLiteral("1"), students::texts::kGirl, QStringLiteral("سعاد"),
                         QStringLiteral("0000123"));
        test::addStudent(db, QStringLiteral("1A"), QStringLiteral("2"), students::texts::kBoy, QStringLiteral("عمر"),
                         QStringLiteral("0000045"));
        test::addStudent(db, QStringLiteral("1A"), QStringLiteral("3"), students::texts::kGirl, QStringLiteral("ليلى"),
                         QStringLiteral("B12"));

        // The log starts after the inserts above, so it holds the lookup's statements and not the
        // fixture's.
        StatementLog log(db);
        const auto opened = students::record::openStudent(context->year(), typed);
        QCOMPARE(opened ? opened->row.nom : QString(), name);
        // Without this check an empty log would also give an empty list of scans, and the test
        // would pass without having seen a lookup.
        QVERIFY(log.count() > 0);
        QCOMPARE(log.scansOfStudents(), QStringList());
    }

    // The class roster, the enrolment's serial checks and the class choice read through indexes too.
    void rosterAndEnrolmentUseIndexes()
    {
        const test::TestFolder folder;
        const auto context = folder.context();
        const Database &db = context->year().withCards();
        test::addClass(db, QStringLiteral("1A"));
        test::addStudent(db, QStringLiteral("1A"), QStringLiteral("1"), students::texts::kGirl, QStringLiteral("سعاد"),
                         QStringLiteral("0000001"));
        // Serial 0000001 is already held, so the counter is set to 2 before a serial is asked for.
        test::setSerialCounter(db, 2);

        StatementLog log(db);
        QCOMPARE(students::rosterOf(context->year(), QStringLiteral("1A")).size(), 1);
        students::record::chooseClass(context->year(), QStringLiteral("1A"));
        const auto serial = students::nextSerial(context->year()).serial;
        QVERIFY(serial.has_value());
        const students::EnrolmentForm form{QStringLiteral("1A"), QStringLiteral("2"), QStringLiteral("عمر"),
                                           students::texts::kBoy, QStringLiteral("0550"), QString(), QString(), QString(),
                                           QDate(2012, 9, 16)};
        QCOMPARE(students::enrol(context->year(), form, *serial, QByteArray("01")), students::EnrolOutcome::Done);
        // The roster growing from 1 to 2 shows that the enrolment really wrote its row while the
        // log was running.
        QCOMPARE(students::rosterOf(context->year(), QStringLiteral("1A")).size(), 2);
        QCOMPARE(log.scansOfStudents(), QStringList());
    }
};

QALVOR_TEST(StudentLookupPlanTest)
#include "studentlookupplan_test.moc"
