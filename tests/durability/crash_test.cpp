#include "recomputationcheck.h"
#include "schoolgenerator.h"
#include "yearplay.h"
#include "yearround.h"

#include "accounting/receiptchecks.h"
#include "accounting/statements.h"
#include "administration/partnerregister.h"
#include "administration/staffpay.h"
#include "administration/staffregister.h"
#include "bank/bankdesk.h"
#include "cashdesk/cashmovement.h"
#include "expenses/expensebooking.h"
#include "fees/feebooking.h"
#include "fees/feestexts.h"
#include "ledger/posting.h"
#include "ledger/reversal.h"
#include "ledger/cashlinestorage.h"
#include "ledger/ledgertexts.h"
#include "partnercash/partneraccount.h"
#include "core/appcontext.h"
#include "core/database.h"
#include "core/money.h"
#include "core/schoolhours.h"
#include "core/schoolmonths.h"
#include "core/session.h"
#include "core/yeardatabase.h"
#include "core/yearfiles.h"
#include "core/yearliststorage.h"
#include "students/coefficienttablesave.h"
#include "students/enrolment.h"
#include "students/markentry.h"
#include "students/recomputation.h"
#include "students/roster.h"
#include "students/studentrecord.h"
#include "students/studentstexts.h"
#include "students/studentstorage.h"
#include "teacherpay/teacherpayments.h"
#include "teachers/registerentry.h"
#include "years/interruptedwork.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <random>

using namespace qalvor;

// A child runs a random mix of the program's writing operations (enrolments, moves and deletions of
// students, marks, coefficient saves, register lines, receipt verdicts, and the cash desk's bookings:
// fees, expenses, bank, teacher, partner and staff pay, and the deletions of all but the last) on a school (a small one
// generated here, or a copy of the school QALVOR_CRASH_SCHOOL names, as the full run does); the
// parent kills it at random moments and, after each kill, checks that every operation the child saw
// committed is stored, that nothing is half stored and that the books still agree. Now and then the child
// plays the year operations as one round that gives the school back (yearround.h); the round's backup
// holds the school as the log left it, so the checks of the other operations hold again once it is
// restored. The child writes "B" before an operation and "D" once it is committed to a log that
// outlives it.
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

// The cash operations the child books, each with the page row that pairs its cash line.
const QString kExpense = QStringLiteral("expense");
const QString kBank = QStringLiteral("bank");
const QString kTeacher = QStringLiteral("teacher");
const QString kReceipt = QStringLiteral("receipt");
const QString kPartner = QStringLiteral("partner");
const QString kStaff = QStringLiteral("staff");

struct Booked {
    QString statement;
    QString kind;
};

// What the log says must be stored.
struct Expected {
    QMap<QString, QStringList> enrolments; // serial -> class, number, name
    QMap<QString, QString> marks; // cla|num|mat|field -> value
    QMap<qint64, Booked> liveLines; // aut -> what booked it
    QMap<qint64, QString> reversedLines; // aut -> kind
    QMap<QString, QString> verdicts; // receipt -> verdict
    QString testsWeight;             // the coefficient of the tests average last saved
    QMap<QString, QString> registerLines; // rate (unique to the line) -> teacher's serial
    QSet<QString> deleted;                // serials of deleted students
    int moves = 0;
    QStringList pending;          // the operation begun and not reported committed
    // The year round under way: its backup, what the new year carried, whether the past year is
    // erased and whether the new year was cleared.
    QString roundBackup;
    QStringList carried; // capital, bank, cash
    QString erasure;
    bool cleared = false;
    int rounds = 0; // rounds closed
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
            expected.liveLines.insert(f.at(3).toLongLong(), {f.value(4), f.value(5, kExpense)});
        } else if (f.at(1) == QLatin1String("R")) {
            const qint64 aut = f.at(2).toLongLong();
            expected.reversedLines.insert(aut, expected.liveLines.take(aut).kind);
        } else if (f.at(1) == QLatin1String("V")) {
            expected.verdicts.insert(f.at(2), f.at(3));
        } else if (f.at(1) == QLatin1String("T") || f.at(1) == QLatin1String("K")) {
            // A move takes the student's marks to his new class and number; a deletion files them away.
            const QString from = f.at(3) + u'|' + f.at(4) + u'|';
            const bool moved = f.at(1) == QLatin1String("T");
            for (const QString &key : expected.marks.keys()) {
                if (!key.startsWith(from))
                    continue;
                const QString value = expected.marks.take(key);
                if (moved)
                    expected.marks.insert(f.at(5) + u'|' + f.at(6) + u'|' + key.mid(from.size()), value);
            }
            if (moved) {
                ++expected.moves;
                expected.enrolments.insert(f.at(2), {f.at(5), f.at(6), f.at(7)});
            } else {
                expected.enrolments.remove(f.at(2));
                expected.deleted.insert(f.at(2));
            }
        } else if (f.at(1) == QLatin1String("L")) {
            expected.registerLines.insert(f.at(3), f.at(2));
        } else if (f.at(1) == QLatin1String("C")) {
            expected.testsWeight = f.at(2);
        } else if (f.at(1) == QLatin1String("U")) {
            expected.roundBackup = f.at(2);
            expected.carried.clear();
            expected.cleared = false;
        } else if (f.at(1) == QLatin1String("N")) {
            expected.carried = f.mid(4, 3);
        } else if (f.at(1) == QLatin1String("Y")) {
            expected.erasure = f.at(3);
        } else if (f.at(1) == QLatin1String("W")) {
            expected.erasure.clear();
        } else if (f.at(1) == QLatin1String("Z")) {
            expected.cleared = true;
        } else if (f.at(1) == QLatin1String("O")) {
            expected.roundBackup.clear();
            expected.erasure.clear();
            ++expected.rounds;
        }
    }
    return expected;
}

