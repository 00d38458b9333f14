/*
 * Checks the revenue worked out from one school's bookings: two views of all classes, two of a
 * single class, and the income statement's summary resting on the same rows. Results are turned
 * into text with bars between the cells and compared with worked figures, so a moved column,
 * another order of rows or another rounding fails the case. The cases share a school built once,
 * as they only read it; the case without classes deletes data and so makes a year of its own. The
 * calendar dates of a school month are checked apart from any bookings.
 */
#include "accounting/classrevenue.h"
#include "core/database.h"
#include "revenuefixture.h"
#include "support/testregistry.h"

#include <QTest>

using namespace qalvor;
using namespace qalvor::accounting;
using qalvor::test::accounting::kPeriodFrom;
using qalvor::test::accounting::kPeriodTo;

namespace {

const Period kPeriod{kPeriodFrom, kPeriodTo};
// Takes in bookings that kPeriod leaves out: the fees rise from 50 to 80 and the expenses from 120
// to 160, while the class rows stay as they are.
const Period kWholeYear{QDate(2012, 10, 1), QDate(2013, 9, 30)};

// An empty cell stays as two bars side by side, so the expected texts also pin down which column a
// figure stands in.
QStringList joined(const QList<QStringList> &lines)
{
    QStringList out;
    for (const QStringList &line : lines)
        out << line.join(u'|');
    return out;
}

// The data lines of a grid, then "fees|institution total", then the figures "income|dues|expenses|net".
QStringList shown(const RevenueTable &table)
{
    // The data lines come first in the grid, so cutting at the number of rows drops the closing
    // lines, which summaryLinesCloseTheGrid checks.
    QStringList out = joined(gridLines(table)).mid(0, table.rows.size());
    // The table's institution figure covers the class rows alone, so the fees are added here: 281
    // + 50 gives the 331 expected over the year.
    out << table.fees.toText() + u'|' + (table.institution + table.fees).toText();
    // The one-class views leave the expenses unset, shown as "-", and their net is income less
    // dues: 650 - 519 = 131. With expenses it is 950 - 619 - 120 = 211.
    out << QStringList{table.income().toText(), table.dues().toText(),
                       table.expenses ? table.expenses->toText() : QStringLiteral("-"), table.net().toText()}
               .join(u'|');
    return out;
}

} // namespace

class ClassRevenueTest : public QObject {
    Q_OBJECT
    // The views only read: one school serves every case.
    std::unique_ptr<test::accounting::School> m_school;

private slots:
    // Qt Test runs this once before the first case, so m_school is set in all of them.
    void initTestCase() { m_school = std::make_unique<test::accounting::School>(); }

