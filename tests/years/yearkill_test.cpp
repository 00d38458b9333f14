#include "archivesfixture.h"

#include "core/database.h"
#include "core/money.h"
#include "core/pendingwork.h"
#include "core/yeardatabase.h"
#include "core/yearfiles.h"
#include "core/yearliststorage.h"
#include "support/tablerows.h"
#include "support/testregistry.h"
#include "years/backup.h"
#include "years/backuprestore.h"
#include "years/erasedyears.h"
#include "years/interruptedwork.h"
#include "years/newyear.h"
#include "years/yearclearing.h"
#include "years/yearerasure.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <random>

using namespace qalvor;
using namespace qalvor::years;
using qalvor::yearfiles::pendingWork;

// A child erases an archived year and restores it under its own name, restores two backups in turn,
// backs the folder up, opens one new school year after the other or clears the working year, again
// and again; the parent kills it at random moments and, after each kill, runs what the next start
// runs and checks that the folder holds the state before an operation or after it, whole.
// QALVOR_YEARS_KILLS sets the number of kills of each run (a few by default; the full run asks for
// more).
namespace {

const char *const kFolder = "QALVOR_YEARS_KILL_FOLDER";
const char *const kMode = "QALVOR_YEARS_KILL_MODE";
const char *const kBackups = "QALVOR_YEARS_KILL_BACKUPS";
const char *const kRun = "QALVOR_YEARS_KILL_RUN";
const QString kYear = QStringLiteral("2010-2011");
// About how long an erasure, and a restore's last check and swap, take here: kills land anywhere inside.
const unsigned kEraseMicroseconds = 150000;
const unsigned kSwapMicroseconds = 250000;

int killsWanted()
{
    return qEnvironmentVariableIsEmpty("QALVOR_YEARS_KILLS") ? 4 : qEnvironmentVariableIntValue("QALVOR_YEARS_KILLS");
}

QStringList leftovers(const QString &folder)
{
    return QDir(folder).entryList({".qalvor*"}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The program's files of the folder, by name.
QStringList programFiles(const QString &folder)
{
    QStringList names;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        if (yearfiles::familyOf(name) != yearfiles::Family::Unknown)
            names << name;
    }
    names.sort();
    return names;
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The bytes of the files of `folder` that `names` names.
QMap<QString, QByteArray> filesNamed(const QString &folder, const QStringList &names)
{
    QMap<QString, QByteArray> files;
    for (const QString &name : names)
        files.insert(name, test::bytesOf(QDir(folder).filePath(name)));
    return files;
}

} // namespace

class YearKillTest : public QObject {
    Q_OBJECT
private slots:
    // Killed in an erasure or a restoration, the folder holds the archived year or its erased file,
    // byte for byte, with the year list to match.
    void killedErasures()
    {
        if (!qEnvironmentVariableIsEmpty(kFolder))
            QSKIP("inside the child");
        test::ArchivesFixture f;
        f.context().year().close();
        const QByteArray archived = test::bytesOf(f.file("R2010-2011.mdb"));
        const QStringList before = f.yearListState();
        int erased = 0;
        runKills(f.folder(), "erase", {}, [&](const QString &) {
            const QStringList txt = QDir(f.folder()).entryList({"*.txt"}, QDir::Files);
            const QStringList state = f.yearListState();
            if (QFile::exists(f.file("R2010-2011.mdb"))) {
                QCOMPARE(test::bytesOf(f.file("R2010-2011.mdb")), archived);
                QCOMPARE(txt, QStringList());
                QCOMPARE(state, before);
            } else {
                ++erased;
                QCOMPARE(txt.size(), 1);
                QCOMPARE(test::bytesOf(f.file(txt.first())), archived);
                const QString name = txt.first().chopped(4);
                QCOMPARE(state.mid(0, 3), QStringList({"2012-2013|1|0", "2010-2011|0|1", "2011-2012|0|0"}));
                QCOMPARE(state.size(), 4);
                QVERIFY(state.at(3).endsWith("|2010-2011|" + name));
            }
        });
        qInfo("%d of the kills left the year erased", erased);
    }

    // Killed in a restore, the folder holds the files of one backup or of the other, whole, and no
    // file of the other; no empty folder for replaced files stays.
    void killedRestores()
    {
        if (!qEnvironmentVariableIsEmpty(kFolder))
            QSKIP("inside the child");
        test::ArchivesFixture f;
        QTemporaryDir backups;
        const QString first = QDir(backups.path()).filePath("first");
        const QString second = QDir(backups.path()).filePath("second");
        f.context().year().close();
        QVERIFY(backUpFolder(f.folder(), first, true).ok());
        QCOMPARE(eraseYear(f.context(), kYear), Erasure::Erased);
        QVERIFY(clearWorkingYear(f.context()));
        f.context().year().close();
        QVERIFY(backUpFolder(f.folder(), second, true).ok());
        const QStringList firstNames = programFiles(first);
        const QStringList secondNames = programFiles(second);
        const auto firstFiles = filesNamed(first, firstNames);
        const auto secondFiles = filesNamed(second, secondNames);
        QVERIFY(firstFiles != filesNamed(second, firstNames));
        int seconds = 0;
        runKills(f.folder(), "restore", first + u'\n' + second, [&](const QString &folder) {
            const QStringList present = programFiles(folder);
            const bool isFirst = present == firstNames && filesNamed(folder, firstNames) == firstFiles;
            const bool isSecond = present == secondNames && filesNamed(folder, secondNames) == secondFiles;
            QVERIFY2(isFirst || isSecond, qPrintable(present.join(' ')));
            seconds += isSecond ? 1 : 0;
            for (const QString &name : entriesOf(folder).filter("before-restore-"))
                QVERIFY2(!entriesOf(QDir(folder).filePath(name)).isEmpty(), qPrintable(name));
        });
        qInfo("%d of the kills left the second backup in place", seconds);
    }

    // Killed in a backup, the hidden folder of its copies goes at the next start: nothing but the
    // backup stays beside the place chosen.
    void killedBackups()
    {
        if (!qEnvironmentVariableIsEmpty(kFolder))
            QSKIP("inside the child");
        test::ArchivesFixture f;
        f.context().year().close();
        QTemporaryDir place;
        runKills(f.folder(), "backup", place.path(), [&](const QString &) {
            QStringList left = entriesOf(place.path());
            left.removeAll("Qalvor");
            QCOMPARE(left, QStringList());
        });
    }

    // Killed while a new school year opens, the folder holds the past year in use or the new one, each
    // with its files whole.
    void killedNewYears()
    {
        if (!qEnvironmentVariableIsEmpty(kFolder))
            QSKIP("inside the child");
        test::ArchivesFixture f;
        f.context().year().close();
        QTemporaryDir pristine;
        test::copyFolder(f.folder(), pristine.path());
        int opened = 0;
        runKills(f.folder(), "newyear", {}, [&](const QString &folder) {
            const QList<YearListRow> rows = readYearList(folder);
            QStringList inUse;
            for (const YearListRow &row : rows) {
                QCOMPARE(row.erased, QStringLiteral("0"));
                if (row.inUse == QLatin1String("1")) {
                    inUse << row.year;
                    continue;
                }
                QVERIFY2(QFile::exists(f.file(yearfiles::archivedYearName(row.year))), qPrintable(row.year));
                QVERIFY2(!QFile::exists(f.file(yearfiles::yearDatabaseName(row.year))), qPrintable(row.year));
            }
            QCOMPARE(inUse.size(), 1);
            const QString year = inUse.first();
            QVERIFY(!QFile::exists(f.file(yearfiles::archivedYearName(year))));
            QVERIFY(QFile::exists(f.file(yearfiles::cardsDatabaseName(year))));
            const auto db = Database::open(f.file(yearfiles::yearDatabaseName(year)));
            QCOMPARE(db->value("SELECT ann FROM Tseries").toString(), year);
            if (year != QLatin1String("2012-2013")) {
                ++opened;
                QCOMPARE(db->value("SELECT count(*) FROM Tcaisse").toInt(), 4);
            }
            // The calendar runs out after a few years: the next child starts from the first year again.
            if (year.left(4).toInt() >= 2017) {
                QDir(folder).removeRecursively();
                QDir().mkpath(folder);
                test::copyFolder(pristine.path(), folder);
            }
        });
        qInfo("%d of the kills left a new year in use", opened);
    }

    // Killed while the working year is cleared, the folder holds the year as it was or cleared, each
    // clear's kept copies whole and in pairs, the users and the counters of serials and receipts kept.
    void killedClears()
    {
        if (!qEnvironmentVariableIsEmpty(kFolder))
            QSKIP("inside the child");
        test::ArchivesFixture f;
        f.context().year().close();
        const QString yearFile = f.file(yearfiles::yearDatabaseName("2012-2013"));
        // A cash line, so that the year as it was and the cleared year differ.
        Database::open(yearFile)->run("INSERT INTO Tcaisse (aut, cod, mon) VALUES (1, '31', '5')");
        const QByteArray original = test::bytesOf(yearFile);
        const QString users = "SELECT * FROM Tutilisateurs ORDER BY rowid";
        const QString counters = "SELECT num, rec FROM Tseries";
        QStringList usersBefore;
        QStringList countersBefore;
        {
            const auto db = Database::open(yearFile);
            usersBefore = test::tableRows(*db, users);
            countersBefore = test::tableRows(*db, counters);
        }
        const QStringList listBefore = f.yearListState();
        int cleared = 0;
        runKills(f.folder(), "clear", {}, [&](const QString &folder) {
            QCOMPARE(f.yearListState(), listBefore);
            const bool untouched = test::bytesOf(yearFile) == original;
            cleared += untouched ? 0 : 1;
            for (const QString &name : {yearFile, f.file(yearfiles::cardsDatabaseName("2012-2013"))}) {
                const auto db = Database::open(name);
                QCOMPARE(db->value("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
            }
            {
                const auto db = Database::open(yearFile);
                QCOMPARE(test::tableRows(*db, users), usersBefore);
                QCOMPARE(test::tableRows(*db, counters), countersBefore);
                if (!untouched)
                    QCOMPARE(db->value("SELECT count(*) FROM Tcaisse").toInt(), 0);
            }
            // Every clear kept both databases of the year it emptied; the first copy is the year as it was.
            QStringList stamps;
            for (const QString &name : QDir(folder).entryList({"*.mdb"}, QDir::Files)) {
                if (yearfiles::familyOf(name) == yearfiles::Family::StampedYear)
                    stamps << name.chopped(4);
            }
            std::sort(stamps.begin(), stamps.end(), [](const QString &a, const QString &b) {
                QList<int> x;
                QList<int> y;
                for (const QString &part : a.split(u'-'))
                    x << part.toInt();
                for (const QString &part : b.split(u'-'))
                    y << part.toInt();
                std::swap(x[0], x[2]); // day-month-year: compare the year first
                std::swap(y[0], y[2]);
                return x < y;
            });
            // A clear killed before it replaced the year may leave its copies: the year as it was.
            QVERIFY(untouched || !stamps.isEmpty());
            for (const QString &stamp : std::as_const(stamps)) {
                QVERIFY2(QFile::exists(f.file(yearfiles::stampedCardsName(stamp))), qPrintable(stamp));
                QCOMPARE(Database::open(f.file(yearfiles::stampedYearName(stamp)))->value("PRAGMA integrity_check").toString(),
                         QStringLiteral("ok"));
            }
            if (!stamps.isEmpty())
                QCOMPARE(test::bytesOf(f.file(yearfiles::stampedYearName(stamps.first()))), original);
        });
        qInfo("%d of the kills left the year cleared", cleared);
    }

    // The child: runs its operations until it is killed.
    void childRuns()
    {
        const QString folder = qEnvironmentVariable(kFolder);
        if (folder.isEmpty())
            QSKIP("started by the kill tests");
        const QString mode = qEnvironmentVariable(kMode);
        const QStringList backups = qEnvironmentVariable(kBackups).split(u'\n');
        // Every run names its moments apart, so that folders named after the moment never meet.
        auto now = std::make_shared<QDateTime>(QDateTime(QDate(2012, 10, 1), QTime(8, 0)).addDays(qEnvironmentVariableIntValue(kRun)));
        AppContext context(folder, std::make_unique<ScriptedPrompter>(), [now] {
            *now = now->addSecs(1);
            return *now;
        });
        context.session().setStartYear(QStringLiteral("2012-2013"));
        context.session().setPanel(Session::Year, QStringLiteral("2012-2013"));
        test::logIn(context);
        std::printf("R\n");
        std::fflush(stdout);
        for (int i = 0;; ++i) {
            if (mode == QLatin1String("newyear")) {
                QString past;
                for (const YearListRow &row : readYearList(folder))
                    past = row.inUse == QLatin1String("1") ? row.year : past;
                const int first = past.left(4).toInt() + 1;
                // The installation's calendar ends with 2020-2021: past it the child waits to be killed.
                while (first > 2020)
                    QThread::sleep(1);
                const QString next = yearfiles::yearName(first);
                context.session().setStartYear(past);
                context.session().setPanel(Session::Year, past);
                const NewYearChoice choice{past, next, next, QDate(first, 10, 1)};
                QCOMPARE(openNewYear(context, choice, {Money::fromCents(100), Money::fromCents(250), Money::fromCents(75)}),
                         NewYearOutcome::Opened);
            } else if (mode == QLatin1String("backup")) {
                const QString target = QDir(backups.first()).filePath("Qalvor");
                QVERIFY(QDir(target).removeRecursively());
                QVERIFY(backUpFolder(folder, target, true).ok());
            } else if (mode == QLatin1String("clear")) {
                QVERIFY(clearWorkingYear(context));
            } else if (mode == QLatin1String("erase")) {
                const auto erased = erasures(*openYearList(folder));
                if (erased.isEmpty())
                    QCOMPARE(eraseYear(context, kYear), Erasure::Erased);
                else
                    QVERIFY(unerase(context, erased.first().name, kYear, kYear));
            } else {
                // The copies are staged: what follows is the check of the last file and the swap.
                bool staged = false;
                const auto progress = [&staged](qint64 done, qint64 total) {
                    if (done == total && !staged) {
                        staged = true;
                        std::printf("S\n");
                        std::fflush(stdout);
                    }
                    return true;
                };
                QVERIFY(restoreBackup(context, backups.at(i % 2), true, progress));
            }
            std::printf("D\n");
            std::fflush(stdout);
        }
    }

private:
    void runKills(const QString &folder, const QString &mode, const QString &backups,
                  const std::function<void(const QString &)> &check)
    {
        std::mt19937 random(static_cast<unsigned>(qEnvironmentVariableIntValue("QALVOR_YEARS_KILL_RANDOM") + 3));
        const int kills = killsWanted();
        int completed = 0;
        int inside = 0;
        int recorded = 0;
        for (int kill = 0; kill < kills; ++kill) {
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(kFolder, folder);
            environment.insert(kMode, mode);
            environment.insert(kBackups, backups);
            environment.insert(kRun, QString::number(kill));
            child.setProcessEnvironment(environment);
            child.start(QCoreApplication::applicationFilePath(), {"YearKillTest", "childRuns"});
            QVERIFY(child.waitForStarted());
            // Once the child is ready, let a few operations end, then kill at a random moment inside the
            // next ones.
            const int wanted = 1 + int(random() % 3);
            // A restore is killed once its copies are staged, mostly in its swap.
            const bool restoring = mode == QLatin1String("restore");
            int seen = 0;
            bool staged = !restoring;
            QByteArray output;
            while ((seen < wanted || !staged) && child.state() == QProcess::Running && child.waitForReadyRead(30000)) {
                while (child.canReadLine()) {
                    const QByteArray line = child.readLine();
                    output += line;
                    seen += line == "R\n" || line == "D\n" ? 1 : 0;
                    if (seen >= wanted && line == "S\n")
                        staged = true;
                }
            }
            QThread::usleep(random() % (restoring ? kSwapMicroseconds : kEraseMicroseconds));
            child.kill();
            child.waitForFinished();
            output += child.readAll();
            QVERIFY2(child.exitStatus() == QProcess::CrashExit, output.constData());
            completed += int(output.count("D\n"));

            // A kill inside an operation leaves its copies in progress behind, and once it changed a file,
            // its record.
            inside += !leftovers(folder).isEmpty() ? 1 : 0;
            recorded += pendingWork(folder) ? 1 : 0;
            finishInterruptedWork(folder);
            QCOMPARE(leftovers(folder), QStringList());
            check(folder);
            if (QTest::currentTestFailed())
                return;
        }
        // The children did work: a run that finished nothing proves nothing.
        qInfo("%d operations finished across %d kills; %d kills inside one, %d once it had changed files", completed,
              kills, inside, recorded);
        QVERIFY(completed > 0);
    }
};

QALVOR_TEST(YearKillTest)
#include "yearkill_test.moc"
