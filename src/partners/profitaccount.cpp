#include "partners/profitaccount.h"

#include "core/schoolmonths.h"

namespace qalvor::partners {

QList<ExactNumber> Figures::inOrder() const
{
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

MonthAccount monthAccount(const Database &db, const ExactNumber &percent, int month, const SchoolYears &years)
{
    MonthAccount account;
    account.month = month;
    account.period = accounting::schoolMonthPeriod(month, years.firstYear, years.secondYear);
    account.table = accounting::allClassesInMonth(db, percent, month, account.period);
    const accounting::RevenueTable &t = account.table;
    Figures &f = account.figures;
    f.students = t.students;
    f.teachers = t.teachers;
    f.percentageTeachers = t.percentageTeachers;
    f.remainder = t.students - (t.percentageTeachers + t.teachers);
    f.fees = t.fees;
    f.institution = t.institution + t.fees;
    f.expenses = t.expenses.value_or(ExactNumber());
    f.profit = f.institution - f.expenses;
    return account;
}

YearAccount yearAccount(const Database &db, const ExactNumber &percent, const QList<int> &chosen,
                        const SchoolYears &years, const std::function<void(int place)> &passed)
{
    YearAccount account;
    int place = 0;
    for (const schoolmonths::Month &month : schoolmonths::months()) {
        if (passed)
            passed(++place);
        if (!chosen.contains(month.number))
            continue;
        account.months << monthAccount(db, percent, month.number, years);
        account.sums = account.sums + account.months.last().figures;
    }
    return account;
}

} // namespace qalvor::partners
