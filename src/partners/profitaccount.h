#pragma once

#include "accounting/classrevenue.h"
#include "core/exactnumber.h"

#include <QList>

#include <functional>

namespace qalvor {
class YearDatabase;
}

// The partners' profit accounts: what the classes left the institution in a school month, with the
// month's registration fees and expenses, and the same over any set of school months.
namespace qalvor::partners {

// The eight figures of an account, in the order the page shows them.
struct Figures {
    ExactNumber students;           // the students' payments
    ExactNumber teachers;           // the hourly and monthly teachers' pay
    ExactNumber percentageTeachers; // the percentage teachers' share
    ExactNumber remainder;          // students less teachers and percentage teachers
    ExactNumber fees;               // registration fees
    ExactNumber institution;        // the institution's share plus the fees
    ExactNumber expenses;
    ExactNumber profit;             // the institution's share plus the fees, less the expenses

    QList<ExactNumber> inOrder() const;
    Figures operator+(const Figures &other) const;
};

struct MonthAccount {
    int month = 0; // 10, 11, 12, 1-9
    accounting::Period period;
    accounting::RevenueTable table; // the class rows of the month
    Figures figures;
};

// The school year the months fall in: October to December in `firstYear`, the others in `secondYear`.
struct SchoolYears {
    int firstYear = 0;
    int secondYear = 0;
};

// Every class in the month, as the accounting page's view of all classes in one month counts it.
MonthAccount monthAccount(YearDatabase &year, const ExactNumber &percent, int month, const SchoolYears &years);

struct YearAccount {
    QList<MonthAccount> months; // the chosen months in school order, October first
    Figures sums;
};

// The months chosen, each counted as on its own; `passed` hears the place (1 to 12) of every school
// month as the account passes it, chosen or not.
YearAccount yearAccount(YearDatabase &year, const ExactNumber &percent, const QList<int> &chosen,
                        const SchoolYears &years, const std::function<void(int place)> &passed = {});

} // namespace qalvor::partners
