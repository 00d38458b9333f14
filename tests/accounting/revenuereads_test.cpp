/*
 * Fills years with random payments, register lines and expenses, then holds four table-building
 * views to a plain row-by-row calculation. writeRandomYear writes each row to the year's database
 * and keeps the same row in a Written. The views read the database, while Written::rows hands the
 * kept rows to classremainder::compute. figures flattens both results to text for comparison over
 * the year, in each month, for one class over its months and for one class in one month. Fees and
 * expenses are checked apart, by summing the kept dates and amounts with dated.
 */
#include "accounting/classrevenue.h"
#include "core/schoolmonths.h"
#include "revenuefixture.h"
#include "support/testregistry.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

using namespace qalvor;
using namespace qalvor::accounting;
using qalvor::classremainder::Key;
using qalvor::classremainder::MonthMatch;
using qalvor::classremainder::PercentFrom;
using qalvor::classremainder::Reach;
using qalvor::classremainder::Scope;

namespace {

const QString kRegistration = QStringLiteral("التسجيل");
const QStringList kClasses{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
// Amounts repeat, as a school's do; one is not a number and counts as nothing, two are one value.
const QStringList kAmounts{"100", "100", "250.5", "0", "75", "1.50", "1.5", "غير", "-20", "3000"};
const QStringList kHours{"1", "2", "1.5", "0", "4"};
const QStringList kCases{"h", "m", "p"};
const ExactNumber kPercent(30);

ExactNumber amount(const QString &text)
{
    // Text that does not read as a number falls back to a default ExactNumber, so a row holding it
    // still takes part in the sums and adds nothing.
    return ExactNumber::read(text).value_or(ExactNumber());
}

// Every row written, one by one, as the class remainder takes them without any gathering.
struct Written {
    QList<classremainder::Payment> payments;
    QList<classremainder::RegisterLine> lines; // in the order written; read in reading order
    QList<std::pair<QDate, ExactNumber>> registrations;
    QList<std::pair<QDate, ExactNumber>> expenses;

    QList<classremainder::RegisterLine> linesInReadingOrder() const
    {
        QList<classremainder::RegisterLine> ordered = lines;
        // The sort has to be stable: lines of one month keep the order in which they were written,
        // and only the month number moves a line.
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const auto &a, const auto &b) { return a.mois < b.mois; });
        return ordered;
    }
    QList<classremainder::Row> rows(const QList<Key> &keys, const Scope &scope) const
    {
        return classremainder::compute(keys, scope, kPercent, payments, linesInReadingOrder());
    }
};

ExactNumber dated(const QList<std::pair<QDate, ExactNumber>> &amounts, const Period &period)
{
    ExactNumber total;
    for (const auto &[date, value] : amounts) {
        // Both ends of the period count. It is the row's date that decides here, not the month
        // number drawn beside it.
        if (date >= period.from && date <= period.to)
            total = total + value;
    }
    return total;
}

template <typename T>
const T &pick(const QList<T> &list, QRandomGenerator &random)
{
    // The upper end of bounded is exclusive, so each index drawn is valid. An empty list has no
    // valid index and must not be passed. The reference points into the list, which has to outlive
    // it.
    return list.at(random.bounded(int(list.size())));
}

Written writeRandomYear(const test::accounting::Year &year, quint32 seed)
{
    // One seed gives one sequence of draws, so a failing row can be run again unchanged. Adding,
    // removing or moving a draw below changes everything drawn after it.
    QRandomGenerator random(seed);
    Written written;
    const QList<int> months{10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int i = 0; i < 160; ++i) {
        const QString &cla = pick(kClasses, random);
        const int mois = pick(months, random);
        const QString &pay = pick(kAmounts, random);
        // Adds 0 to 364 days, so dates run from 1 October 2012 to 30 September 2013, the
        // whole-year period of the test. The date is drawn apart from mois, so the two often name
        // different months.
        const QDate dat = QDate(2012, 10, 1).addDays(random.bounded(365));
        const bool registration = random.bounded(6) == 0;
        // About one payment in six carries the registration text in place of its month's name.
        // Such a row is kept with the registrations and left out of the class payments, as the
        // fees are compared separately.
        year.payment(cla, mois, registration ? kRegistration : schoolmonths::nameOf(mois), pay, dat);
        if (registration)
            written.registrations << std::pair{dat, amount(pay)};
        else
            written.payments << classremainder::Payment{cla, mois, false, amount(pay)};
    }
    for (int i = 0; i < 140; ++i) {
        const QString &cla = pick(kClasses, random);
        const int mois = pick(months, random);
        const QString &cas = pick(kCases, random);
        // A "p" line is written with a tot of 0 and draws no amount for it, though prm and rtr
        // below may still give it one.
        const QString &tot = cas == QLatin1String("p") ? QStringLiteral("0") : pick(kAmounts, random);
        const QString &nbr = pick(kHours, random);
        const QString &prm = random.bounded(3) == 0 ? pick(kAmounts, random) : QStringLiteral("0");
        const QString &rtr = random.bounded(4) == 0 ? pick(kAmounts, random) : QStringLiteral("0");
        year.line(cla, cas, mois, tot, nbr, prm, rtr);
        // The kept amount is the sum of the three written ones: tot "100", prm "75" and rtr "-20"
        // give 155. The hours stay a number of their own.
        written.lines << classremainder::RegisterLine{cla,    mois, schoolmonths::nameOf(mois), cas == QLatin1String("p"),
                                                      amount(tot) + amount(prm) + amount(rtr), amount(nbr)};
    }
    for (int i = 0; i < 60; ++i) {
        const QString &mon = pick(kAmounts, random);
        const QDate dat = QDate(2012, 10, 1).addDays(random.bounded(365));
        year.expense(mon, dat);
        written.expenses << std::pair{dat, amount(mon)};
    }
    return written;
}

