#include "schoolgenerator.h"

#include "cashdesk/cashmovement.h"
#include "expenses/expensebooking.h"
#include "ledger/posting.h"
#include "ledger/reversal.h"
#include "ledger/cashlinestorage.h"
#include "core/appcontext.h"
#include "core/database.h"
#include "core/money.h"
#include "core/yeardatabase.h"
#include "students/enrolment.h"
#include "students/markentry.h"
#include "students/recomputation.h"
#include "students/roster.h"
#include "students/studentstexts.h"
#include "students/studentstorage.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

#include <random>

using namespace qalvor;

// A child books a random mix of enrolments, marks, postings and reversals on a school (a small one
// generated here, or a copy of the school QALVOR_CRASH_SCHOOL names, as the full run does); the
// parent kills it at random moments and, after each kill, checks that every operation the child saw
// committed is stored, that nothing is half stored and that the books still agree. The child writes
// "B" before an operation and "D" once it is committed to a log that outlives it.
namespace {

const QString kFolderVariable = QStringLiteral("QALVOR_CRASH_FOLDER");
const QString kSeedVariable = QStringLiteral("QALVOR_CRASH_SEED");
const QString kSchoolVariable = QStringLiteral("QALVOR_CRASH_SCHOOL");
const QStringList kClasses = {QStringLiteral("قسم 1"), QStringLiteral("قسم 2")};

QString logPath(const QString &folder)
{
    return folder + QStringLiteral("/operations.log");
}

QString markField(int column)
{
    using namespace students::markscolumn;
    return column >= kFirstExam ? QStringLiteral("ex%1").arg(column - kFirstExam + 1)
                                : QStringLiteral("de%1").arg(column - kFirstTest + 1);
}

class OperationLog {
public:
    explicit OperationLog(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT, 0644))
    {
    }
    ~OperationLog() { ::close(m_fd); }
    bool isOpen() const { return m_fd >= 0; }
    // One write per line: a killed child leaves whole lines behind.
    void write(const QStringList &fields) const
    {
        const QByteArray line = fields.join(u'\t').toUtf8() + '\n';
        if (::write(m_fd, line.constData(), line.size()) != line.size())
            qFatal("operation log not written");
    }

private:
    int m_fd;
};

// What the log says must be stored.
struct Expected {
    QMap<QString, QStringList> enrolments; // serial -> class, number, name
    QMap<QString, QString> marks; // cla|num|mat|field -> value
    QMap<qint64, QString> liveLines;      // aut -> statement
    QSet<qint64> reversedLines;
    QStringList pending;          // the operation begun and not reported committed
};

Expected readLog(const QString &path)
{
    Expected expected;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return expected;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QStringList f = QString::fromUtf8(raw).split(u'\t');
        if (f.size() < 2)
            continue;
        if (f.at(0) == QLatin1String("B")) {
            expected.pending = f;
            continue;
        }
        expected.pending.clear();
        if (f.at(1) == QLatin1String("E")) {
            expected.enrolments.insert(f.at(2), f.mid(3, 3));
        } else if (f.at(1) == QLatin1String("M")) {
            expected.marks.insert(QStringList(f.mid(2, 4)).join(u'|'), f.at(6));
        } else if (f.at(1) == QLatin1String("P")) {
            expected.liveLines.insert(f.at(3).toLongLong(), f.value(4));
        } else if (f.at(1) == QLatin1String("R")) {
            expected.liveLines.remove(f.at(2).toLongLong());
            expected.reversedLines.insert(f.at(2).toLongLong());
        }
    }
    return expected;
}

struct Counters {
    long long num = 0;
    long long ord = 0;
    long long rec = 0;
};

} // namespace

class CrashTest : public QObject {
    Q_OBJECT
private slots:
    void generatorBuildsTheSizeAsked()
    {
        QTemporaryDir dir;
        const bench::SchoolSize size = bench::smallSchool();
        bench::generateSchool(dir.filePath(QStringLiteral("data")), size, 3);
        const bench::SchoolCounts counts = bench::countSchool(dir.filePath(QStringLiteral("data")));
        const int students = size.classes * size.studentsPerClass;
        QCOMPARE(counts.students, students);
        QCOMPARE(counts.identities, students);
        QCOMPARE(counts.marksRows, students * size.subjects);
        QCOMPARE(counts.reportCards, students);
        QCOMPARE(counts.absences, size.absences);
        QCOMPARE(counts.teachers, size.teachers);
        QCOMPARE(counts.registerLines, size.registerLines);
        // The opening entry, then every receipt and expense: one cash line and two journal lines each.
        QCOMPARE(counts.cashLines, 1 + size.receipts + size.expenses);
        QCOMPARE(counts.journalLines, 2 * counts.cashLines);
        QCOMPARE(counts.accountRows, size.receipts * size.accountRowsPerReceipt);
    }

