/*
 * Computes class remainders from lists the caller supplies and keeps nothing between calls.
 * compute first gathers payments, line pay and percentage hours into hash sums, then builds each
 * row from them, splitting the remainder with institutionShare. The split's pool and hours can
 * then go to teacherDue or hourShare. Amounts stay ExactNumber throughout, and rounding happens
 * only where a share is taken.
 */
#include "teacherpay/classremainder.h"

#include "core/schoolmonths.h"

#include <QHash>
#include <QPair>

namespace qalvor::classremainder {
namespace {

using ClassMonth = QPair<QString, int>;

// The sums of a class, by month and over the year, gathered in one pass over each list.
struct Sums {
    QHash<ClassMonth, ExactNumber> byMonth;
    QHash<QString, ExactNumber> byClass;

    void add(const QString &cla, int mois, const ExactNumber &amount)
    {
        // A class or month not met yet reads as zero, so the first amount needs no separate case.
        byMonth[{cla, mois}] = byMonth.value({cla, mois}) + amount;
        byClass[cla] = byClass.value(cla) + amount;
    }
    ExactNumber of(const QString &cla, int month, Reach reach) const
    {
        return reach == Reach::WholeYear ? byClass.value(cla) : byMonth.value({cla, month});
    }
};

} // namespace

ExactNumber institutionPercent(const QString &stored)
{
    return ExactNumber::readLeading(stored);
}

ExactNumber institutionShare(const ExactNumber &remainder, const ExactNumber &percent)
{
    // The whole remainder is the institution's: a fraction of it is not rounded away.
    if (percent == 100)
        return remainder;
    // Halves go to the even unit: 25 at 50 percent is 12.5 and gives 12, while 27 gives 13.5 and
    // so 14.
    return (remainder * percent).dividedBy(100)->roundedHalfEven(0);
}

ExactNumber hourShare(const ExactNumber &pool, const ExactNumber &classHours)
{
    // Zero hours are caught before the division, so its result can be dereferenced.
    if (classHours.isZero())
        return {};
    return pool.dividedBy(classHours)->roundedHalfEven(0);
}

ExactNumber teacherDue(const ExactNumber &pool, const ExactNumber &classHours, const ExactNumber &teacherHours)
{
    if (classHours.isZero())
        return {};
    // Multiplying before dividing rounds once: 2 of 3 hours in a pool of 1000 give 667, whereas
    // twice the hourShare of 333 would give 666.
    return (teacherHours * pool).dividedBy(classHours)->roundedHalfEven(0);
}

QList<Row> compute(const QList<Key> &keys, const Scope &scope, const ExactNumber &institutionPercent,
                   const QList<Payment> &payments, const QList<RegisterLine> &lines)
{
    Sums students;
    for (const Payment &payment : payments) {
        if (!payment.registration)
            students.add(payment.cla, payment.mois, payment.pay);
    }
    Sums teachers;
    Sums hours;
    // First percentage line of a class: in any month, for a month number, for a month name.
    QHash<QString, int> firstOfClass;
    QHash<ClassMonth, int> firstOfNumber;
    QHash<QPair<QString, QString>, int> firstOfName;
    for (const RegisterLine &line : lines) {
        // A percentage line adds its hours but not its line pay, since those teachers are paid out
        // of the remainder.
        if (!line.percentage) {
            teachers.add(line.cla, line.mois, line.linePay);
            continue;
        }
        hours.add(line.cla, line.mois, line.hours);
        // Inserting only when absent keeps the first line in the caller's order, as QHash::insert
        // would replace it.
        if (!firstOfClass.contains(line.cla))
            firstOfClass.insert(line.cla, line.mois);
        if (!firstOfNumber.contains({line.cla, line.mois}))
            firstOfNumber.insert({line.cla, line.mois}, line.mois);
        if (!firstOfName.contains({line.cla, line.moi}))
            firstOfName.insert({line.cla, line.moi}, line.mois);
    }

    QList<Row> rows;
    rows.reserve(keys.size());
    for (const Key &key : keys) {
        Row row;
        row.cla = key.cla;
        row.month = key.month;
        if (scope.reach == Reach::WholeYear) {
            const auto found = firstOfClass.constFind(key.cla);
            row.percentLine = found != firstOfClass.cend();
            row.month = row.percentLine ? found.value() : 0;
        } else if (scope.percentFrom == PercentFrom::AnyMonth) {
            row.percentLine = firstOfClass.contains(key.cla);
        } else if (scope.match == MonthMatch::ByNumber) {
            row.percentLine = firstOfNumber.contains({key.cla, key.month});
        } else {
            const auto found = firstOfName.constFind({key.cla, schoolmonths::nameOf(key.month)});
            row.percentLine = found != firstOfName.cend();
            // The month changes before the sums are read, so payments and lines are taken from the
            // found line's month.
            if (row.percentLine)
                row.month = found.value();
        }
        row.students = students.of(row.cla, row.month, scope.reach);
        row.teachers = teachers.of(row.cla, row.month, scope.reach);
        row.percentageHours = hours.of(row.cla, row.month, scope.reach);
        row.remainder = row.students - row.teachers;
        row.percent = row.percentLine ? institutionPercent : ExactNumber(100);
        row.institution = institutionShare(row.remainder, row.percent);
        // Taken by subtraction, so both parts add up to the remainder: 25 at 50 percent splits
        // into 12 and 13.
        row.percentageTeachers = row.remainder - row.institution;
        rows << row;
    }
    return rows;
}

} // namespace qalvor::classremainder
