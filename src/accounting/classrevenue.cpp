/*
 * Computes class revenue tables for the four combinations of one or every class with one month or
 * the whole year, and turns them into grid lines and the income statement's summary. Each view
 * builds a list of class and month keys, reads the payments and register lines, and lets
 * `classremainder::compute` produce the rows, which are then totalled. Fees are added afterwards
 * from their own dated records, and expenses only where every class is shown. `classRevenue` picks
 * the view from a request. The single-month view of every class is a batch of one month, so both
 * follow the same path.
 */
#include "accounting/classrevenue.h"

#include "accounting/accountingtexts.h"
#include "expenses/expensestorage.h"
#include "fees/accountstorage.h"
#include "classes/classstorage.h"
#include "core/schoolmonths.h"
#include "core/yeardatabase.h"
#include "teacherpay/remainderreads.h"
#include "teachers/registerstorage.h"

#include <QHash>

#include <algorithm>

namespace qalvor::accounting {
namespace {

using classremainder::Key;
using classremainder::MonthMatch;
using classremainder::PercentFrom;
using classremainder::Reach;
using classremainder::Scope;

const QString kDashes = QStringLiteral("----------");

// A stored amount that is not a number counts as nothing.
ExactNumber amount(const QString &text)
{
    return ExactNumber::read(text).value_or(ExactNumber());
}

// Summed by distinct text, each one read and multiplied once.
ExactNumber sum(const QList<QString> &amounts)
{
    // Amounts "1000", "1000", "1000" and "500" need two readings and give 3500. Different
    // spellings of one value are merely counted apart, which leaves the sum unchanged.
    QHash<QString, qint64> counts;
    for (const QString &text : amounts)
        ++counts[text];
    ExactNumber total;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        total = total + amount(it.key()) * it.value();
    return total;
}

// One class, or every class when empty.
QStringList classesOf(const QString &cla)
{
    return cla.isEmpty() ? QStringList() : QStringList{cla};
}

// The rows of the keys and their totals, from the payments and lines read.
RevenueTable tableFrom(const QList<Key> &keys, const Scope &scope, const ExactNumber &percent,
                       const QList<classremainder::Payment> &paid, const QList<classremainder::RegisterLine> &lines)
{
    // The percent is not totalled, as it is a rate. Fees stay at zero and expenses unset until the
    // calling view fills them.
    RevenueTable table;
    table.rows = classremainder::compute(keys, scope, percent, paid, lines);
    for (const classremainder::Row &row : table.rows) {
        table.students = table.students + row.students;
        table.teachers = table.teachers + row.teachers;
        table.remainder = table.remainder + row.remainder;
        table.institution = table.institution + row.institution;
        table.percentageTeachers = table.percentageTeachers + row.percentageTeachers;
    }
    return table;
}

RevenueTable tableOf(const QList<Key> &keys, const Scope &scope, const ExactNumber &percent, const Database &db,
                     const QString &cla, const QList<int> &months)
{
    // The views over the year pass an empty month list, and those of every class an empty class
    // name, so neither narrows the reads.
    return tableFrom(keys, scope, percent, classremainder::readPayments(db, classesOf(cla), months),
                     classremainder::readRegisterLines(db, classesOf(cla), months));
}

QList<Key> keysOf(const QList<classes::ClassRow> &classes, int month)
{
    QList<Key> keys;
    for (const classes::ClassRow &row : classes)
        keys << Key{row.name, month};
    return keys;
}

QList<Key> everyClass(const Database &db, int month)
{
    return keysOf(classes::allClasses(db), month);
}

} // namespace

RevenueTable allClassesOverYear(const Database &db, const ExactNumber &percent, const Period &period)
{
    // Month 0 in the keys stands for no single month, since the scope spans the whole year.
    RevenueTable table = tableOf(everyClass(db, 0), {Reach::WholeYear, MonthMatch::ByNumber, PercentFrom::SameMonth},
                                 percent, db, QString(), {});
    table.fees = sum(fees::registrationAmounts(db, period.from, period.to));
    // Set even when the sum is zero, which tells this table from a one-class table, where the
    // expenses stay unset.
    table.expenses = sum(expenses::expenseAmounts(db, period.from, period.to));
    return table;
}

RevenueTable allClassesInMonth(const Database &db, const ExactNumber &percent, int month, const Period &monthPeriod)
{
    // One month in gives one table out, so `first()` has an element to return.
    return allClassesInMonths(db, percent, {{month, monthPeriod}}).first();
}

// Works in three steps: find which months each table needs, read them all together and sort the
// results by month, then assemble the tables one by one.
QList<RevenueTable> allClassesInMonths(const Database &db, const ExactNumber &percent,
                                       const QList<std::pair<int, Period>> &months)
{
    QList<RevenueTable> tables;
    if (months.isEmpty())
        return tables;
    // A percentage line found by the month's name brings the month it is numbered with.
    QList<QList<int>> monthsOf;
    // The union of the months needed, without repeats. If the name of month 10 also finds a line
    // numbered 11, month 10 needs 10 and 11; asking for month 11 as well adds nothing to the read.
    QList<int> read;
    for (const auto &[month, period] : months) {
        QList<int> own{month};
        for (const int named : teachers::registers::storage::percentageMonthsNamed(db, schoolmonths::nameOf(month))) {
            if (!own.contains(named))
                own << named;
        }
        for (const int m : own) {
            if (!read.contains(m))
                read << m;
        }
        // The registers' reading order: by month number.
        std::sort(own.begin(), own.end());
        monthsOf << own;
    }
    // Read once, then handed to each month by the month they are booked to, in reading order.
    QHash<int, QList<classremainder::Payment>> paidIn;
    // Appending keeps the order of the read within each month. A month several tables need is read
    // once and copied to each.
    for (const classremainder::Payment &payment : classremainder::readPayments(db, {}, read))
        paidIn[payment.mois] << payment;
    QHash<int, QList<classremainder::RegisterLine>> linesOf;
    for (const classremainder::RegisterLine &line : classremainder::readRegisterLines(db, {}, read))
        linesOf[line.mois] << line;
    const QList<classes::ClassRow> classRows = classes::allClasses(db);
    // The registrations of every month in one pass, each counted in the months whose period holds its date.
    QDate first = months.first().second.from;
    QDate last = months.first().second.to;
    for (const auto &[month, period] : months) {
        // The span runs from the earliest start to the latest end, whatever order the months come
        // in. Registrations falling in a gap between periods are read too, then dropped by the
        // date test of each month.
        first = std::min(first, period.from);
        last = std::max(last, period.to);
    }
    const QList<fees::DatedAmount> registrations = fees::registrationsBetween(db, first, last);
    for (qsizetype i = 0; i < months.size(); ++i) {
        const auto &[month, period] = months.at(i);
        QList<classremainder::Payment> paid;
        QList<classremainder::RegisterLine> lines;
        // A month with no payments or lines yields an empty list. `paidIn` and `linesOf` are only
        // read here, so a later table finds them intact.
        for (const int m : monthsOf.at(i)) {
            paid << paidIn.value(m);
            lines << linesOf.value(m);
        }
        RevenueTable table = tableFrom(keysOf(classRows, month), {Reach::Month, MonthMatch::ByName, PercentFrom::SameMonth},
                                       percent, paid, lines);
        // The bounds become year-month-day text, whose fixed width makes text order the same as
        // date order, so the stored dates need no parsing. Both end days count.
        const QString from = period.from.toString(Qt::ISODate);
        const QString to = period.to.toString(Qt::ISODate);
        for (const fees::DatedAmount &registration : registrations) {
            if (registration.dat >= from && registration.dat <= to)
                table.fees = table.fees + amount(registration.pay);
        }
        // Unlike the registrations, the expenses are queried anew for each month.
        table.expenses = sum(expenses::expenseAmounts(db, period.from, period.to));
        tables << table;
    }
    return tables;
}

RevenueTable oneClassOverMonths(const Database &db, const ExactNumber &percent, const QString &cla, const Period &period)
{
    QList<Key> keys;
    // All twelve months get a key, so a month without payments is still asked for.
    for (const schoolmonths::Month &m : schoolmonths::months())
        keys << Key{cla, m.number};
    // No month is given to the read, because a percentage line in any month decides the percent of
    // all of them and must be among the lines. The expenses stay unset, and `net()` then subtracts
    // none.
    RevenueTable table = tableOf(keys, {Reach::Month, MonthMatch::ByNumber, PercentFrom::AnyMonth}, percent, db, cla, {});
    table.fees = sum(fees::registrationAmounts(db, period.from, period.to, cla));
    return table;
}

RevenueTable oneClassInMonth(const Database &db, const ExactNumber &percent, const QString &cla, int month,
                             const Period &period)
{
    // Lines are matched by month number here, so only the month itself is read and no other month
    // is looked up by name as in the batch.
    RevenueTable table = tableOf({Key{cla, month}}, {Reach::Month, MonthMatch::ByNumber, PercentFrom::SameMonth},
                                 percent, db, cla, {month});
    // A fee must both belong to the month and be dated within the period to count.
    table.fees = sum(fees::registrationAmounts(db, period.from, period.to, cla, month));
    return table;
}

RevenueTable classRevenue(YearDatabase &year, const ExactNumber &percent, const RevenueRequest &request)
{
    const Database &db = year.cont1();
    // The period is passed on unchanged: for every class in one month the caller has to supply
    // that month's own days, as nothing here derives them from the month number.
    if (request.cla.isEmpty())
        return request.month ? allClassesInMonth(db, percent, *request.month, request.period)
                             : allClassesOverYear(db, percent, request.period);
    return request.month ? oneClassInMonth(db, percent, request.cla, *request.month, request.period)
                         : oneClassOverMonths(db, percent, request.cla, request.period);
}

QList<QStringList> gridLines(const RevenueTable &table)
{
    // Every line has eight cells in the order of the column captions. An empty table still gets
    // the five closing lines, and the expenses do not appear in the grid.
    QList<QStringList> lines;
    for (const classremainder::Row &row : table.rows)
        lines << QStringList{QString::number(row.month),      row.cla,
                             row.students.toText(),           row.teachers.toText(),
                             row.remainder.toText(),          row.percent.toText(),
                             row.institution.toText(),        row.percentageTeachers.toText()};
    const QString none;
    // Dashes only under the columns that have a total; month, class and percent stay blank.
    lines << QStringList{none, none, kDashes, kDashes, kDashes, none, kDashes, kDashes};
    lines << QStringList{none,
                         texts::kTotalRow,
                         table.students.toText(),
                         table.teachers.toText(),
                         table.remainder.toText(),
                         none,
                         table.institution.toText(),
                         table.percentageTeachers.toText()};
    lines << QStringList{none, none, none, none, none, texts::kFeesRow, table.fees.toText(), none};
    lines << QStringList{none, none, none, none, none, none, kDashes, none};
    // An institution share of 2000 with fees of 300 shows 2300 here, while the total line above
    // keeps the 2000.
    lines << QStringList{none, none, none, none, none, texts::kInstitutionRow, (table.institution + table.fees).toText(), none};
    return lines;
}

StatementSummary classSummary(const Database &db, const ExactNumber &percent, const Period &period)
{
    StatementSummary summary;
    summary.table = allClassesOverYear(db, percent, period);
    const RevenueTable &t = summary.table;
    // With 10000 from students, 500 in fees, an institution share of 3000 and expenses of 1200,
    // the income is 10500, the institution 3500 and the profit 2300. The fees go wholly to the
    // institution, so they enter both income and profit.
    summary.income = t.students + t.fees;
    summary.fees = t.fees;
    summary.students = t.students;
    summary.teachersPay = t.teachers;
    summary.percentageShare = t.percentageTeachers;
    summary.institution = t.institution + t.fees;
    summary.expenses = t.expenses.value_or(ExactNumber());
    summary.profit = summary.institution - summary.expenses;
    return summary;
}

Period schoolMonthPeriod(int month, int firstYear, int secondYear)
{
    // For 2025 to 2026, month 12 gives 1 to 31 December 2025 and month 2 gives 1 to 28 February
    // 2026. Stepping to the next month's first day and back one finds the last day without a table
    // of lengths, leap years included. A month outside 1 to 12 makes both dates invalid.
    const QDate first(month >= 10 ? firstYear : secondYear, month, 1);
    return {first, first.addMonths(1).addDays(-1)};
}

} // namespace qalvor::accounting