    void killsLoseNothingCommitted()
    {
        if (!qEnvironmentVariableIsEmpty(kFolderVariable.toLatin1()))
            QSKIP("inside the child");
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("data"));
        const QString school = qEnvironmentVariable(kSchoolVariable.toLatin1());
        if (school.isEmpty()) {
            bench::generateSchool(folder, bench::smallSchool(), 11);
        } else {
            QVERIFY(QDir().mkpath(folder));
            test::copyFolder(school, folder);
        }
        {
            // The checks after each kill hold the cards to what a recomputation gives: start from there.
            const auto context = bench::schoolContext(folder);
            const Database &db = context->year().withCards();
            Transaction settle(db);
            students::recomputeAverages(db);
            settle.commit();
        }
        const int kills = qEnvironmentVariableIsEmpty("QALVOR_CRASH_KILLS") ? 20 : qEnvironmentVariableIntValue("QALVOR_CRASH_KILLS");
        std::mt19937 random(static_cast<unsigned>(qEnvironmentVariableIntValue("QALVOR_CRASH_RANDOM") + 5));
        Counters before;
        int inFlight = 0;
        for (int kill = 0; kill < kills; ++kill) {
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(kFolderVariable, folder);
            environment.insert(kSeedVariable, QString::number(kill + 1));
            child.setProcessEnvironment(environment);
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("CrashTest"), QStringLiteral("childRuns")});
            QVERIFY(child.waitForStarted());
            // Steps inside a booking are reported too, so that kills also land inside its transaction and its
            // commit, not only between operations.
            const int wanted = static_cast<int>(random() % 16);
            int seen = 0;
            QByteArray output;
            while (seen < wanted && child.state() == QProcess::Running && child.waitForReadyRead(60000)) {
                while (child.canReadLine()) {
                    const QByteArray line = child.readLine();
                    output += line;
                    seen += line.startsWith("D\t") || line.startsWith("S\t") ? 1 : 0;
                }
            }
            child.kill();
            child.waitForFinished();
            QVERIFY2(child.exitStatus() == QProcess::CrashExit, (output + child.readAll()).constData());
            inFlight += readLog(logPath(folder)).pending.isEmpty() ? 0 : 1;
            checkAfterKill(folder, before);
        }
        // The children did book: a run that committed nothing proves nothing.
        const Expected expected = readLog(logPath(folder));
        qInfo("%d of %d kills landed inside an operation", inFlight, kills);
        qInfo("committed: %lld enrolments, %lld marks, %lld cash lines kept, %lld reversed", qint64(expected.enrolments.size()),
              qint64(expected.marks.size()), qint64(expected.liveLines.size()), qint64(expected.reversedLines.size()));
        QVERIFY(!expected.enrolments.isEmpty() && !expected.marks.isEmpty() && !expected.liveLines.isEmpty());
    }

    // The child: books operations until it is killed.
    void childRuns()
    {
        const QString folder = qEnvironmentVariable(kFolderVariable.toLatin1());
        if (folder.isEmpty())
            QSKIP("started by killsLoseNothingCommitted");
        const OperationLog log(logPath(folder));
        QVERIFY(log.isOpen());
        const unsigned seed = static_cast<unsigned>(qEnvironmentVariableIntValue(kSeedVariable.toLatin1()));
        std::mt19937 random(seed);
        const auto context = bench::schoolContext(folder);
        const ledger::Booker booker{bench::kSchoolUser, context->now()};
        QList<qint64> posted;
        const ledger::StepHook reportStep = [](ledger::Step step) {
            std::printf("S\t%d\n", static_cast<int>(step));
            std::fflush(stdout);
        };
        for (int i = 0;; ++i) {
            const QString id = QString::number(seed * 100000 + i);
            const Database &db = context->year().withCards();
            const QString cla = kClasses.at(random() % kClasses.size());
            QStringList done;
            switch (random() % 4) {
            case 0: {
                const auto serial = students::nextSerial(context->year()).serial;
                QVERIFY(serial.has_value());
                const students::EnrolmentForm form{cla, QString::number(students::proposeNumber(context->year(), cla).number),
                                                   QStringLiteral("تلميذ ") + id, students::texts::kGirl, QStringLiteral("0550"),
                                                   QString(), QString(), QString(), bench::schoolToday()};
                log.write({QStringLiteral("B"), QStringLiteral("E"), *serial, form.cla, form.number, form.name});
                QCOMPARE(students::enrol(context->year(), form, *serial, QByteArray("photo")), students::EnrolOutcome::Done);
                done = {QStringLiteral("E"), *serial, form.cla, form.number, form.name};
                break;
            }
            case 1: {
                const auto roster = students::rosterOf(context->year(), cla);
                const auto &s = roster.at(random() % roster.size());
                const QString subject = QStringLiteral("مادة %1").arg(random() % 3 + 1);
                const int column = random() % 2 ? students::markscolumn::kFirstTest + static_cast<int>(random() % 10)
                                                : students::markscolumn::kFirstExam + static_cast<int>(random() % 3);
                const QString value = QString::number(random() % 21);
                const QStringList mark{cla, s.num, subject, markField(column), value};
                log.write(QStringList{QStringLiteral("B"), QStringLiteral("M")} + mark);
                const auto result = students::applyMarkEntry(
                    *context, {{cla, s.num, s.nom, s.ser, QString(), QString()}, subject, column, value});
                QVERIFY2(result.outcome != students::MarkEntryResult::Outcome::Refused
                             && result.outcome != students::MarkEntryResult::Outcome::Failed,
                         qPrintable(result.message));
                done = QStringList{QStringLiteral("M")} + mark;
                break;
            }
            case 2: {
                ledger::PostingRequest request;
                request.form = ledger::Form::Expense;
                request.date = bench::schoolToday();
                request.fields[ledger::Field::Amount] = QString::number(1 + random() % 50);
                request.fields[ledger::Field::Code] = QStringLiteral("31");
                request.fields[ledger::Field::Statement] = QStringLiteral("مصروف ") + id;
                request.pages = expenses::expenseWork();
                log.write({QStringLiteral("B"), QStringLiteral("P"), id});
                const ledger::Outcome outcome = ledger::post(db, request, booker, reportStep);
                QVERIFY2(outcome.done(), qPrintable(outcome.message));
                posted.append(outcome.aut);
                done = {QStringLiteral("P"), id, QString::number(outcome.aut), request.fields.value(ledger::Field::Statement)};
                break;
            }
            default: {
                if (posted.isEmpty())
                    continue;
                const qint64 aut = posted.takeAt(random() % posted.size());
                log.write({QStringLiteral("B"), QStringLiteral("R"), QString::number(aut)});
                const ledger::Outcome outcome =
                    ledger::reverse(db, {ledger::ReversalSource::Expense, aut, QStringLiteral("مصروف"), expenses::expenseRows()},
                                    booker, reportStep);
                QVERIFY2(outcome.done(), qPrintable(outcome.message));
                done = {QStringLiteral("R"), QString::number(aut)};
                break;
            }
            }
            log.write(QStringList{QStringLiteral("D")} + done);
            std::printf("D\t%s\n", qPrintable(id));
            std::fflush(stdout);
        }
    }

