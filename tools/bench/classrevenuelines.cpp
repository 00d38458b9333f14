/*
 * Builds timed pairs for the class revenue computations: each pair runs an accounting function on
 * the year's database, then a floor that reads the same kind of rows through the plain SQLite
 * connection. A floor describes its classes, months and dates in a ViewReads, and readView turns
 * that into queries whose results are thrown away. The actions are only built here and run later
 * by the caller, so the context and the plain connection must outlive the returned list.
 */
#include "classrevenuelines.h"

#include "benchstorage.h"
#include "schoolgenerator.h"

#include "accounting/classrevenue.h"
#include "core/appcontext.h"
#include "core/schema.h"
#include "core/schoolmonths.h"
#include "core/yeardatabase.h"

#include <QStringList>

#include <stdexcept>

namespace qalvor::bench {
namespace {

using plain::Value;

const QString kRegistration = QStringLiteral("التسجيل");
// October, the school year's first month.
constexpr int kOctober = 10;

// What a view reads: the classes when it shows every class, the payments and register lines of its
// class and months grouped as the computation takes them, the registration fees of its period and,
// for every class, the expenses.
struct ViewReads {
    QString cla;          // empty: every class
    QList<int> months;    // empty: every month
    // When set, the registration fees are narrowed by their month column as well as by the dates.
    std::optional<int> feesMonth;
    // Both ends of the period are included.
    QDate from;
    QDate to;
};

// A count of 3 gives "?,?,?", one mark for each value bound to an IN list.
QString placeholders(int count)
{
    return QStringList(count, QStringLiteral("?")).join(u',');
}

void readView(const plain::Connection &db, const ViewReads &view)
{
    const bool everyClass = view.cla.isEmpty();
    if (everyClass)
        db.readAll(QStringLiteral("SELECT aut, cla, num, act FROM Tclasses")
                   + schema::readingOrder(schema::Kind::Year, QStringLiteral("Tclasses")));
    // IS NOT also keeps rows whose moi is NULL, which a plain <> would drop.
    QString payments = QStringLiteral("SELECT cla, mois, pay, COUNT(*) FROM Tcompteetudiants WHERE moi IS NOT ?");
    const QString fields = QStringLiteral("cla, mois, moi, cas, tot, prm, rtr, nbr");
    // WHERE 1 is always true, so the optional conditions below can each be added with AND.
    QString lines = QStringLiteral("SELECT %1, COUNT(*) FROM Tpresences WHERE 1").arg(fields);
    // Values are bound by position: the registration text comes first, then the class, then the
    // months, in the order their marks are added to the SQL. Moving a condition without its value
    // would bind the wrong one.
    QList<Value> paymentValues{kRegistration};
    QList<Value> lineValues;
    if (!everyClass) {
        payments += QStringLiteral(" AND cla = ?");
        lines += QStringLiteral(" AND cla = ?");
        paymentValues << view.cla;
        lineValues << view.cla;
    }
    // Months 10 and 11 add "AND mois IN (?,?)" to both queries and two values to both lists.
    if (!view.months.isEmpty()) {
        payments += QStringLiteral(" AND mois IN (%1)").arg(placeholders(int(view.months.size())));
        lines += QStringLiteral(" AND mois IN (%1)").arg(placeholders(int(view.months.size())));
        for (const int month : view.months) {
            paymentValues << month;
            lineValues << month;
        }
    }
    db.readAll(payments + QStringLiteral(" GROUP BY mois, cla, pay"), paymentValues);
    // Equal lines fold into one row with their count, and within a month the groups come in the
    // order their first line was stored.
    db.readAll(lines + QStringLiteral(" GROUP BY %1 ORDER BY mois, MIN(rowid)").arg(fields), lineValues);

    // The dates are compared as text, and ISO form makes text order the same as date order.
    const QString from = view.from.toString(Qt::ISODate);
    const QString to = view.to.toString(Qt::ISODate);
    QString fees = QStringLiteral("SELECT pay FROM Tcompteetudiants WHERE moi = ? AND dat >= ? AND dat <= ?");
    QList<Value> feeValues{kRegistration, from, to};
    if (!everyClass) {
        fees += QStringLiteral(" AND cla = ?");
        feeValues << view.cla;
    }
    if (view.feesMonth) {
        fees += QStringLiteral(" AND mois = ?");
        feeValues << *view.feesMonth;
    }
    db.readAll(fees, feeValues);
    if (everyClass)
        db.readAll(QStringLiteral("SELECT mon FROM Tdepenses WHERE dat >= ? AND dat <= ?"), {from, to});
}

} // namespace

// Widens the month to those its percentage lines point at, then reads every class. The fees are
// chosen by the dates alone, since no fee month is passed.
void readMonthOfEveryClass(floor::PlainConnection &plain, int month, const QDate &from, const QDate &to)
{
    // Percentage lines found by the month's name bring the months they are numbered with.
    QList<int> months{month};
    for (const QString &named :
         plain.connection().column(QStringLiteral("SELECT mois FROM Tpresences WHERE cas = 'p' AND moi = ?")
                                       + schema::readingOrder(schema::Kind::Year, QStringLiteral("Tpresences")),
                                   {schoolmonths::nameOf(month)})) {
        // For month 10 with lines numbered 10, 11 and 11, the list ends as 10, 11.
        if (!months.contains(named.toInt()))
            months << named.toInt();
    }
    readView(plain.connection(), {QString(), months, std::nullopt, from, to});
}

std::vector<TimedAction> classRevenueActions(AppContext &context, floor::PlainConnection &plain)
{
    using namespace accounting;
    const ExactNumber percent(30);
    const QString cla = QStringLiteral("قسم 1");
    const QDate start = yearStart();
    // The last day is included: a start of 1 October 2024 would end the year on 30 September 2025.
    const Period year{start, start.addYears(1).addDays(-1)};
    const Period october = schoolMonthPeriod(kOctober, start.year(), start.year() + 1);
    // The connection is asked for at each run and not kept, so an action uses the one the context
    // gives at that moment.
    const auto db = [&context]() -> const Database & { return context.year().cont1(); };
    // The view is captured by value because its temporary is gone by the time the floor runs.
    const auto floorOf = [&plain](const ViewReads &view) { return [&plain, view] { readView(plain.connection(), view); }; };
    return {
        {"class revenue: every class over the year",
         [db, percent, year] { allClassesOverYear(db(), percent, year); },
         floorOf({QString(), {}, std::nullopt, year.from, year.to}), Goal{150, 0}},
        {"class revenue: every class in a month",
         [db, percent, october] { allClassesInMonth(db(), percent, kOctober, october); },
         [&plain, october] { readMonthOfEveryClass(plain, kOctober, october.from, october.to); },
         Goal{50, 0}},
        {"class revenue: one class month by month",
         [db, percent, cla, year] { oneClassOverMonths(db(), percent, cla, year); },
         floorOf({cla, {}, std::nullopt, year.from, year.to}), Goal{50, 0}},
        {"class revenue: one class in a month",
         [db, percent, cla, october] { oneClassInMonth(db(), percent, cla, kOctober, october); },
         floorOf({cla, {kOctober}, kOctober, october.from, october.to}), Goal{50, 0}},
        {"class revenue: the statements' class summary",
         [db, percent, year] { classSummary(db(), percent, year); },
         floorOf({QString(), {}, std::nullopt, year.from, year.to}), Goal{150, 0}},
    };
}

} // namespace qalvor::bench
