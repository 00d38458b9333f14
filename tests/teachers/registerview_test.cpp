/*
 * Tests the functions that read a teacher's lessons from the year, without the page on top. Lines
 * are written through the Year fixture, which returns the key of each one, and the lists given by
 * registersOf and periodOf are compared by those keys. The values offered for the entry boxes are
 * checked separately, because they follow month order while the lists follow dates.
 */
#include "support/testregistry.h"
#include "teachers/registerview.h"
#include "teachersfixture.h"

#include <QTest>

using namespace qalvor;
using namespace qalvor::teachers::registers;
using qalvor::test::teachers::Year;

namespace {

const QString kT1 = QStringLiteral("0000001");
const QString kT2 = QStringLiteral("0000002");

// Keeps the order of the lines, so comparing the result checks the sorting as well as which lines
// were found.
QList<qint64> keysOf(const QList<Line> &lines)
{
    QList<qint64> keys;
    for (const Line &line : lines)
        keys << line.aut;
    return keys;
}

} // namespace

class RegisterViewTest : public QObject {
    Q_OBJECT
private slots:
    // The three registers list the teacher's lines newest first; the boxes and the tab to open follow
    // the last line met in month order.
    void theRegistersOfATeacher()
    {
        const Year year;
        const qint64 h1 = year.line(kT1, "h", QDate(2012, 12, 3), "A", "150", "2", "08", "10");
        const qint64 h2 = year.line(kT1, "h", QDate(2013, 1, 7), "B", "200", "3", "10", "13", "", "10", "5");
        const qint64 m1 = year.line(kT1, "m", QDate(2012, 10, 3), "A", "3000", "1", "", "", QStringLiteral("اكتوبر"));
        year.line(kT2, "h", QDate(2013, 1, 7), "A", "999", "1", "08", "09");
        // Serials are matched as whole text: a line stored under 1 does not belong to 0000001.
        year.line(QStringLiteral("1"), "h", QDate(2013, 1, 7), "A", "999", "1", "08", "09");
        const Registers registers = registersOf(year.context->year(), kT1);
        QCOMPARE(keysOf(registers.of(Kind::Hourly)), (QList<qint64>{h2, h1}));
        QCOMPARE(keysOf(registers.of(Kind::Monthly)), QList<qint64>{m1});
        QVERIFY(registers.of(Kind::Percentage).isEmpty());
        // Month numbers 1, 10, 12 in reading order: December's line is met last.
        QCOMPARE(registers.lastRate.value_or(QString()), QStringLiteral("150"));
        QCOMPARE(registers.lastAmount.value_or(QString()), QStringLiteral("3000"));
        // The fallback differs from the expected kind, so a missing value fails the comparison
        // instead of passing unnoticed.
        QCOMPARE(int(registers.lastKind.value_or(Kind::Percentage)), int(Kind::Hourly));
        QVERIFY(!registers.percentageMet);
        // The key comes first, ahead of the texts shown in the grid. The total is 3 × 200 = 600,
        // without the 10 and 5.
        QCOMPARE(cellsOf(Kind::Hourly, registers.of(Kind::Hourly).first()),
                 (QStringList{QString::number(h2), "07/01/2013", "B", "10", "13", "3", "200", "600", "10", "5"}));

        // A teacher without lines gives unset values, not empty texts or a default tab.
        const Registers none = registersOf(year.context->year(), QStringLiteral("0000009"));
        QVERIFY(!none.lastKind && !none.lastRate && !none.lastAmount);
    }

    // The hourly total is hours times rate, whatever the stored total, bonuses and arrears.
    void theHourlyTotalIsComputedExactly_data()
    {
        QTest::addColumn<QString>("nbr");
        QTest::addColumn<QString>("mon");
        QTest::addColumn<QString>("total");
        QTest::newRow("whole") << "3" << "200" << "600";
        QTest::newRow("decimal rate") << "2" << "150.5" << "301";
        // In binary floating point 3 × 0.1 gives 0.30000000000000004; the total must be the exact
        // decimal.
        QTest::newRow("cents") << "3" << "0.1" << "0.3";
        // 2 × 150.50 is 301.00; the leading zero does no harm and the trailing zeros are dropped
        // from the result.
        QTest::newRow("typed with zeros") << "2" << "0150.50" << "301";
    }
    // Qt Test runs this once for each row of the function with the same name ending in _data.
    void theHourlyTotalIsComputedExactly()
    {
        QFETCH(QString, nbr);
        QFETCH(QString, mon);
        QFETCH(QString, total);
        Line line;
        line.nbr = nbr;
        line.mon = mon;
        QCOMPARE(hourlyTotal(line), total);
    }

    void aPeriodListsTheKindsLinesOfItsDaysOnly()
    {
        const Year year;
        // The first and last day of the period each have a line, and both must be listed. The two
        // lines after them lie one day outside on either side.
        const qint64 first = year.line(kT1, "h", QDate(2012, 12, 1), "A", "100", "2", "08", "10");
        const qint64 last = year.line(kT1, "h", QDate(2012, 12, 31), "A", "120", "2", "10", "12");
        year.line(kT1, "h", QDate(2012, 11, 30), "A", "130", "2", "12", "14");
        year.line(kT1, "h", QDate(2013, 1, 1), "A", "140", "2", "12", "14");
        // Inside the period but of another kind; the next line is inside it but of another
        // teacher.
        year.line(kT1, "m", QDate(2012, 12, 10), "A", "3000", "1", "", "", QStringLiteral("ديسمبر"));
        year.line(kT2, "h", QDate(2012, 12, 10), "A", "100", "2", "08", "10");
        const Period period = periodOf(year.context->year(), kT1, Kind::Hourly, QDate(2012, 12, 1), QDate(2012, 12, 31));
        QCOMPARE(keysOf(period.lines), (QList<qint64>{last, first}));
        // Both lines are in month 12, and the rate of the later day is kept.
        QCOMPARE(period.lastValue.value_or(QString()), QStringLiteral("120"));
        QCOMPARE(keysOf(periodOf(year.context->year(), kT1, Kind::Hourly, QDate(2012, 12, 31), QDate(2012, 12, 31)).lines),
                 QList<qint64>{last});
        // The period covers all the lines written above, but none is a percentage line, so the
        // list is empty and the value unset.
        const Period empty = periodOf(year.context->year(), kT1, Kind::Percentage, QDate(2012, 9, 1), QDate(2013, 3, 1));
        QVERIFY(empty.lines.isEmpty());
        QVERIFY(!empty.lastValue);
    }

    // December's line comes after January's in month order, so its rate is the one kept.
    void aPeriodKeepsTheRateOfTheHighestMonth()
    {
        const Year year;
        // By date the January rate of 180 would be the last one; by month number, 12 comes after 1
        // and 170 is kept.
        year.line(kT1, "h", QDate(2012, 12, 20), "A", "170", "2", "08", "10");
        year.line(kT1, "h", QDate(2013, 1, 5), "A", "180", "2", "08", "10");
        const Period period = periodOf(year.context->year(), kT1, Kind::Hourly, QDate(2012, 12, 1), QDate(2013, 1, 31));
        QCOMPARE(period.lastValue.value_or(QString()), QStringLiteral("170"));
    }
};

QALVOR_TEST(RegisterViewTest)
#include "registerview_test.moc"
