/*
 * Builds the school in stages, each a folder copied from the one before: the played year, the next
 * year opened on a copy of it, and a private copy for each GridSchool. The first two are kept in
 * function statics, so the slow play runs once however many schools a process asks for. Tests may
 * change their own copy without touching the kept folders.
 */
#include "gridschool.h"

#include "classes/classregister.h"
#include "classes/classstorage.h"
#include "core/session.h"
#include "core/yeardatabase.h"
#include "shell/reportcatalog.h"
#include "students/studentrecord.h"
#include "students/studentstorage.h"
#include "support/scriptedprompter.h"
#include "support/testfolder.h"
#include "yearplay.h"

#include <stdexcept>

namespace qalvor::test {
namespace {

std::unique_ptr<AppContext> contextOver(const QString &folder, const QString &year)
{
    // The clock stands still at ten o'clock on the play's last day; the lambda holds its own copy
    // of the moment because it outlives this function.
    const QDateTime now(bench::schoolToday(), QTime(10, 0));
    auto context = std::make_unique<AppContext>(folder, std::make_unique<ScriptedPrompter>(), [now] { return now; });
    context->setTimeScale(0);
    context->setOpener([](const QString &) {});
    context->setReports(&reports::standardReports());
    context->session().setStartYear(year);
    context->session().setPanel(Session::Year, year);
    return context;
}

// Throws when a preparation step fails, so no test goes on with a school that lacks its long name
// or its deletion.
void require(bool done, const char *what)
{
    if (!done)
        throw std::runtime_error(std::string("grid school: ") + what);
}

const QTemporaryDir &playedOnce()
{
    static std::unique_ptr<QTemporaryDir> played;
    if (played)
        return *played;
    played = std::make_unique<QTemporaryDir>();
    schoolyear::YearPlan plan = schoolyear::smallYear();
    plan.school.classes = 12;
    // A register line for each class and month: the percentage teachers (0000004 and 0000008) teach
    // every class.
    plan.school.registerLines = plan.school.teachers * 12 * 12;
    // These fees have one and two decimals, so the grids meet figures of differing length.
    plan.fees = {QStringLiteral("11190038.8"), QStringLiteral("1119003.85")};
    schoolyear::playSchoolYear(played->path(), plan, 11);
    const auto context = contextOver(played->path(), schoolyear::pastYear());
    const Database &db = context->year().cont1();
    const auto last = classes::classByName(db, QStringLiteral("قسم 12"));
    // The test on last comes first, so a class that was not found is reported and never
    // dereferenced.
    require(last && classes::renameClass(context->year(), last->key, GridSchool::kLongClass) == classes::RegisterOutcome::Done,
            "the last class cannot be renamed");
    const auto student = students::storage::firstStudentWithSerial(db, QStringLiteral("0000119"));
    require(student && students::record::deleteStudent(context->year(), student->aut).outcome == students::record::DeleteOutcome::Done,
            "a student of the last class cannot be deleted");
    return *played;
}

const QTemporaryDir &nextOnce()
{
    static std::unique_ptr<QTemporaryDir> next;
    if (next)
        return *next;
    next = std::make_unique<QTemporaryDir>();
    // Opening the next year changes the folder, so it is done on a copy and the played one stays
    // as it was.
    copyFolder(playedOnce().path(), next->path());
    schoolyear::openNextYear(next->path());
    return *next;
}

} // namespace

GridSchool::GridSchool(Year year)
{
    const bool played = year == Year::Played;
    // The files must be in place before contextOver() opens a context on them.
    copyFolder((played ? playedOnce() : nextOnce()).path(), folder.path());
    context = contextOver(folder.path(), played ? schoolyear::pastYear() : schoolyear::nextYear());
}

} // namespace qalvor::test