private:
    void checkAfterKill(const QString &folder, Counters &before)
    {
        const Expected expected = readLog(logPath(folder));
        const auto context = bench::schoolContext(folder);
        const Database &db = context->year().withCards();
        QCOMPARE(db.value(QStringLiteral("PRAGMA main.integrity_check")).toString(), QStringLiteral("ok"));
        QCOMPARE(db.value(QStringLiteral("PRAGMA cards.integrity_check")).toString(), QStringLiteral("ok"));

        for (auto it = expected.enrolments.cbegin(); it != expected.enrolments.cend(); ++it) {
            const auto student = db.firstRow(QStringLiteral("SELECT cla, num, nom, (SELECT count(*) FROM Tetudiants t WHERE t.ser = s.ser) "
                                                            "FROM Tetudiants s WHERE ser = ?"),
                                             {it.key()});
            QVERIFY2(student, qPrintable(it.key()));
            QCOMPARE((QStringList{student->value(0).toString(), student->value(1).toString(), student->value(2).toString()}), it.value());
            QCOMPARE(student->value(3).toInt(), 1);
            QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM cards.Tnni WHERE ser = ?"), {it.key()}).toInt(), 1);
        }
        // The serial counter is past every stored serial, so the next enrolment is never refused.
        QVERIFY(students::storage::serialCounter(db).value_or(0)
                > db.value(QStringLiteral("SELECT max(CAST(ser AS INTEGER)) FROM Tetudiants")).toLongLong());
        // The cards database agrees with the year: one identity row per student, nothing half enrolled.
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM Tetudiants")).toInt(),
                 db.value(QStringLiteral("SELECT count(*) FROM cards.Tnni")).toInt());

        const QString pendingMark = expected.pending.value(1) == QLatin1String("M")
            ? QStringList(expected.pending.mid(2, 4)).join(u'|')
            : QString();
        for (auto it = expected.marks.cbegin(); it != expected.marks.cend(); ++it) {
            const QStringList key = it.key().split(u'|');
            const QString stored = db.value(QStringLiteral("SELECT ") + key.at(3)
                                                + QStringLiteral(" FROM Tnotes WHERE cla = ? AND num = ? AND mat = ?"),
                                            {key.at(0), key.at(1), key.at(2)})
                                       .toString();
            if (it.key() == pendingMark)
                QVERIFY(stored == it.value() || stored == expected.pending.value(6));
            else
                QCOMPARE(stored, it.value());
        }

        // The report cards and averages agree with the marks: a recomputation finds nothing to change.
        {
            const Transaction untouched(db);
            const students::RecomputationCount recomputed = students::recomputeAverages(db);
            QCOMPARE(recomputed.marksRows, 0);
            QCOMPARE(recomputed.reportCardsChanged, 0);
        }

        for (auto it = expected.liveLines.cbegin(); it != expected.liveLines.cend(); ++it) {
            QVERIFY2(ledger::cashLineByAut(db, it.key()).has_value(), qPrintable(QString::number(it.key())));
            QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM Tdepenses WHERE aut = ? AND dec = ?"), {it.key(), it.value()}).toInt(), 1);
        }
        for (qint64 aut : expected.reversedLines)
            QVERIFY2(!ledger::cashLineByAut(db, aut).has_value(), qPrintable(QString::number(aut)));
        // Every expense row has its cash line and every expense line its row.
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM Tdepenses d WHERE NOT EXISTS "
                                         "(SELECT 1 FROM Tcaisse c WHERE c.aut = d.aut)")).toInt(), 0);
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM Tcaisse c WHERE c.cod = '31' AND NOT EXISTS "
                                         "(SELECT 1 FROM Tdepenses d WHERE d.aut = c.aut)")).toInt(), 0);

        // The journal balances, operation by operation.
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM (SELECT ord FROM Tjournal GROUP BY ord "
                                         "HAVING count(*) <> 2 OR sum(cre) <> sum(deb))")).toInt(), 0);
        const ledger::Counters counters = ledger::readCounters(db);
        const cashdesk::Movement movement =
            cashdesk::movementOf(context->year(), bench::yearStart(), bench::yearStart().addYears(1).addDays(-1));
        QCOMPARE(Money::read(counters.cca).value_or(Money::fromCents(-1)), movement.closing());
        // The journal is complete: its operation numbers run without a gap up to the one before the counter.
        const auto journal = db.firstRow(QStringLiteral("SELECT min(ord), max(ord), count(DISTINCT ord) FROM Tjournal"));
        QCOMPARE(counters.ord, journal->value(1).toLongLong() + 1);
        QCOMPARE(journal->value(2).toLongLong(), journal->value(1).toLongLong() - journal->value(0).toLongLong() + 1);

        const Counters now{db.value(QStringLiteral("SELECT num FROM Tseries")).toLongLong(), counters.ord, counters.rec};
        QVERIFY(now.num >= before.num && now.ord >= before.ord && now.rec >= before.rec);
        before = now;
    }
};

QALVOR_TEST(CrashTest)
#include "crash_test.moc"
