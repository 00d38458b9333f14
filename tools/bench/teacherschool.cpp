#include "teacherschool.h"

#include "core/schoolhours.h"
#include "core/schoolmonths.h"
#include "teachers/registerentry.h"
#include "teachers/teacherrecords.h"

#include <algorithm>
#include <stdexcept>

namespace qalvor::bench {
namespace {

using teachers::registers::Entry;
using teachers::registers::Kind;
using teachers::registers::Outcome;

void require(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(std::string("school generator: ") + what);
}

Kind kindOf(int teacher)
{
    switch (teacher % 4) {
    case 2:
        return Kind::Monthly;
    case 3:
        return Kind::Percentage;
    default:
        return Kind::Hourly;
    }
}

// Lessons of two hours, four a day: a teacher's line k takes the k-th free slot of the year, so that
// neither he nor his class is ever booked twice at the same hours.
int addLessons(YearDatabase &year, const teachers::registers::Teacher &teacher, const QString &cla, int lines,
               const QDate &start, const QDate &today)
{
    const QStringList &hours = schoolhours::hourTexts();
    int added = 0;
    for (QDate day = start; day <= today && added < lines; day = day.addDays(1)) {
        for (int slot = 0; slot < 4 && added < lines; ++slot) {
            const Entry entry{day, hours.at(slot * 2), hours.at(slot * 2 + 2), QString(), cla,
                              QString::number(100 + 50 * (slot % 3)), QStringLiteral("0"), QStringLiteral("0")};
            const Outcome outcome = teachers::registers::saveLine(year, Kind::Hourly, teacher, {}, entry, today);
            if (outcome == Outcome::Done)
                ++added;
            else
                require(outcome == Outcome::ClassHourTaken, "a lesson refused");
        }
    }
    return added;
}

// One line per class and month: a teacher's line k is for class k / 12 and month k % 12.
int addMonths(YearDatabase &year, Kind kind, const teachers::registers::Teacher &teacher, const QStringList &classes,
              int lines, const QDate &start, const QDate &today)
{
    const QList<schoolmonths::Month> &months = schoolmonths::months();
    const int days = int(start.daysTo(today)) + 1;
    int added = 0;
    for (int k = 0; k < lines && k / months.size() < classes.size(); ++k) {
        const QString value = kind == Kind::Monthly ? QString::number(3000 + 500 * (k % 4)) : QString::number(10 + k % 8) + QStringLiteral(".5");
        const Entry entry{start.addDays(k % days), QString(), QString(), months.at(k % months.size()).name,
                          classes.at(k / months.size()), value, QString::number(k % 3 * 100), QStringLiteral("0")};
        require(teachers::registers::saveLine(year, kind, teacher, {}, entry, today) == Outcome::Done, "a month refused");
        ++added;
    }
    return added;
}

// How many lines each teacher gets: the lines shared out evenly, the first teachers taking what is
// left over. A teacher by the month or by percentage has at most one line a class and month, and a
// percentage teacher's share is rounded to whole classes, twelve months each: in a month without a
// percentage line the partners' accounts leave the class's remainder whole to the institution, while
// the income statement takes the institution percent of it over the year, so a class covered in some
// months only would part the two profits. The hourly teachers give or take what this took or gave, so
// that the school keeps the number of lines asked for.
QList<int> linesPerTeacher(int teachers, int lines, int classes)
{
    const int months = int(schoolmonths::months().size());
    QList<int> own;
    QList<int> hourly;
    int moved = 0;
    for (int t = 0; t < teachers; ++t) {
        const int even = lines / teachers + (t < lines % teachers ? 1 : 0);
        const Kind kind = kindOf(t);
        const int whole = kind == Kind::Hourly ? even
            : kind == Kind::Monthly            ? std::min(even, classes * months)
                                               : std::min((even + months / 2) / months, classes) * months;
        own << whole;
        moved += even - whole;
        if (kind == Kind::Hourly)
            hourly << t;
    }
    for (qsizetype h = 0; moved != 0; h = (h + 1) % hourly.size()) {
        const int step = moved > 0 ? 1 : -1;
        own[hourly.at(h)] += step;
        moved -= step;
    }
    return own;
}

} // namespace

void addTeachersWithRegisters(YearDatabase &year, int teachers, int lines, const QStringList &classes,
                              const QDate &start, const QDate &today)
{
    require(!classes.isEmpty() || teachers == 0, "no class");
    const QList<int> own = linesPerTeacher(teachers, lines, int(classes.size()));
    for (int t = 0; t < teachers; ++t) {
        const auto serial = teachers::nextSerial(year).serial;
        require(serial.has_value(), "no teacher serial");
        const teachers::TeacherForm form{QStringLiteral("أستاذ %1").arg(t + 1), QStringLiteral("06%1").arg(t, 8, 10, QLatin1Char('0')),
                                         QStringLiteral("مادة %1").arg(t % 12 + 1), QString(), start};
        require(teachers::addTeacher(year, form, *serial) == teachers::AddOutcome::Done, "a teacher refused");
        const teachers::registers::Teacher teacher{*serial, form.name};
        const Kind kind = kindOf(t);
        if (kind == Kind::Hourly)
            addLessons(year, teacher, classes.at(t % classes.size()), own.at(t), start, today);
        else
            addMonths(year, kind, teacher, classes, own.at(t), start, today);
    }
}

} // namespace qalvor::bench