// The rows of the page that booked the cash line `aut`; with a statement, only those that carry it.
int pageRows(const Database &db, const QString &kind, qint64 aut, const QString &statement)
{
    const QString table = kind == kBank  ? QStringLiteral("Tbank")
        : kind == kTeacher               ? QStringLiteral("Tpayprofesseurs")
        : kind == kReceipt               ? QStringLiteral("Trecus")
        : kind == kPartner               ? QStringLiteral("Tpaypartenaires")
        : kind == kStaff                 ? QStringLiteral("Tpayfonctionnaires")
                                         : QStringLiteral("Tdepenses");
    const QString field = kind == kBank || kind == kExpense ? QStringLiteral("dec") : QStringLiteral("nom");
    return db.value(QStringLiteral("SELECT count(*) FROM %1 WHERE aut = ? AND (? = '' OR %2 = ?)").arg(table, field),
                    {aut, statement, statement})
        .toInt();
}

// On the large school the whole set of cross-checks takes about half a minute: it runs after every
// fiftieth kill and at the end, the books' checks after every kill. The small school takes them all.
constexpr int kWholeChecksEvery = 50;

// The log's codes of the year operations: backup, new year, erasure, restoration of the erased year,
// clearing, restore of the backup.
const QStringList kYearOperations = {QStringLiteral("U"), QStringLiteral("N"), QStringLiteral("Y"),
                                     QStringLiteral("W"), QStringLiteral("Z"), QStringLiteral("O")};

void printLine(const char *kind, const QString &text)
{
    std::printf("%s\t%s\n", kind, qPrintable(text));
    std::fflush(stdout);
}

struct Counters {
    long long num = 0;
    long long ord = 0;
    long long rec = 0;
};

struct CrossCheckTime {
    qint64 ms = 0;
    int runs = 0;
};

