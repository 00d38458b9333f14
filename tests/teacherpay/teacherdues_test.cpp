/*
 * Checks a teacher's dues as read from a year's database, and the search for a teacher by serial
 * or phone. Each case gets its own PayYear, fills it with register lines and students' payments or
 * with teachers, and only then asks for the result. The dues come as hourly, monthly and
 * percentage sums plus one row for each class and month of the teacher's percentage lines,
 * compared as joined text.
 */
#include "payyear.h"

#include "support/testregistry.h"
#include "teacherpay/teacherdues.h"

#include <QTest>

using namespace qalvor;
using namespace qalvor::teacherpay;
using qalvor::test::PayYear;

class TeacherDuesTest : public QObject {
    Q_OBJECT
private slots:
    // Teacher 0000001's dues; totals read "hourly|monthly|percentage|total", rows their eleven cells.
    void dues_data()
    {
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("payments");
        QTest::addColumn<QString>("totals");
        QTest::addColumn<QStringList>("rows");

        // Bonus and arrears are added to the line's pay: 200 + 10 + 5 and 100 make 315, and 1000 +
        // 50 makes 1050. Teacher 0000002's 999 stays out.
        QTest::newRow("hourly and monthly line pay") << "30"
            << QStringList{"0000001,h,A,10,200,10,5", "0000001,h,A,11,100,0,0", "0000001,m,A,10,1000,50,0",
                           "0000002,h,A,10,999,0,0"}
            << QStringList{} << "315|1050|0|1365" << QStringList{};
        // Registration and other months never count; a percentage line's bonus and arrears neither.
        QTest::newRow("worked example") << "30"
            << QStringList{"0000001,p,A,10,2,500,500", "0000002,p,A,10,1,0,0", "0000003,h,A,10,4000,100,50"}
            << QStringList{"A,10,اكتوبر,5000", "A,10,اكتوبر,4500", "A,10,التسجيل,300", "A,11,نوفمبر,7000"}
            << "0|0|2497|2497" << QStringList{"10|A|9500|4150|5350|1605|3745|3|1248|2|2497"};
        // 10 percent of 1005 is 100.5 and becomes 100, of 1015 it is 101.5 and becomes 102; the
        // pools of 905 and 913 make 1818.
        QTest::newRow("institution share halves to even") << "10"
            << QStringList{"0000001,p,A,10,1,0,0", "0000001,p,B,11,1,0,0"}
            << QStringList{"A,10,اكتوبر,1005", "B,11,نوفمبر,1015"}
            << "0|0|1818|1818"
            << QStringList{"10|A|1005|0|1005|100|905|1|905|1|905", "11|B|1015|0|1015|102|913|1|913|1|913"};
        // 1000 * 2 / 3 gives 667, while the hour share shown in the row is 333, which times 2
        // would be only 666.
        QTest::newRow("due from the unrounded hour share") << "0"
            << QStringList{"0000001,p,A,10,2,0,0", "0000002,p,A,10,1,0,0"} << QStringList{"A,10,اكتوبر,1000"}
            << "0|0|667|667" << QStringList{"10|A|1000|0|1000|0|1000|3|333|2|667"};
        // The class paid 100 but its monthly teacher costs 1100, so -1000 is split into -300 and
        // -700. The -700 is taken off the 1000 he earned by the hour in class B, leaving 300.
        QTest::newRow("negative remainder lowers the dues") << "30"
            << QStringList{"0000003,m,A,10,1100,0,0", "0000001,p,A,10,1,0,0", "0000001,h,B,10,1000,0,0"}
            << QStringList{"A,10,اكتوبر,100"} << "1000|0|-700|300"
            << QStringList{"10|A|100|1100|-1000|-300|-700|1|-700|1|-700"};
        // The 2 and 1 hours of October merge into one row of 3 though November's line stands
        // between them in the input.
        QTest::newRow("lines of one class and month share a row") << "0"
            << QStringList{"0000001,p,A,10,2,0,0", "0000001,p,A,11,1,0,0", "0000001,p,A,10,1,0,0"}
            << QStringList{"A,10,اكتوبر,900", "A,11,نوفمبر,300"} << "0|0|1200|1200"
            << QStringList{"10|A|900|0|900|0|900|3|300|3|900", "11|A|300|0|300|0|300|1|300|1|300"};
        // The fraction of 100.5 survives because nothing is rounded at 100 percent; the row stays,
        // with a due of 0.
        QTest::newRow("whole remainder to the institution") << "100"
            << QStringList{"0000001,p,A,10,1,0,0"} << QStringList{"A,10,اكتوبر,100.5"} << "0|0|0|0"
            << QStringList{"10|A|100.5|0|100.5|100.5|0|1|0|1|0"};
        // His classes are read together over all his months: another class's month, paid and taught in
        // by others, stays out of each row.
        QTest::newRow("classes of different months") << "0"
            << QStringList{"0000001,p,A,10,1,0,0", "0000001,p,B,11,1,0,0", "0000002,h,A,11,300,0,0",
                           "0000002,h,B,10,400,0,0", "0000003,p,A,11,2,0,0"}
            << QStringList{"A,10,اكتوبر,1000", "A,11,نوفمبر,2000", "A,12,ديسمبر,4000", "B,10,اكتوبر,500",
                           "B,11,نوفمبر,700", "B,12,ديسمبر,800"}
            << "0|0|1700|1700"
            << QStringList{"10|A|1000|0|1000|0|1000|1|1000|1|1000", "11|B|700|0|700|0|700|1|700|1|700"};
        // Another teacher's line alone gives zero totals and no rows, not an error.
        QTest::newRow("no lines") << "30" << QStringList{"0000002,h,A,10,50,0,0"} << QStringList{} << "0|0|0|0"
                                  << QStringList{};
    }
    void dues()
    {
        QFETCH(QString, percent);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, payments);
        PayYear year;
        for (const QString &line : lines)
            year.line(line);
        for (const QString &payment : payments)
            year.studentPay(payment);
        // The percent is handed in, so each case can set its own beside the 30 that PayYear
        // stores.
        const Dues dues = duesOf(year.context->year(), QStringLiteral("0000001"), ExactNumber::read(percent).value());
        QStringList rows;
        for (const PercentageRow &row : dues.rows)
            rows << cellsOf(row).join(u'|');
        // QTEST compares with the named column of the current data row.
        QTEST(QStringList({dues.hourly.toText(), dues.monthly.toText(), dues.percentage.toText(), dues.total().toText()})
                  .join(u'|'),
              "totals");
        QTEST(rows, "rows");
    }

    void monthTotalSumsClassesOfTheMonth()
    {
        PayYear year;
        for (const char *line : {"0000001,p,A,10,1,0,0", "0000001,p,B,10,1,0,0", "0000001,p,A,11,1,0,0"})
            year.line(QString::fromUtf8(line));
        for (const char *pay : {"A,10,اكتوبر,100", "B,10,اكتوبر,250", "A,11,نوفمبر,40"})
            year.studentPay(QString::fromUtf8(pay));
        // At 0 percent and with a single teacher, each due is the full payment, so October is 100
        // + 250 = 350.
        const Dues dues = duesOf(year.context->year(), QStringLiteral("0000001"), ExactNumber(0));
        QCOMPARE(dues.rows.size(), 3);
        QCOMPARE(monthTotal(dues.rows, QStringLiteral("10")).toText(), QStringLiteral("350"));
        QCOMPARE(monthTotal(dues.rows, QStringLiteral("11")).toText(), QStringLiteral("40"));
        // Month "1" must not match "10" or "11" by its first digit.
        QCOMPARE(monthTotal(dues.rows, QStringLiteral("1")).toText(), QStringLiteral("0"));
    }

    // Serials as text or number, active teachers only; phones exactly.
    void lookup_data()
    {
        QTest::addColumn<bool>("byPhone");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found");
        QTest::newRow("serial without zeros") << false << "200" << "0000200";
        QTest::newRow("serial as stored") << false << "0000200" << "0000200";
        QTest::newRow("deleted teacher") << false << "123" << "";
        QTest::newRow("unknown serial") << false << "999" << "";
        QTest::newRow("phone skips the deleted") << true << "0611" << "0000200";
        QTest::newRow("phone of the deleted only") << true << "0622" << "";
        // A serial may be typed without its leading zeros, a phone may not: "611" does not find
        // "0611".
        QTest::newRow("phone is exact") << true << "611" << "";
    }
    void lookup()
    {
        QFETCH(bool, byPhone);
        QFETCH(QString, typed);
        PayYear year;
        // Shares the phone 0611 with the active 0000200 and is stored first, so a search that
        // ignored the act flag could return the wrong teacher.
        year.teacher(QStringLiteral("0000123"), QStringLiteral("قديم"), QStringLiteral("0611"), QStringLiteral("0"));
        year.teacher(QStringLiteral("0000124"), QStringLiteral("ثان"), QStringLiteral("0622"), QStringLiteral("0"));
        year.teacher(QStringLiteral("0000200"), QStringLiteral("سالم"), QStringLiteral("0611"));
        const auto found = byPhone ? teacherByPhone(year.context->year(), typed) : teacherBySerial(year.context->year(), typed);
        // No teacher found is turned into an empty string, which equals the "" of the data rows.
        QTEST(found ? found->ser : QString(), "found");
    }
};

QALVOR_TEST(TeacherDuesTest)
#include "teacherdues_test.moc"
