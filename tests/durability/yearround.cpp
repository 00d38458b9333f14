/*
 * Drives the year operations through one round on a real data folder and checks afterwards that
 * the files fit the year list. Each operation builds on the state the one before it left: the past
 * year can be erased only once the next is in use, and brought back only under the name its
 * erasure gave it. The log lines bracket the work, so a check that fails in playYearRound returns
 * with a "B" line that has no "D". The step callback is called from inside the longer operations,
 * at points their progress reports mark.
 */
#include "yearround.h"

#include "yearplay.h"

#include "core/appcontext.h"
#include "core/database.h"
#include "core/session.h"
#include "core/yeardatabase.h"
#include "core/yearfiles.h"
#include "core/yearliststorage.h"
#include "shell/closingbalances.h"
#include "shell/login.h"
#include "years/backup.h"
#include "years/backuprestore.h"
#include "years/erasedyears.h"
#include "years/newyear.h"
#include "years/yearclearing.h"
#include "years/yearerasure.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace qalvor::crashtest {
namespace {

using yearfiles::Family;

// A context over the year the list has in use, logged in as the school's user, who holds every right.
std::unique_ptr<AppContext> inUseContext(const QString &folder)
{
    // The last row marked "1" wins, and with no such row the year stays empty.
    QString inUse;
    for (const YearListRow &row : readYearList(folder))
        inUse = row.inUse == QLatin1String("1") ? row.year : inUse;
    auto context = bench::schoolContext(folder);
    context->session().setStartYear(inUse);
    context->session().setPanel(Session::Year, inUse);
    shell::logIn(*context, bench::kSchoolUser, bench::kSchoolPassword);
    return context;
}

// The names are listed in full before the first removal, so deleting does not disturb the loop.
void removeAsideFolders(const QString &folder)
{
    for (const QString &name : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (yearfiles::isAsideFolderName(name))
            QVERIFY(QDir(QDir(folder).filePath(name)).removeRecursively());
    }
}

} // namespace

// The path's parent is taken as text: /run/data gives /run/backups. The folder must come without a
// trailing slash, since /run/data/ would count as lying in /run/data and put the backups inside
// it.
QString backupsFolder(const QString &folder)
{
    return QFileInfo(folder).absolutePath() + QStringLiteral("/backups");
}

void playYearRound(const QString &folder, const QString &id, const LogWriter &log, const StepReport &step)
{
    const QString backup = QDir(backupsFolder(folder)).filePath(id);
    QVERIFY(QDir().mkpath(backupsFolder(folder)));
    // Reports a step only when the count is full: of 10, the calls for 1 to 9 pass silently.
    const filesteps::Progress copied = [&step](qint64 done, qint64 total) {
        if (done == total)
            step();
        return true;
    };
    log({QStringLiteral("B"), QStringLiteral("U"), backup});
    const filesteps::Result backedUp = years::backUpFolder(folder, backup, true, copied);
    QVERIFY2(backedUp.ok(), qPrintable(backedUp.userText()));
    log({QStringLiteral("D"), QStringLiteral("U"), backup});

    const QString past = schoolyear::pastYear();
    const QString next = schoolyear::nextYear();
    {
        const auto context = inUseContext(folder);
        QVERIFY(context->session().loggedIn());
        // The figures are read as the balance sheet's new-year panel reads them, once the opening is confirmed.
        years::CarriedBalances carried;
        // Keeps a copy of the figures it hands over, so the "D" line below logs what the opening
        // was given and not a second reading. It captures by reference, so carried has to outlive
        // the opening.
        const years::BalancesSource balances = [&] {
            carried = shell::closingBalances(context->year(), context->now().date());
            return carried;
        };
        log({QStringLiteral("B"), QStringLiteral("N"), past, next});
        const years::NewYearOutcome opened = years::openNewYear(
            *context, {past, next, next, schoolyear::nextYearStart()}, balances, {}, {}, [&step](years::NewYearPhase) { step(); });
        QCOMPARE(opened, years::NewYearOutcome::Opened);
        log({QStringLiteral("D"), QStringLiteral("N"), past, next, carried.capital.toText(), carried.bank.toText(),
             carried.cash.toText()});
    }
    {
        // The context of the opening is gone with its block. A new one reads the list again and so
        // starts in the next year, which leaves the past year free to be erased.
        const auto context = inUseContext(folder);
        QVERIFY(context->session().loggedIn());
        log({QStringLiteral("B"), QStringLiteral("Y"), past});
        QCOMPARE(years::eraseYear(*context, past), years::Erasure::Erased);
        QString erasure;
        // The erasure is found by its year, and the last matching row wins. Its name is what
        // unerase needs to find the year again.
        for (const ErasureRow &row : erasures(*openYearList(folder)))
            erasure = row.year == past ? row.name : erasure;
        log({QStringLiteral("D"), QStringLiteral("Y"), past, erasure});
        log({QStringLiteral("B"), QStringLiteral("W"), erasure});
        QVERIFY(years::unerase(*context, erasure, past, past));
        log({QStringLiteral("D"), QStringLiteral("W"), erasure});
        log({QStringLiteral("B"), QStringLiteral("Z"), next});
        // Takes no year: it works on the year of the context, which is the next one, as the log
        // lines around it say.
        QVERIFY(years::clearWorkingYear(*context));
        log({QStringLiteral("D"), QStringLiteral("Z"), next});
    }
    closeYearRound(folder, backup, log, step);
}

// Takes the full path of the backup, not the round's id, and reads the year in use afresh, so it
// can also end a round that stopped partway.
void closeYearRound(const QString &folder, const QString &backup, const LogWriter &log, const StepReport &step)
{
    log({QStringLiteral("B"), QStringLiteral("O"), backup});
    // A restore names the folder of the files it sets aside after the clock, which stands still here.
    removeAsideFolders(folder);
    {
        const auto context = inUseContext(folder);
        QVERIFY(context->session().loggedIn());
        // Only the first full count reports a step, so a later count that also runs to its total
        // adds none.
        bool staged = false;
        const filesteps::Progress progress = [&](qint64 done, qint64 total) {
            if (done == total && !staged) {
                staged = true;
                step();
            }
            return true;
        };
        QVERIFY(years::restoreBackup(*context, backup, true, progress));
    }
    log({QStringLiteral("D"), QStringLiteral("O"), backup});
}

// Checks both ways: each wanted name must be present, and each year or archived database present
// must be wanted. With 2024 in use, 2023 archived and 2022 erased, three names are wanted, and a
// database left from 2022 fails.
void checkYearFiles(const QString &folder)
{
    QStringList wanted;
    for (const YearListRow &row : readYearList(folder)) {
        if (row.inUse == QLatin1String("1"))
            wanted << yearfiles::yearDatabaseName(row.year) << yearfiles::cardsDatabaseName(row.year);
        else if (row.erased != QLatin1String("1"))
            wanted << yearfiles::archivedYearName(row.year);
    }
    const QStringList present = QDir(folder).entryList(QDir::Files);
    for (const QString &name : std::as_const(wanted))
        QVERIFY2(present.contains(name), qPrintable(name + QStringLiteral(" is listed and missing")));
    for (const QString &name : present) {
        const Family family = yearfiles::familyOf(name);
        if ((family == Family::Year || family == Family::Archived) && !wanted.contains(name))
            QFAIL(qPrintable(name + QStringLiteral(" is there and not listed")));
    }
}

} // namespace qalvor::crashtest