// The run's own limit in minutes (none when 0): no kill starts once what is left of it would not hold
// the longest kill so far and the closing of the run (a round to close and the whole set of
// cross-checks, given twice their time so far, or two minutes before they ran), so that a run on a
// busy machine ends at its limit with its checks made, never inside them.
class RunLimit {
public:
    explicit RunLimit(int minutes)
        : m_minutes(minutes)
    {
        m_clock.start();
    }
    int minutes() const { return m_minutes; }
    bool roomForAKill(const CrossCheckTime &wholeChecks) const
    {
        if (m_minutes <= 0)
            return true;
        const qint64 closing = 2 * std::max<qint64>(60000, wholeChecks.runs > 0 ? wholeChecks.ms / wholeChecks.runs : 0);
        return m_clock.elapsed() + m_longestKillMs + closing <= m_minutes * 60000LL;
    }
    void killTook(qint64 ms)
    {
        m_longestKillMs = std::max(m_longestKillMs, ms);
        m_killsMs += ms;
        ++m_kills;
    }
    qint64 averageKillMs() const { return m_kills > 0 ? m_killsMs / m_kills : 0; }
    QString elapsedText() const
    {
        const qint64 seconds = m_clock.elapsed() / 1000;
        return QStringLiteral("%1 min %2 s").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    }

private:
    int m_minutes;
    QElapsedTimer m_clock;
    qint64 m_longestKillMs = 0;
    qint64 m_killsMs = 0;
    int m_kills = 0;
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
        // The year's four opening entries, then every receipt and expense: one cash line and two journal
        // lines each.
        QCOMPARE(counts.cashLines, 4 + size.receipts + size.expenses);
        QCOMPARE(counts.journalLines, 2 * counts.cashLines);
        QCOMPARE(counts.accountRows, size.receipts * size.accountRowsPerReceipt);
    }

    void killsLoseNothingCommitted()
    {
        if (!qEnvironmentVariableIsEmpty(kFolderVariable.toLatin1()))
            QSKIP("inside the child");
        // The limit counts from here: the school's copy and its first recomputation are part of the run.
        RunLimit limit(qEnvironmentVariableIntValue("QALVOR_CRASH_MINUTES"));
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
            // A partner and a staff member, and the codes their movements are booked under, where the
            // school has none.
            for (const auto &[code, category] : {std::pair{41, ledger::texts::kPartners}, std::pair{61, ledger::texts::kStaff}})
                db.run(QStringLiteral("INSERT INTO Tcodes (cod, dec, cas) SELECT ?, ?, ? WHERE NOT EXISTS "
                                      "(SELECT 1 FROM Tcodes WHERE cod = ?)"),
                       {code, category, category, code});
            if (db.value(QStringLiteral("SELECT count(*) FROM Tpartenaires")).toInt() == 0)
                QVERIFY(!administration::savePartner(context->year(), {QStringLiteral("شريك"), QStringLiteral("10"), QStringLiteral("0550"), {}}));
            QVERIFY(!administration::saveStaff(context->year(), {QStringLiteral("موظف"), QStringLiteral("0551"), QStringLiteral("حارس"), {}}));
        }
        const int kills = qEnvironmentVariableIsEmpty("QALVOR_CRASH_KILLS") ? 20 : qEnvironmentVariableIntValue("QALVOR_CRASH_KILLS");
        std::mt19937 random(static_cast<unsigned>(qEnvironmentVariableIntValue("QALVOR_CRASH_RANDOM") + 5));
        Counters before;
        int inFlight = 0;
        int inYearOperation = 0;
        int done = 0;
        for (int kill = 0; kill < kills && limit.roomForAKill(m_wholeChecks); ++kill) {
            QElapsedTimer thisKill;
            thisKill.start();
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
            const QString pending = readLog(logPath(folder)).pending.value(1);
            inFlight += pending.isEmpty() ? 0 : 1;
            inYearOperation += kYearOperations.contains(pending) ? 1 : 0;
            checkAfterKill(folder, before, school.isEmpty() || (kill + 1) % kWholeChecksEvery == 0);
            if (QTest::currentTestFailed())
                return;
            ++done;
            limit.killTook(thisKill.elapsed());
            qInfo("kill %d of %d done in %.1f s; %.1f s a kill on average, %s so far", done, kills,
                  thisKill.elapsed() / 1000.0, limit.averageKillMs() / 1000.0, qPrintable(limit.elapsedText()));
        }
        const bool unfinished = done < kills;
        if (unfinished)
            qInfo("the run reached its limit of %d minutes after %d of %d kills: it stops here, and checks what it has",
                  limit.minutes(), done, kills);
        // A round the last child left open is closed as the next child would close it, so that the whole
        // set of checks runs on the school year at the end.
        if (const QString backup = readLog(logPath(folder)).roundBackup; !backup.isEmpty()) {
            const OperationLog log(logPath(folder));
            crashtest::closeYearRound(folder, backup, [&log](const QStringList &fields) { log.write(fields); }, [] {});
        }
        checkAfterKill(folder, before, true);
        // The children did book: a run that committed nothing proves nothing.
        const Expected expected = readLog(logPath(folder));
        qInfo("%d of %d kills landed inside an operation, %d inside a year operation", inFlight, done, inYearOperation);
        qInfo("committed: %lld enrolments, %lld marks, %lld cash lines kept, %lld reversed, %lld verdicts, %lld register lines, "
              "%d moves, %lld deletions",
              qint64(expected.enrolments.size()), qint64(expected.marks.size()), qint64(expected.liveLines.size()),
              qint64(expected.reversedLines.size()), qint64(expected.verdicts.size()), qint64(expected.registerLines.size()),
              expected.moves, qint64(expected.deleted.size()));
        qInfo("year rounds closed: %d", expected.rounds);
        for (const auto &[name, spent] : {std::pair{"whole set", m_wholeChecks}, std::pair{"books only", m_booksChecks}}) {
            if (spent.runs > 0)
                qInfo("cross-checks, %s: %d runs, %.1f s each", name, spent.runs, spent.ms / 1000.0 / spent.runs);
        }
        QMap<QString, int> kinds;
        for (const Booked &booked : expected.liveLines)
            ++kinds[booked.kind];
        for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
            qInfo("cash lines kept by the %s page: %d", qPrintable(it.key()), it.value());
        // A run cut short by its limit found no fault in the kills it made, and proves no more than them.
        if (unfinished)
            QSKIP(qPrintable(QStringLiteral("unfinished: %1 of %2 kills within the limit of %3 minutes").arg(done).arg(kills).arg(limit.minutes())));
        QVERIFY(!expected.enrolments.isEmpty() && !expected.marks.isEmpty() && !expected.liveLines.isEmpty());
        QVERIFY(expected.rounds > 0);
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
        const crashtest::LogWriter write = [&log](const QStringList &fields) {
            log.write(fields);
            if (fields.first() == QLatin1String("D"))
                printLine("D", fields.value(1));
        };
        const crashtest::StepReport yearStep = [] { printLine("S", QStringLiteral("-1")); };
        // A round a killed child left open is closed first: until then a year other than the school's may be in use.
        if (const QString backup = readLog(logPath(folder)).roundBackup; !backup.isEmpty()) {
            crashtest::closeYearRound(folder, backup, write, yearStep);
            if (QTest::currentTestFailed())
                return;
        }
        auto context = bench::schoolContext(folder);
        const ledger::Booker booker{bench::kSchoolUser, context->now()};
        struct Posted {
            qint64 aut;
            QString kind;
            QString serial; // the teacher or student paid, or the partner
        };
        QList<Posted> posted;
        const ledger::StepHook reportStep = [](ledger::Step step) {
            std::printf("S\t%d\n", static_cast<int>(step));
            std::fflush(stdout);
        };
        for (int i = 0;; ++i) {
            const QString id = QString::number(seed * 100000 + i);
            // The year operations, rarely; every twelfth child starts with them.
            if ((i == 0 && seed % 12 == 6) || random() % 80 == 0) {
                context.reset();
                crashtest::playYearRound(folder, id, write, yearStep);
                if (QTest::currentTestFailed())
                    return;
                context = bench::schoolContext(folder);
                continue;
            }
            const Database &db = context->year().withCards();
            const QString cla = kClasses.at(random() % kClasses.size());
            QStringList done;
            // Marks, the most frequent entry of a school day, come up three times as often as the others.
            switch (random() % 16) {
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
            case 1:
            case 14:
            case 15: {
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
                posted.append({outcome.aut, kExpense, {}});
                done = {QStringLiteral("P"), id, QString::number(outcome.aut), request.fields.value(ledger::Field::Statement), kExpense};
                break;
            }
            case 3: {
                const bank::BankEntry entry{QStringLiteral("52"), QStringLiteral("إيداع ") + id, QString::number(1 + random() % 20),
                                            ledger::texts::kBankOperations.at(1), bench::schoolToday()};
                log.write({QStringLiteral("B"), QStringLiteral("P"), id});
                const ledger::Outcome outcome = bank::saveBankOperation(context->year(), entry, booker);
                QVERIFY2(outcome.done(), qPrintable(outcome.message));
                posted.append({outcome.aut, kBank, {}});
                done = {QStringLiteral("P"), id, QString::number(outcome.aut), entry.statement, kBank};
                break;
            }
            case 4: {
                const auto teacher = db.firstRow(QStringLiteral("SELECT ser, nom FROM Tprofesseurs ORDER BY rowid LIMIT 1 OFFSET ?"),
                                                 {static_cast<int>(random() % 3)});
                QVERIFY(teacher.has_value());
                const QString serial = teacher->value(0).toString();
                const teacherpay::PayForm form{QStringLiteral("21"), serial, serial, teacher->value(1).toString(),
                                               QString::number(1 + random() % 20), bench::schoolToday()};
                log.write({QStringLiteral("B"), QStringLiteral("P"), id});
                const ledger::Outcome outcome = teacherpay::payTeacher(context->year(), form, booker);
                QVERIFY2(outcome.done(), qPrintable(outcome.message));
                posted.append({outcome.aut, kTeacher, serial});
                done = {QStringLiteral("P"), id, QString::number(outcome.aut), form.name, kTeacher};
                break;
            }
            case 5: {
                const auto receipt = db.firstRow(QStringLiteral("SELECT rec, mon, dat FROM Trecus ORDER BY rowid LIMIT 1 OFFSET ?"),
                                                 {static_cast<int>(random() % 5)});
                QVERIFY(receipt.has_value());
                const QString verdict = QStringLiteral("فحص ") + id;
                log.write({QStringLiteral("B"), QStringLiteral("V"), receipt->value(0).toString(), verdict});
                accounting::recordVerdict(context->year(), receipt->value(0).toString(), receipt->value(1).toString(),
                                          receipt->value(2).toString(), verdict);
                done = {QStringLiteral("V"), receipt->value(0).toString(), verdict};
                break;
            }
            case 6: {
                // A new weight of the tests average: every marks row and report card is recomputed with it.
                std::optional<students::CoefficientTable> table = students::loadCoefficientTable(context->year());
                QVERIFY(table.has_value());
                table->coff[0] = QString::number(1 + random() % 3);
                log.write({QStringLiteral("B"), QStringLiteral("C"), table->coff[0]});
                const students::CoefficientSave saved = students::saveCoefficientTable(context->year(), *table);
                QVERIFY2(saved.saved, qPrintable(saved.message));
                done = {QStringLiteral("C"), table->coff[0]};
                break;
            }
            case 7: {
                // A fee receipt for a month of a student; a month he paid already is refused, writing nothing.
                const auto student = db.firstRow(QStringLiteral("SELECT ser, cla, num, nom FROM Tetudiants "
                                                                "WHERE act = '1' AND CAST(num AS INTEGER) < 1000000 "
                                                                "ORDER BY rowid LIMIT 1 OFFSET ?"),
                                                 {static_cast<int>(random() % 10)});
                QVERIFY(student.has_value());
                const int month = 1 + static_cast<int>(random() % 9);
                fees::ReceiptDraft draft;
                draft.code = QStringLiteral("11");
                draft.typedSerial = student->value(0).toString();
                draft.student = fees::FoundStudent{draft.typedSerial, student->value(1).toString(), student->value(2).toString(),
                                                   student->value(3).toString(), QString()};
                draft.state = fees::texts::kComplete;
                draft.registrationFee = QStringLiteral("1000");
                draft.monthlyFee = QStringLiteral("500");
                draft.date = bench::schoolToday();
                draft.lines = {{schoolmonths::nameOf(month), QStringLiteral("500"), QStringLiteral("500"), QStringLiteral("0"), month}};
                draft.receipt = id;
                draft.year = context->session().workingYear();
                log.write({QStringLiteral("B"), QStringLiteral("P"), id});
                const ledger::Outcome outcome = fees::saveReceipt(context->year(), draft, booker, reportStep);
                if (outcome.status == ledger::Outcome::Status::Refused) {
                    done = {QStringLiteral("X"), id};
                    break;
                }
                QVERIFY2(outcome.done(), qPrintable(outcome.message));
                posted.append({outcome.aut, kReceipt, draft.typedSerial});
                done = {QStringLiteral("P"), id, QString::number(outcome.aut), draft.student->nom, kReceipt};
                break;
            }
            case 8: {
                const auto partner = db.firstRow(QStringLiteral("SELECT aut, nom FROM Tpartenaires ORDER BY aut LIMIT 1"));
                QVERIFY(partner.has_value());
                const partnercash::PartnerForm form{partner->value(0).toString(), partner->value(1).toString(), QStringLiteral("41"),
                                                    QString::number(1 + random() % 20), ledger::texts::kPayerPartner,
                                                    bench::schoolToday()};
                log.write({QStringLiteral("B"), QStringLiteral("P"), id});
                const ledger::Outcome outcome = partnercash::recordMovement(context->year(), form, booker);
                QVERIFY2(outcome.done(), qPrintable(outcome.message));
                posted.append({outcome.aut, kPartner, form.name});
                done = {QStringLiteral("P"), id, QString::number(outcome.aut), form.name, kPartner};
                break;
            }
            case 9: {
                const auto member = db.firstRow(QStringLiteral("SELECT mtr, nom FROM Tfonctionnaires ORDER BY mtr LIMIT 1"));
                QVERIFY(member.has_value());
                const bool settlement = random() % 2;
                const administration::StaffPayForm form{
                    member->value(0).toString(), member->value(1).toString(),
                    settlement ? ledger::texts::kStaffSettlement : ledger::texts::kStaffPayment,
                    settlement ? QStringLiteral("10") : QString(), settlement, QString::number(1 + random() % 20),
                    settlement ? QStringLiteral("31") : QStringLiteral("61"), bench::schoolToday()};
                log.write({QStringLiteral("B"), QStringLiteral("P"), id});
                const ledger::Outcome outcome = administration::bookStaffPay(context->year(), form, booker);
                // A settlement beyond what was paid is refused, writing nothing.
                if (settlement && outcome.status == ledger::Outcome::Status::Refused) {
                    done = {QStringLiteral("X"), id};
                    break;
                }
                QVERIFY2(outcome.done(), qPrintable(outcome.message));
                done = {QStringLiteral("P"), id, QString::number(outcome.aut), form.name, kStaff};
                break;
            }
            case 10: {
                // An hourly register line, its rate unique to it; a lesson hour already taken is refused.
                const auto teacher = db.firstRow(QStringLiteral("SELECT ser, nom FROM Tprofesseurs ORDER BY rowid LIMIT 1 OFFSET ?"),
                                                 {static_cast<int>(random() % 3)});
                QVERIFY(teacher.has_value());
                const QStringList &hours = schoolhours::hourTexts();
                const int hour = static_cast<int>(random() % (hours.size() - 1));
                const teachers::registers::Entry entry{
                    bench::yearStart().addDays(random() % qMax<qint64>(1, bench::yearStart().daysTo(bench::schoolToday()))),
                    hours.at(hour), hours.at(hour + 1), QString(), cla, id, QStringLiteral("0"), QStringLiteral("0")};
                const QString serial = teacher->value(0).toString();
                log.write({QStringLiteral("B"), QStringLiteral("L"), serial, id});
                const teachers::registers::Outcome outcome =
                    teachers::registers::saveLine(context->year(), teachers::registers::Kind::Hourly, {serial, teacher->value(1).toString()}, {},
                                                  entry, bench::schoolToday());
                done = outcome == teachers::registers::Outcome::Done ? QStringList{QStringLiteral("L"), serial, id}
                                                                      : QStringList{QStringLiteral("X"), id};
                break;
            }
            case 11:
            case 12: {
                // A student moved to the other class, or deleted. One who paid fees stays: his fee rows stay
                // with the class he paid them in, where the fee cross-checks could not find them.
                QStringList unpaid;
                for (const auto &s : students::rosterOf(context->year(), cla)) {
                    if (db.value(QStringLiteral("SELECT count(*) FROM Tcompteetudiants WHERE ser = ?"), {s.ser}).toInt() == 0)
                        unpaid << s.ser;
                }
                if (unpaid.isEmpty())
                    continue;
                const auto opened = students::record::openStudent(context->year(), unpaid.at(random() % unpaid.size()));
                QVERIFY(opened.has_value());
                const students::storage::StudentRow &row = opened->row;
                if (random() % 3 == 0) {
                    log.write({QStringLiteral("B"), QStringLiteral("K"), row.ser, row.cla, row.num});
                    const students::record::Deletion deletion = students::record::deleteStudent(context->year(), row.aut);
                    QVERIFY(deletion.outcome == students::record::DeleteOutcome::Done);
                    done = {QStringLiteral("K"), row.ser, row.cla, row.num};
                    break;
                }
                const QString to = kClasses.at(kClasses.indexOf(cla) == 0 ? 1 : 0);
                const students::record::RecordEntry entry{
                    to, students::record::chooseClass(context->year(), to).proposedNumber, row.nom, row.sex, row.tel, QString(),
                    opened->identity ? opened->identity->liu : QString(), opened->identity ? opened->identity->dat : QString(),
                    QDate::fromString(row.dat, Qt::ISODate), row.pho.isEmpty() ? QByteArray("01") : row.pho};
                const QStringList move{row.ser, row.cla, row.num, entry.cla, entry.num, entry.nom};
                log.write(QStringList{QStringLiteral("B"), QStringLiteral("T")} + move);
                const students::record::SaveOutcome outcome = students::record::saveRecord(context->year(), row.aut, entry);
                QVERIFY2(outcome == students::record::SaveOutcome::Done, qPrintable(students::record::messageFor(outcome)));
                done = QStringList{QStringLiteral("T")} + move;
                break;
            }
            default: {
                if (posted.isEmpty())
                    continue;
                const Posted line = posted.takeAt(random() % posted.size());
                log.write({QStringLiteral("B"), QStringLiteral("R"), QString::number(line.aut)});
                if (line.kind == kReceipt) {
                    // A deletion its checks refuse (a later receipt paid the month again) writes nothing.
                    const ledger::Outcome outcome = fees::deleteReceipt(context->year(), {line.aut, line.serial, true}, booker, reportStep);
                    if (outcome.status == ledger::Outcome::Status::Refused) {
                        posted.append(line);
                        done = {QStringLiteral("X"), id};
                        break;
                    }
                    QVERIFY2(outcome.done(), qPrintable(outcome.message));
                    done = {QStringLiteral("R"), QString::number(line.aut)};
                    break;
                }
                const ledger::Outcome outcome = line.kind == kBank
                    ? bank::deleteBankOperation(context->year(), bank::BankGrid::Deposits, line.aut, booker)
                    : line.kind == kPartner
                    ? partnercash::deleteMovement(context->year(), ledger::ReversalSource::PartnerPaidIn, line.aut, line.serial, booker)
                    : line.kind == kTeacher
                    ? teacherpay::reversePayment(context->year(), line.aut, line.serial, booker)
                    : ledger::reverse(db, {ledger::ReversalSource::Expense, line.aut, QStringLiteral("مصروف"), expenses::expenseRows()},
                                      booker, reportStep);
                QVERIFY2(outcome.done(), qPrintable(outcome.message));
                done = {QStringLiteral("R"), QString::number(line.aut)};
                break;
            }
            }
            log.write(QStringList{QStringLiteral("D")} + done);
            std::printf("D\t%s\n", qPrintable(id));
            std::fflush(stdout);
        }
    }

