/*
 * Builds the teachers page's timed actions around one hourly teacher, looked up once before
 * anything is timed. Opening and viewing only read and have a plain query as their floor, while
 * the save writes a new lesson at each run. A refused step throws, so a failed action is not
 * counted as a fast one. The actions refer to context and plain, which must outlive them.
 */
#include "teacherlines.h"

#include "benchstorage.h"
#include "schoolgenerator.h"

#include "core/appcontext.h"
#include "core/schoolhours.h"
#include "core/yeardatabase.h"
#include "teachers/registerentry.h"
#include "teachers/registerview.h"
#include "teachers/teacherrecords.h"

#include <memory>
#include <stdexcept>

namespace qalvor::bench {
namespace {

void require(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(std::string("teachers: ") + what);
}

// The school's first teacher is paid by the hour and has his full share of lessons.
const QString kTyped = QStringLiteral("1");

} // namespace

std::vector<TimedAction> teacherActions(AppContext &context, floor::PlainConnection &plain)
{
    using namespace teachers;
    const auto opened = openTeacher(context.year(), kTyped);
    require(opened.has_value(), "the school has no teacher 1");
    const registers::Teacher teacher{opened->ser, opened->nom};
    const QDate from = yearStart();
    const QDate to = schoolToday();
    // Each save is a new lesson of the last day, in hours the generator left free: late in the evening.
    auto saved = std::make_shared<int>(0);
    return {
        {"open a teacher with his three registers",
         [&context] {
             // Looked up anew at each run, because finding the teacher is part of what is timed.
             const auto found = openTeacher(context.year(), kTyped);
             require(found.has_value(), "teacher not found");
             registers::registersOf(context.year(), found->ser);
         },
         [&plain] { plain.openTeacher(kTyped.toLongLong()); }, Goal{30, 0}},
        {"one register save",
         [&context, teacher, saved, to] {
             const QStringList &hours = schoolhours::hourTexts();
             // Six slots a day, 10 to 15, then one day further back: save 0 takes slot 10 of the
             // last day and save 7 takes slot 11 of the day before. The generator's lessons end at
             // hour text 8, so these hours do not meet them. The counter is shared, so copies of
             // the action go on from the same number.
             const int slot = 10 + *saved % 6;
             const registers::Entry entry{to.addDays(-(*saved / 6)), hours.at(slot), hours.at(slot + 1), QString(),
                                          QStringLiteral("قسم 1"), QStringLiteral("150"), QStringLiteral("0"),
                                          QStringLiteral("0")};
             ++*saved;
             require(registers::saveLine(context.year(), registers::Kind::Hourly, teacher, {}, entry, to)
                         == registers::Outcome::Done,
                     "lesson refused");
         },
         {}, Goal{0, 2}},
        {"a register's view of the whole year",
         [&context, teacher, from, to] { registers::periodOf(context.year(), teacher.serial, registers::Kind::Hourly, from, to); },
         [&plain, teacher, from, to] {
             plain.registerPeriod(teacher.serial, QStringLiteral("h"), from.toString(Qt::ISODate), to.toString(Qt::ISODate));
         },
         Goal{50, 0}},
    };
}

} // namespace qalvor::bench
