#pragma once

#include "core/exactnumber.h"
#include "teacherpay/classremainder.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <optional>
#include <utility>

namespace qalvor {
class Database;
class YearDatabase;
}

// The class revenue of the accounting page: for one or every class and one or every school month,
// the class remainder rows and their totals, with the registration fees (and, for every class, the
// expenses) of a period. Each view asks the class remainder with the scope that is its own.
namespace qalvor::accounting {

struct Period {
    QDate from;
    QDate to;
};

struct RevenueTable {
    QList<classremainder::Row> rows;
    // Column totals over the rows.
    ExactNumber students;           // SS
    ExactNumber teachers;           // ST
    ExactNumber remainder;          // SR
    ExactNumber institution;        // SI
    ExactNumber percentageTeachers; // SQ
    ExactNumber fees;               // F: registration fees
    // The expenses of the period, on the views of every class only.
    std::optional<ExactNumber> expenses;

    ExactNumber income() const { return students + fees; }
    ExactNumber dues() const { return teachers + percentageTeachers; }
    // Income less dues, less the expenses where the view has them.
    ExactNumber net() const { return income() - dues() - expenses.value_or(ExactNumber()); }
};

// Every class, active or not, over the whole year; the period bounds the fees and the expenses only.
RevenueTable allClassesOverYear(const Database &db, const ExactNumber &percent, const Period &period);
// Every class in one school month (10, 11, 12, 1-9), its percentage line found by the month's name;
// `monthPeriod` is the month's first and last day, for the fees and the expenses.
RevenueTable allClassesInMonth(const Database &db, const ExactNumber &percent, int month, const Period &monthPeriod);
// The same for each month given with its period, in that order, the payments and lines read once.
QList<RevenueTable> allClassesInMonths(const Database &db, const ExactNumber &percent,
                                       const QList<std::pair<int, Period>> &months);
// One class in each of the twelve school months, the percent applied on every month when the class
// has a percentage line in any; the class's fees of the period.
RevenueTable oneClassOverMonths(const Database &db, const ExactNumber &percent, const QString &cla, const Period &period);
// One class in one month; the fees of the class and month dated in the period.
RevenueTable oneClassInMonth(const Database &db, const ExactNumber &percent, const QString &cla, int month,
                             const Period &period);

// What the class revenue tab asks for: every class or the class `cla`, over the period or in one
// school month (then `period` is that month's for every class, the fees' dates for one class).
struct RevenueRequest {
    QString cla;
    std::optional<int> month;
    Period period;
};
// The table of a request, read from the working year.
RevenueTable classRevenue(YearDatabase &year, const ExactNumber &percent, const RevenueRequest &request);

// The cells of a revenue grid: one line per row ("الشهر" to "أساتذة النسبة"), then the five summary
// lines. The month column of the views over the whole year is hidden, and still filled.
QList<QStringList> gridLines(const RevenueTable &table);

// The class summary of the income statement: the rows of every class over the year, with the fees and
// the expenses of the period, and the statement's eight header figures.
struct StatementSummary {
    RevenueTable table;
    ExactNumber income;          // students' payments plus fees
    ExactNumber fees;            // registration fees of the period
    ExactNumber students;        // students' payments
    ExactNumber teachersPay;     // hourly and monthly teachers' pay
    ExactNumber percentageShare; // the percentage teachers' share
    ExactNumber institution;     // the institution's share plus fees
    ExactNumber expenses;        // expenses of the period
    ExactNumber profit;          // the institution's share plus fees, less the expenses
};
StatementSummary classSummary(const Database &db, const ExactNumber &percent, const Period &period);

// The first and last day of a school month of the school year that runs from `firstYear` to
// `secondYear`: October to December in the first, January to September in the second.
Period schoolMonthPeriod(int month, int firstYear, int secondYear);

} // namespace qalvor::accounting
