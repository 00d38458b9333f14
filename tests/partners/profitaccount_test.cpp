/*
 * Checks the profit account of one month and of a set of chosen months against the fixture's
 * hand-worked school. A month account holds its period, one row per class and the summed figures;
 * the year account collects such months and adds their figures up. The figures are compared as a
 * list of texts in their own order, so one list covers them all.
 */
#include "partners/profitaccount.h"
#include "partnersfixture.h"
#include "support/testregistry.h"

#include <QTest>

using namespace qalvor;
using namespace qalvor::partners;
using qalvor::test::partners::School;

namespace {

// October to December belong to the first of the two years, January to September to the second.
const SchoolYears kYears{2012, 2013};

QStringList texts(const Figures &figures)
{
    QStringList out;
    for (const ExactNumber &value : figures.inOrder())
        out << value.toText();
    return out;
}

} // namespace

class ProfitAccountTest : public QObject {
    Q_OBJECT
private slots:
    // The worked month: class rows by the month each line is booked to, fees and expenses by date with
    // both ends of the month included.
    void november()
    {
        const School school;
        const MonthAccount account = monthAccount(school.context->year(), 30, 11, kYears);
        QCOMPARE(account.period.from, QDate(2012, 11, 1));
        QCOMPARE(account.period.to, QDate(2012, 11, 30));
        QStringList rows;
        for (const classremainder::Row &row : account.table.rows)
            rows << QStringList{row.cla, row.remainder.toText(), row.percent.toText(), row.institution.toText(),
                                row.percentageTeachers.toText()}
                        .join('|');
        // A splits 1215 into 364 for the institution and the other 851 for its percentage
        // teachers; B splits its loss of 100 the same way, -30 and -70. C has no percentage
        // teacher, hence its 100 percent of nothing.
        QCOMPARE(rows, (QStringList{"A|1215|30|364|851", "B|-100|30|-30|-70", "C|0|100|0|0"}));
        // Traced in order: payments 1315 + 300 = 1615; hourly and monthly teachers 100 + 400 =
        // 500; percentage teachers 851 - 70 = 781; institution 364 - 30 = 334; registration 30;
        // both together 364; expenses 40; profit 324.
        QCOMPARE(texts(account.figures), (QStringList{"1615", "500", "781", "334", "30", "364", "40", "324"}));
    }

    // A month with no percentage teacher keeps the whole remainder; at 100 percent so does one with.
    void wholeRemainder_data()
    {
        QTest::addColumn<QString>("percent");
        QTest::addColumn<int>("month");
        // November has percentage teachers in A and B, so the percent of 100 is what leaves them
        // nothing; February has none, so the 30 must not be applied there.
        QTest::newRow("percentage teachers at 100") << "100" << 11;
        QTest::newRow("no percentage teacher") << "30" << 2;
    }

    void wholeRemainder()
    {
        QFETCH(QString, percent);
        QFETCH(int, month);
        const School school(percent);
        const MonthAccount account = monthAccount(school.context->year(), ExactNumber::read(percent).value(), month, kYears);
        for (const classremainder::Row &row : account.table.rows) {
            QCOMPARE(row.institution, row.remainder);
            QVERIFY(row.percentageTeachers.isZero());
        }
        QCOMPARE(account.figures.percentageTeachers.toText(), QStringLiteral("0"));
    }

    // The chosen months in school order whatever order they are given in, their figures summed; every
    // place is passed, chosen or not.
    void chosenMonths_data()
    {
        QTest::addColumn<QList<int>>("chosen");
        QTest::addColumn<QList<int>>("months");
        QTest::addColumn<QStringList>("sums");
        QTest::newRow("none") << QList<int>{} << QList<int>{} << QStringList{"0", "0", "0", "0", "0", "0", "0", "0"};
        // February adds 100 to the payments and, untouched by the percent, to the institution: 334
        // + 100 = 434. Expenses are 40 + 10 = 50 and the profit 324 + 90 = 414.
        QTest::newRow("February and November") << QList<int>{2, 11} << QList<int>{11, 2}
                                               << QStringList{"1715", "500", "781", "434", "30", "464", "50", "414"};
        // The 315 that A paid on 2 December is booked to November, so the class figures stay at 0;
        // registration 500 less expenses 70 leaves 430.
        QTest::newRow("December: registrations only") << QList<int>{12} << QList<int>{12}
                                          << QStringList{"0", "0", "0", "0", "500", "500", "70", "430"};
    }

    void chosenMonths()
    {
        QFETCH(QList<int>, chosen);
        QFETCH(QList<int>, months);
        QFETCH(QStringList, sums);
        const School school;
        QList<int> places;
        const YearAccount account = yearAccount(school.context->year(), 30, chosen, kYears, [&](int place) { places << place; });
        QList<int> found;
        for (const MonthAccount &month : account.months)
            found << month.month;
        QCOMPARE(found, months);
        QCOMPARE(texts(account.sums), sums);
        // The callback runs for all twelve months of the year, even in the row where none is
        // chosen, and ends on place 12.
        QCOMPARE(places.size(), 12);
        QCOMPARE(places.last(), 12);
    }

    // Months end on their real last day: 29 February only in leap years.
    void monthEnds_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("firstYear");
        QTest::addColumn<QDate>("last");
        QTest::newRow("October in the first year") << 10 << 2012 << QDate(2012, 10, 31);
        QTest::newRow("February 2013") << 2 << 2012 << QDate(2013, 2, 28);
        // The year in the row is the school year's first, so February falls in the next one: 2011
        // gives the leap February of 2012. 2100 is no leap year, as it divides by 100 but not by
        // 400.
        QTest::newRow("February 2012") << 2 << 2011 << QDate(2012, 2, 29);
        QTest::newRow("February 2100") << 2 << 2099 << QDate(2100, 2, 28);
        QTest::newRow("September") << 9 << 2012 << QDate(2013, 9, 30);
    }

    void monthEnds()
    {
        QFETCH(int, month);
        QFETCH(int, firstYear);
        QFETCH(QDate, last);
        const School school;
        // The school's own year stays 2012-2013 in each row; the period follows the years passed
        // in.
        const MonthAccount account = monthAccount(school.context->year(), 30, month, {firstYear, firstYear + 1});
        QCOMPARE(account.period.to, last);
        QCOMPARE(account.period.from, QDate(last.year(), last.month(), 1));
    }
};

QALVOR_TEST(ProfitAccountTest)
#include "profitaccount_test.moc"