    // One school seen by every view; the views differ where their scopes differ (a percent of the same
    // month or of any month, the month found by name or by number, whole-year or monthly rounding).
    void views_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("cla");
        QTest::addColumn<int>("month");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("expected");
        // A takes 600 and pays 330; of the 270 left the institution keeps 30 percent, 81, and 189
        // is the percentage share. B has no percentage line, so its month reads 0 and it keeps 100
        // percent of its 200. C has no amounts and still gets a row.
        QTest::newRow("every class over the year")
            << 0 << "" << 0 << kPeriodFrom << kPeriodTo
            << QStringList{"11|A|600|330|270|30|81|189", "0|B|300|100|200|100|200|0", "0|C|0|0|0|100|0|0",
                           "50|331", "950|619|120|211"};
        QTest::newRow("every class in November")
            << 1 << "" << 11 << QDate(2012, 11, 1) << QDate(2012, 11, 30)
            << QStringList{"11|A|400|100|300|30|90|210", "11|B|200|50|150|100|150|0", "11|C|0|0|0|100|0|0",
                           "30|270", "630|360|40|230"};
        // A's percentage line belongs to November, so in January the institution bears 100 percent
        // of the loss of 30.
        QTest::newRow("every class in January")
            << 1 << "" << 1 << QDate(2013, 1, 1) << QDate(2013, 1, 31)
            << QStringList{"1|A|200|230|-30|100|-30|0", "1|B|0|0|0|100|0|0", "1|C|0|0|0|100|0|0", "0|-30",
                           "200|230|70|-100"};
        // Here A's percentage holds in each month: January's -30 splits into -9 and -21. The
        // months add up to the year's row, 90 - 9 = 81 and 210 - 21 = 189.
        QTest::newRow("one class over the months")
            << 2 << "A" << 0 << kPeriodFrom << kPeriodTo
            << QStringList{"10|A|0|0|0|30|0|0", "11|A|400|100|300|30|90|210", "12|A|0|0|0|30|0|0",
                           "1|A|200|230|-30|30|-9|-21", "2|A|0|0|0|30|0|0", "3|A|0|0|0|30|0|0",
                           "4|A|0|0|0|30|0|0", "5|A|0|0|0|30|0|0", "6|A|0|0|0|30|0|0",
                           "7|A|0|0|0|30|0|0", "8|A|0|0|0|30|0|0", "9|A|0|0|0|30|0|0", "50|131",
                           "650|519|-|131"};
        QTest::newRow("class without percentage line over the months")
            << 2 << "B" << 0 << kWholeYear.from << kWholeYear.to
            << QStringList{"10|B|0|0|0|100|0|0", "11|B|200|50|150|100|150|0", "12|B|0|0|0|100|0|0",
                           "1|B|0|0|0|100|0|0", "2|B|100|50|50|100|50|0", "3|B|0|0|0|100|0|0",
                           "4|B|0|0|0|100|0|0", "5|B|0|0|0|100|0|0", "6|B|0|0|0|100|0|0",
                           "7|B|0|0|0|100|0|0", "8|B|0|0|0|100|0|0", "9|B|0|0|0|100|0|0", "30|230",
                           "330|100|-|230"};
        QTest::newRow("one class in its percentage month")
            << 3 << "A" << 11 << kPeriodFrom << kPeriodTo
            << QStringList{"11|A|400|100|300|30|90|210", "0|90", "400|310|-|90"};
        QTest::newRow("one class in a month without percentage line")
            << 3 << "A" << 1 << kPeriodFrom << kPeriodTo
            << QStringList{"1|A|200|230|-30|100|-30|0", "0|-30", "200|230|-|-30"};
        // The rows go by the month and not by the dates: B's 200 stays, while its registration of
        // 30 counts only in the next case, whose period reaches it.
        QTest::newRow("registration of the class and month outside the period")
            << 3 << "B" << 11 << kPeriodFrom << kPeriodTo
            << QStringList{"11|B|200|50|150|100|150|0", "0|150", "200|50|-|150"};
        QTest::newRow("registration of the class and month inside the period")
            << 3 << "B" << 11 << kWholeYear.from << kWholeYear.to
            << QStringList{"11|B|200|50|150|100|150|0", "30|180", "230|50|-|180"};
        QTest::newRow("registration of another month")
            << 3 << "B" << 12 << kWholeYear.from << kWholeYear.to
            << QStringList{"12|B|0|0|0|100|0|0", "0|0", "0|0|-|0"};
    }

    void views()
    {
        QFETCH(int, view);
        QFETCH(QString, cla);
        QFETCH(int, month);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, expected);
        const test::accounting::School &school = *m_school;
        const Period period{from, to};
        // A case fills in what its view reads; the class is ignored by views 0 and 1, the month by
        // views 0 and 2. The 30 is the institution's percent for a class with a percentage line;
        // without one the rows show 100.
        const RevenueTable table = view == 0   ? allClassesOverYear(school.db, 30, period)
                                   : view == 1 ? allClassesInMonth(school.db, 30, month, period)
                                   : view == 2 ? oneClassOverMonths(school.db, 30, cla, period)
                                               : oneClassInMonth(school.db, 30, cla, month, period);
        QCOMPARE(shown(table), expected);
    }

    void summaryLinesCloseTheGrid()
    {
        const test::accounting::School &school = *m_school;
        // Skips the rows of A, B and C. The total line adds them up, 270 + 200 + 0 = 470, and the
        // last line adds the fees to the institution's share.
        const QStringList lines = joined(gridLines(allClassesOverYear(school.db, 30, kPeriod))).mid(3);
        QCOMPARE(lines, (QStringList{"||----------|----------|----------||----------|----------",
                                     "|المجموع|900|430|470||281|189", "|||||الرسوم|50|", "||||||----------|",
                                     "|||||المؤسسة|331|"}));
    }

    // The income statement's figures rest on the same rows; only the fees and the expenses follow the
    // period.
    void statementSummary_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("figures");
        QTest::newRow("worked example") << kPeriodFrom << kPeriodTo << "950|50|900|430|189|331|120|211";
        QTest::newRow("whole year") << kWholeYear.from << kWholeYear.to << "980|80|900|430|189|361|160|201";
        // No date lies in a period that ends before it starts, so fees and expenses fall to 0 and
        // the profit is the rows' share, 281.
        QTest::newRow("reversed period") << kPeriodTo << kPeriodFrom << "900|0|900|430|189|281|0|281";
    }

    void statementSummary()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, figures);
        const test::accounting::School &school = *m_school;
        // Unlike the table's own figure, the summary's institution already holds the fees: 331,
        // from which 120 of expenses leave a profit of 211.
        const StatementSummary s = classSummary(school.db, 30, {from, to});
        QCOMPARE(QStringList({s.income.toText(), s.fees.toText(), s.students.toText(), s.teachersPay.toText(),
                              s.percentageShare.toText(), s.institution.toText(), s.expenses.toText(),
                              s.profit.toText()})
                     .join(u'|'),
                 figures);
        const RevenueTable view = allClassesOverYear(school.db, 30, {from, to});
        QCOMPARE(joined(gridLines(s.table)), joined(gridLines(view)));
        QCOMPARE(s.profit, view.net());
    }

    void noClassAtAll()
    {
        const test::accounting::Year year;
        year.db.run(QStringLiteral("DELETE FROM Tclasses"));
        // The registration names a class that is no longer there and still counts as fees, so
        // income does not depend on a class row: 75 - 20 = 55.
        year.payment("A", 12, QStringLiteral("التسجيل"), "75", QDate(2013, 1, 2));
        year.expense("20", QDate(2013, 1, 3));
        const RevenueTable table = allClassesOverYear(year.db, 30, kPeriod);
        // With no data lines the five closing lines remain.
        QCOMPARE(gridLines(table).size(), 5);
        QCOMPARE(shown(table), (QStringList{"75|75", "75|0|20|55"}));
    }

    void schoolMonths_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("firstYear");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        // October to December fall in the first year and January to September in the next, so
        // February of 2011-2012 lies in 2012, a leap year.
        QTest::newRow("leap February") << 2 << 2011 << QDate(2012, 2, 1) << QDate(2012, 2, 29);
        QTest::newRow("October of the first year") << 10 << 2011 << QDate(2011, 10, 1) << QDate(2011, 10, 31);
        QTest::newRow("common February") << 2 << 2012 << QDate(2013, 2, 1) << QDate(2013, 2, 28);
        QTest::newRow("September") << 9 << 2012 << QDate(2013, 9, 1) << QDate(2013, 9, 30);
        QTest::newRow("December") << 12 << 2012 << QDate(2012, 12, 1) << QDate(2012, 12, 31);
        // 2100 divides by 100 but not by 400, so its February has 28 days.
        QTest::newRow("century without leap day") << 2 << 2099 << QDate(2100, 2, 1) << QDate(2100, 2, 28);
    }

    void schoolMonths()
    {
        QFETCH(int, month);
        QFETCH(int, firstYear);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        const Period period = schoolMonthPeriod(month, firstYear, firstYear + 1);
        QCOMPARE(period.from, from);
        QCOMPARE(period.to, to);
    }
};

QALVOR_TEST(ClassRevenueTest)
#include "classrevenue_test.moc"