QString figures(const classremainder::Row &row)
{
    // Numbers are compared as their text, so two rows match only if each figure is also written
    // alike. The bar keeps neighbouring figures from running together.
    return QStringList{QString::number(row.month),        row.cla,
                       row.students.toText(),             row.teachers.toText(),
                       row.remainder.toText(),            row.percentLine ? QStringLiteral("p") : QStringLiteral("-"),
                       row.percent.toText(),              row.institution.toText(),
                       row.percentageTeachers.toText(),   row.percentageHours.toText()}
        .join(u'|');
}

QStringList figures(const QList<classremainder::Row> &rows)
{
    QStringList out;
    for (const classremainder::Row &row : rows)
        out << figures(row);
    return out;
}

QList<Key> everyClassIn(int month)
{
    QList<Key> keys;
    for (const QString &cla : kClasses)
        keys << Key{cla, month};
    return keys;
}

} // namespace

// The views read gathered rows (payments and register lines alike counted together, amounts summed by
// distinct text); on random years they give what the class remainder gives over every single row.
class RevenueReadsTest : public QObject {
    Q_OBJECT
private slots:
    void viewsEqualTheRowByRowRemainder_data()
    {
        QTest::addColumn<quint32>("seed");
        // Each seed becomes a data row, and Qt Test runs the comparison once for each, on a year
        // of its own.
        for (const quint32 seed : {1u, 7u, 2024u, 90001u})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }

    void viewsEqualTheRowByRowRemainder()
    {
        QFETCH(quint32, seed);
        const test::accounting::Year year;
        const Written written = writeRandomYear(year, seed);
        const Period wholeYear{QDate(2012, 10, 1), QDate(2013, 9, 30)};

        const RevenueTable overYear = allClassesOverYear(year.db, kPercent, wholeYear);
        // Month 0 goes with Reach::WholeYear here: the keys name a class and no single month.
        QCOMPARE(figures(overYear.rows), figures(written.rows(everyClassIn(0), {Reach::WholeYear, MonthMatch::ByNumber,
                                                                                PercentFrom::SameMonth})));
        QCOMPARE(overYear.fees, dated(written.registrations, wholeYear));
        QCOMPARE(*overYear.expenses, dated(written.expenses, wholeYear));

        for (const schoolmonths::Month &m : schoolmonths::months()) {
            const Period period = schoolMonthPeriod(m.number, 2012, 2013);
            const RevenueTable month = allClassesInMonth(year.db, kPercent, m.number, period);
            // This view is held to matching by month name, the others here to matching by number.
            // The register lines were written with nameOf(mois), so their name and number agree.
            QCOMPARE(figures(month.rows), figures(written.rows(everyClassIn(m.number), {Reach::Month, MonthMatch::ByName,
                                                                                       PercentFrom::SameMonth})));
            QCOMPARE(month.fees, dated(written.registrations, period));
            QCOMPARE(*month.expenses, dated(written.expenses, period));
        }

        for (const QString &cla : kClasses) {
            QList<Key> twelve;
            for (const schoolmonths::Month &m : schoolmonths::months())
                twelve << Key{cla, m.number};
            // The percentage may come from any month in this table, while the one-month view below
            // takes it from the same month. A class's row can therefore differ between the two,
            // and each has its own expectation.
            QCOMPARE(figures(oneClassOverMonths(year.db, kPercent, cla, wholeYear).rows),
                     figures(written.rows(twelve, {Reach::Month, MonthMatch::ByNumber, PercentFrom::AnyMonth})));
            for (const Key &key : twelve) {
                const Period period = schoolMonthPeriod(key.month, 2012, 2013);
                QCOMPARE(figures(oneClassInMonth(year.db, kPercent, cla, key.month, period).rows),
                         figures(written.rows({key}, {Reach::Month, MonthMatch::ByNumber, PercentFrom::SameMonth})));
            }
        }
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the moc output has to be included here,
// after the class.
QALVOR_TEST(RevenueReadsTest)
#include "revenuereads_test.moc"