private:
    struct FileMark {
        ino_t inode;
        off_t size;
        qint64 writtenNs;
        bool operator==(const FileMark &) const = default;
    };
    friend size_t qHash(const FileMark &mark, size_t seed = 0) { return qHashMulti(seed, mark.inode, mark.size, mark.writtenNs); }
    // The database files found whole, as they were then.
    QSet<FileMark> m_foundWhole;
    CrossCheckTime m_wholeChecks;
    CrossCheckTime m_booksChecks;

    // `whole`: the whole set of cross-checks, else the books' checks only.
    void checkAfterKill(const QString &folder, Counters &before, bool whole)
    {
        // What the next start runs first: a year operation cut short is finished or undone.
        years::finishInterruptedWork(folder);
        const Expected expected = readLog(logPath(folder));
        // A file found whole stays whole until something writes it: only the files written since (or
        // new, or all of them with the whole set of checks) are checked again. A rename keeps a file's
        // bytes, so a file is known by its inode, size and time of last write.
        if (whole)
            m_foundWhole.clear();
        for (const QString &name : QDir(folder).entryList({QStringLiteral("*.mdb")}, QDir::Files)) {
            const QString path = QDir(folder).filePath(name);
            struct stat st;
            QVERIFY2(::stat(QFile::encodeName(path).constData(), &st) == 0, qPrintable(path));
            const FileMark mark{st.st_ino, st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
            if (m_foundWhole.contains(mark))
                continue;
            QCOMPARE(Database::open(path)->value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
            // Reading it may have rolled back a journal: the mark is taken again.
            QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
            m_foundWhole.insert({st.st_ino, st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec});
        }
        const bool restoring = expected.pending.value(1) == QLatin1String("O");
        crashtest::checkYearFiles(folder);
        if (QTest::currentTestFailed())
            return;
        if (!expected.roundBackup.isEmpty())
            QVERIFY2(QFileInfo::exists(QDir(expected.roundBackup).filePath(yearfiles::kYearList)), qPrintable(expected.roundBackup));
        else
            QVERIFY(QDir(crashtest::backupsFolder(folder)).removeRecursively());
        if (yearInUse(folder) != schoolyear::pastYear()) {
            checkNewYear(folder, expected);
            return;
        }
        if (!expected.erasure.isEmpty() && !restoring)
            QFAIL("the school year is in use while the log has it erased");
        const auto context = bench::schoolContext(folder);
        const Database &db = context->year().withCards();

        // A move or deletion cut short leaves its student as he was or as it made him: his rows are
        // held to the rules below, not to either place.
        const bool pendingRecord = expected.pending.value(1) == QLatin1String("T") || expected.pending.value(1) == QLatin1String("K");
        const QString pendingSerial = pendingRecord ? expected.pending.value(2) : QString();
        QStringList pendingKeys;
        if (pendingRecord) {
            pendingKeys << expected.pending.value(3) + u'|' + expected.pending.value(4) + u'|';
            if (expected.pending.value(1) == QLatin1String("T"))
                pendingKeys << expected.pending.value(5) + u'|' + expected.pending.value(6) + u'|';
        }
        for (auto it = expected.enrolments.cbegin(); it != expected.enrolments.cend(); ++it) {
            if (it.key() == pendingSerial)
                continue;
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
        // The cards database agrees with the year: one identity row per live student, nothing half
        // enrolled or half deleted; a deleted student keeps his row under a number of the deleted, and
        // his identity row is filed under that same number.
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM Tetudiants WHERE CAST(num AS INTEGER) < 1000000")).toInt(),
                 db.value(QStringLiteral("SELECT count(*) FROM cards.Tnni WHERE CAST(num AS INTEGER) < 1000000")).toInt());
        for (const QString &serial : expected.deleted) {
            if (serial == pendingSerial)
                continue;
            const QString deletedNumber = db.value(QStringLiteral("SELECT num FROM Tetudiants WHERE ser = ?"), {serial}).toString();
            QVERIFY2(deletedNumber.toLongLong() >= 1000000, qPrintable(serial));
            QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM cards.Tnni WHERE ser = ?"), {serial}).toInt(), 1);
            QCOMPARE(db.value(QStringLiteral("SELECT num FROM cards.Tnni WHERE ser = ?"), {serial}).toString(), deletedNumber);
        }

        const QString pendingMark = expected.pending.value(1) == QLatin1String("M")
            ? QStringList(expected.pending.mid(2, 4)).join(u'|')
            : QString();
        for (auto it = expected.marks.cbegin(); it != expected.marks.cend(); ++it) {
            if (std::any_of(pendingKeys.cbegin(), pendingKeys.cend(), [&it](const QString &key) { return it.key().startsWith(key); }))
                continue;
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

        // The report cards and averages agree with the marks: a recomputation finds nothing to change
        // but the totals typed marks left by their own rule.
        {
            const QStringList changes = crashtest::recomputationChanges(db);
            QVERIFY2(changes.isEmpty(), qPrintable(changes.mid(0, 5).join(u'\n')));
        }

        for (auto it = expected.liveLines.cbegin(); it != expected.liveLines.cend(); ++it) {
            QVERIFY2(ledger::cashLineByAut(db, it.key()).has_value(), qPrintable(QString::number(it.key())));
            QCOMPARE(pageRows(db, it.value().kind, it.key(), it.value().statement), 1);
        }
        for (auto it = expected.reversedLines.cbegin(); it != expected.reversedLines.cend(); ++it) {
            QVERIFY2(!ledger::cashLineByAut(db, it.key()).has_value(), qPrintable(QString::number(it.key())));
            QCOMPARE(pageRows(db, it.value(), it.key(), QString()), 0);
        }
        // Every page row has its cash line and every cash line of a page its row.
        const struct {
            const char *table;
            const char *codes;
        } pages[] = {{"Tdepenses", "'31'"}, {"Tbank", "'51', '52', '53'"}, {"Tpayprofesseurs", "'21'"}, {"Trecus", "'11'"},
                       {"Tpaypartenaires", "'41'"}, {"Tpayfonctionnaires", "'61'"}};
        for (const auto &page : pages) {
            QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM %1 d WHERE NOT EXISTS (SELECT 1 FROM Tcaisse c WHERE c.aut = d.aut)")
                                  .arg(QLatin1String(page.table)))
                         .toInt(),
                     0);
            QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM Tcaisse c WHERE c.cod IN (%1) AND NOT EXISTS "
                                             "(SELECT 1 FROM %2 d WHERE d.aut = c.aut)")
                                  .arg(QLatin1String(page.codes), QLatin1String(page.table)))
                         .toInt(),
                     0);
        }
        const QString pendingVerdict = expected.pending.value(1) == QLatin1String("V") ? expected.pending.value(2) : QString();
        for (auto it = expected.verdicts.cbegin(); it != expected.verdicts.cend(); ++it) {
            const QString stored =
                db.value(QStringLiteral("SELECT act FROM Tcontrolerecu WHERE rec = ? ORDER BY aut DESC LIMIT 1"), {it.key()}).toString();
            if (it.key() == pendingVerdict)
                QVERIFY(stored == it.value() || stored == expected.pending.value(3));
            else
                QCOMPARE(stored, it.value());
        }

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

        const QString pendingLine = expected.pending.value(1) == QLatin1String("L") ? expected.pending.value(3) : QString();
        for (auto it = expected.registerLines.cbegin(); it != expected.registerLines.cend(); ++it)
            QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM Tpresences WHERE ser = ? AND mon = ?"), {it.value(), it.key()}).toInt(), 1);
        if (!pendingLine.isEmpty())
            QVERIFY(db.value(QStringLiteral("SELECT count(*) FROM Tpresences WHERE mon = ?"), {pendingLine}).toInt() <= 1);

        if (!expected.testsWeight.isEmpty()) {
            const QString weight = students::loadCoefficientTable(context->year()).value().coff[0];
            if (expected.pending.value(1) == QLatin1String("C"))
                QVERIFY(weight == expected.testsWeight || weight == expected.pending.value(2));
            else
                QCOMPARE(weight, expected.testsWeight);
        }

        QElapsedTimer timer;
        timer.start();
        const QStringList disagreements = whole ? schoolyear::yearAgrees(context->year(), schoolyear::pastYearView())
                                                : schoolyear::booksAgree(context->year(), schoolyear::pastYearView());
        CrossCheckTime &spent = whole ? m_wholeChecks : m_booksChecks;
        spent.ms += timer.elapsed();
        ++spent.runs;
        QVERIFY2(disagreements.isEmpty(), qPrintable(disagreements.mid(0, 5).join(u'\n')));

        const Counters now{db.value(QStringLiteral("SELECT num FROM Tseries")).toLongLong(), counters.ord, counters.rec};
        QVERIFY(now.num >= before.num && now.ord >= before.ord && now.rec >= before.rec);
        before = now;
    }

    static QString yearInUse(const QString &folder)
    {
        QString inUse;
        for (const YearListRow &row : readYearList(folder))
            inUse = row.inUse == QLatin1String("1") ? row.year : inUse;
        return inUse;
    }

    // A round is under way with the new year in use: it is the year the round opened, with the
    // figures it carried over on its first day, or empty once cleared; the past year, archived, or
    // erased with its erased file there.
    void checkNewYear(const QString &folder, const Expected &expected)
    {
        QVERIFY2(!expected.roundBackup.isEmpty(), "a new year in use outside a round of the year operations");
        QCOMPARE(yearInUse(folder), schoolyear::nextYear());
        if (!expected.erasure.isEmpty() && expected.pending.value(1) != QLatin1String("W"))
            QVERIFY2(QFile::exists(QDir(folder).filePath(yearfiles::erasedYearFileName(expected.erasure))),
                     qPrintable(expected.erasure));
        const auto context = schoolyear::nextYearContext(folder);
        const Database &db = context->year().withCards();
        // A cleared year keeps its name, whichever year the cleared-year template was made for.
        QCOMPARE(db.value(QStringLiteral("SELECT ann FROM Tseries")).toString(), schoolyear::nextYear());
        if (expected.cleared) {
            QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM Tcaisse")).toInt(), 0);
            QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM Tjournal")).toInt(), 0);
        } else if (!expected.carried.isEmpty() && expected.pending.value(1) != QLatin1String("Z")) {
            const QDate first = schoolyear::nextYearStart();
            const accounting::BalanceSheet opening =
                accounting::statementsOf(context->year(), schoolyear::nextYearView().percent, {first, first}).balanceSheet;
            const QStringList shown{opening.capital.toText(), opening.bank.toText(), opening.cash.toText()};
            QStringList carried;
            for (const QString &amount : expected.carried)
                carried << Money::read(amount).value_or(Money::fromCents(-1)).toExact().toText();
            QCOMPARE(shown, carried);
        }
    }
};

QALVOR_TEST(CrashTest)
#include "crash_test.moc"
