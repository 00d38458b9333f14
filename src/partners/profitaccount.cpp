/*
 * Turns accounting's revenue tables into the partners' profit figures, for one month or several.
 * Both entry points derive each month's period from the two years of the school year, have
 * accounting count the classes, and pass each table through accountOf, so the figures follow one
 * set of rules. yearAccount then adds up the months it kept.
 */
#include "partners/profitaccount.h"

#include "core/schoolmonths.h"
#include "core/yeardatabase.h"

namespace qalvor::partners {

QList<ExactNumber> Figures::inOrder() const
{
    // Keeps the order of the members, profit last: the page's year table fills its columns by this
    // position.
    return {students, teachers, percentageTeachers, remainder, fees, institution, expenses, profit};
}

Figures Figures::operator+(const Figures &other) const
{
    return {students + other.students,
            teachers + other.teachers,
            percentageTeachers + other.percentageTeachers,
            remainder + other.remainder,
            fees + other.fees,
            institution + other.institution,
            expenses + other.expenses,
            profit + other.profit};
}

namespace {

MonthAccount accountOf(int month, const accounting::Period &period, const accounting::RevenueTable &table)
{
    MonthAccount account{month, period, table, {}};
    Figures &f = account.figures;
    f.students = table.students;
    f.teachers = table.teachers;
    f.percentageTeachers = table.percentageTeachers;
    // Students 1000, percentage teachers 200 and teachers 300 leave 500.
    f.remainder = table.students - (table.percentageTeachers + table.teachers);
    f.fees = table.fees;
    // The fees enter here, so the profit must not add them again: a share of 400, fees of 50 and
    // expenses of 120 give 330.
    f.institution = table.institution + table.fees;
    f.expenses = table.expenses.value_or(ExactNumber());
    f.profit = f.institution - f.expenses;
    return account;
}

accounting::Period periodOf(int month, const SchoolYears &years)
{
    return accounting::schoolMonthPeriod(month, years.firstYear, years.secondYear);
}

} // namespace

MonthAccount monthAccount(YearDatabase &year, const ExactNumber &percent, int month, const SchoolYears &years)
{
    const accounting::Period period = periodOf(month, years);
    return accountOf(month, period, accounting::allClassesInMonth(year.cont1(), percent, month, period));
}

YearAccount yearAccount(YearDatabase &year, const ExactNumber &percent, const QList<int> &chosen,
                        const SchoolYears &years, const std::function<void(int place)> &passed)
{
    QList<std::pair<int, accounting::Period>> months;
    int place = 0;
    for (const schoolmonths::Month &month : schoolmonths::months()) {
        // Calling an empty std::function would throw, hence the test.
        if (passed)
            passed(++place);
        if (chosen.contains(month.number))
            months << std::pair{month.number, periodOf(month.number, years)};
    }
    YearAccount account;
    const QList<accounting::RevenueTable> tables = accounting::allClassesInMonths(year.cont1(), percent, months);
    // Tables and months are paired by index, which relies on the tables coming back in the order
    // asked for.
    for (qsizetype i = 0; i < tables.size(); ++i) {
        account.months << accountOf(months.at(i).first, months.at(i).second, tables.at(i));
        account.sums = account.sums + account.months.last().figures;
    }
    return account;
}

} // namespace qalvor::partners
