/*
 * Times the opening of a new school year on real files in the given folder, over and over, by
 * undoing each opening before the next. What the undo needs, the past year's name and the bytes of
 * the year list, is taken once before the first run. While each run is timed, marks left by the
 * progress callback are turned into a duration per phase. After the line itself is measured, the
 * median of each phase is printed under it.
 */
#include "newyearlines.h"

#include "schoolgenerator.h"
#include "timing.h"

#include "core/appcontext.h"
#include "core/session.h"
#include "core/settingsstorage.h"
#include "core/yeardatabase.h"
#include "core/yearfiles.h"
#include "shell/closingbalances.h"
#include "years/newyear.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMap>

#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace qalvor::bench {
namespace {

// Throws with the "new year: " prefix, so a step that did not work never yields a figure.
void require(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(std::string("new year: ") + what);
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    require(file.open(QIODevice::ReadOnly), "file not read");
    return file.readAll();
}

// Replaces the whole content; a write that takes fewer bytes than given counts as a failure.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(), "file not written");
}

// What each phase took, by the name it is printed under, in the order they run.
const char *const kPhaseNames[] = {"pre-flight checks", "closing balances of the past year", "templates and carried tables",
                                   "opening entries", "connections closed and past year archived",
                                   "year list and new files in place"};

} // namespace

void measureNewYear(const QString &folder, Lines &lines)
{
    const QString line = QStringLiteral("new school year from the school");
    // Asked before the school is opened, so a line not wanted costs nothing and changes no file.
    if (!lines.wanted(line))
        return;
    const auto context = schoolContext(folder);
    const QString past = context->session().workingYear();
    const QString next = years::expectedNextYear(readCalendar(context->year().cont1()), past);
    // The new year starts the day after the past one ends: a dtf of 2025-06-30 gives 2025-07-01.
    // Text that is no ISO date stays invalid through addDays and is caught below.
    const QDate firstDay = QDate::fromString(readSettings(context->year().cont1()).dtf, Qt::ISODate).addDays(1);
    require(firstDay.isValid(), "the school year has no last day");
    const years::NewYearChoice choice{past, next, next, firstDay};
    const QString yearList = yearfiles::inFolder(folder, yearfiles::kYearList);
    const QByteArray listBefore = bytesOf(yearList);

    // Back to the school as it was: the past year in use under its own name, no file of the new year.
    const auto undo = [&] {
        // Closed first, so that no connection of this context holds the files while they are
        // renamed and removed.
        context->year().close();
        // The past year is renamed back only when it is missing under its own name, that is, when
        // the opening had archived it.
        if (!QFile::exists(yearfiles::yearDatabase(folder, past)))
            require(QFile::rename(yearfiles::archivedYearDatabase(folder, past), yearfiles::yearDatabase(folder, past)),
                    "past year not put back");
        // The result is not checked, so a file that was never made is no error.
        for (const QString &file : {yearfiles::yearDatabase(folder, next), yearfiles::cardsDatabase(folder, next)})
            QFile::remove(file);
        writeBytes(yearList, listBefore);
        // The session is put back too, since the next run opens from the past year again.
        context->session().setStartYear(past);
        context->session().setPanel(Session::Year, past);
    };

    // For each phase number, one duration in milliseconds per run.
    QMap<int, QList<double>> phases;
    const auto open = [&] {
        QElapsedTimer clock;
        QList<double> marks;
        // Marks count from the start of the run, not from the phase before.
        const auto progress = [&](years::NewYearPhase) { marks << clock.nsecsElapsed() / 1e6; };
        const auto balances = [&] { return shell::closingBalances(context->year(), context->today()); };
        clock.start();
        const auto outcome = years::openNewYear(*context, choice, balances, {}, {}, progress);
        const double ms = clock.nsecsElapsed() / 1e6;
        require(outcome == years::NewYearOutcome::Opened, "the new year was not opened");
        // The marks are matched to the names by position, so a different count would label the
        // durations wrongly or read past the names.
        require(marks.size() == int(std::size(kPhaseNames)), "a phase was not reported");
        double from = 0;
        // Marks at 40, 100 and 130 ms give durations of 40, 60 and 30 ms.
        for (int phase = 0; phase < marks.size(); ++phase) {
            phases[phase] << marks.at(phase) - from;
            from = marks.at(phase);
        }
        // Runs after the time is taken, so putting the school back is not counted.
        undo();
        return ms;
    };
    // The floor: the two templates copied plainly and synced, which the opening must do at least.
    const auto floor = [&] {
        QElapsedTimer clock;
        clock.start();
        for (const QString &name : {yearfiles::kYearTemplate, yearfiles::kCardsTemplate}) {
            const QString copy = yearfiles::inFolder(folder, QStringLiteral("bench-") + name);
            require(QFile::copy(yearfiles::inFolder(folder, name), copy), "plain copy failed");
            QFile synced(copy);
            require(synced.open(QIODevice::ReadWrite) && ::fsync(synced.handle()) == 0, "plain copy not synced");
            synced.close();
            // QFile::copy does not overwrite, so a copy left behind would make the next run fail.
            QFile::remove(copy);
        }
        return clock.nsecsElapsed() / 1e6;
    };
    lines.measure(line, open, floor, Goal{5000, 0});
    // The map is sorted by phase number, so the lines print in the order the phases ran.
    for (auto phase = phases.cbegin(); phase != phases.cend(); ++phase)
        std::printf("    %-45s median %8.1f ms\n", kPhaseNames[phase.key()], median(phase.value()));
}

} // namespace qalvor::bench
