/*
 * Checks the arithmetic that splits what a class's students pay, less the hourly and monthly
 * teachers' pay, between the institution and the percentage teachers. The helpers build payments
 * and register lines from short text, compute() turns them into rows for the asked classes and
 * months, and rowText() flattens a row so that whole tables compare as strings. Fixed tables pin
 * how a month and a percent are chosen and how halves round to even; the last test checks the sums
 * over random schools. The inputs are plain lists in memory, with no database set up.
 */
#include "support/testregistry.h"
#include "teacherpay/classremainder.h"

#include <QRandomGenerator>
#include <QTest>

using namespace qalvor;
using namespace qalvor::classremainder;

namespace {

// Takes the value without checking that the text could be read, so pass only well-formed numbers.
ExactNumber number(const QString &text)
{
    return ExactNumber::read(text).value();
}

// The registration flag comes last here, though third in Payment, so that ordinary payments can
// leave it out.
Payment payment(const QString &cla, int mois, const QString &pay, bool registration = false)
{
    return {cla, mois, registration, number(pay)};
}

RegisterLine line(const QString &cla, int mois, const QString &moi, const QString &cas, const QString &amount)
{
    // The kind decides where the amount goes: for "p" it is the line's hours and the pay stays
    // default, for "h" and "m" it is the pay and the hours stay default.
    const bool percentage = cas == QLatin1String("p");
    return {cla, mois, moi, percentage, percentage ? ExactNumber() : number(amount),
            percentage ? number(amount) : ExactNumber()};
}

// Classes A and B, the institution at 30 percent. B's last percentage line is named November but
// numbered December, as an old file may hold: the month found by name and by number then differ.
const QList<Payment> kPayments = {
    payment("A", 11, "250"), payment("A", 11, "150"), payment("A", 12, "300"), payment("A", 11, "30", true),
    payment("B", 11, "200"), payment("B", 10, "100"),
};
// The lines stand in ascending month number, 10 to 12. A's two November percentage lines, 2 and 1
// hours, add up to the 3 in its expected rows.
const QList<RegisterLine> kLines = {
    line("B", 10, "اكتوبر", "p", "3"),  line("A", 11, "نوفمبر", "h", "100"), line("A", 11, "نوفمبر", "p", "2"),
    line("A", 11, "نوفمبر", "p", "1"),  line("B", 11, "نوفمبر", "m", "50"),  line("B", 12, "نوفمبر", "p", "4"),
    line("A", 12, "ديسمبر", "m", "320"),
};

// Comparing exact text also catches a fraction that rounding should have removed, which a
// comparison with a tolerance would let through.
QString rowText(const Row &row)
{
    return QStringList{QString::number(row.month), row.cla, row.students.toText(), row.teachers.toText(),
                       row.remainder.toText(), row.percent.toText(), row.institution.toText(),
                       row.percentageTeachers.toText(), row.percentageHours.toText()}
        .join(u'|');
}

} // namespace

class ClassRemainderTest : public QObject {
    Q_OBJECT
private slots:
    // Rows read "month|class|S|T|R|P|I|Q|percentage hours".
    void scopes_data()
    {
        QTest::addColumn<int>("reach");
        QTest::addColumn<int>("match");
        QTest::addColumn<int>("percentFrom");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("rows");
        // The enums travel through the data table as int and are cast back in scopes().
        const auto month = int(Reach::Month);
        // A11 leaves its registration payment of 30 out: 250 + 150 = 400, less 100 is 300, of
        // which 30 percent is 90 and 210 is left. B11 has no percentage line numbered 11, so its
        // percent becomes 100 and the whole 150 goes to the institution.
        QTest::newRow("month by number")
            << month << int(MonthMatch::ByNumber) << int(PercentFrom::SameMonth)
            << QStringList{"A11", "B11", "A12", "B12"}
            << QStringList{"11|A|400|100|300|30|90|210|3", "11|B|200|50|150|100|150|0|0",
                           "12|A|300|320|-20|100|-20|0|0", "12|B|0|0|0|30|0|0|4"};
        // Asked for B11, the name November leads to the line numbered 12, and the row takes that
        // number: no payment of B has month 12, so only the 4 hours show. A10 finds no line and
        // keeps the month asked for.
        QTest::newRow("month by name") << month << int(MonthMatch::ByName) << int(PercentFrom::SameMonth)
                                       << QStringList{"A11", "B11", "A10"}
                                       << QStringList{"11|A|400|100|300|30|90|210|3", "12|B|0|0|0|30|0|0|4",
                                                      "10|A|0|0|0|100|0|0|0"};
        // A12 has no percentage line of its own, but one in November is enough for 30 percent: -20
        // gives -6 and -14. The hours stay those of the month, here 0. C has no percentage line at
        // all and falls back to 100.
        QTest::newRow("percent of any month")
            << month << int(MonthMatch::ByNumber) << int(PercentFrom::AnyMonth) << QStringList{"A12", "B11", "C11"}
            << QStringList{"12|A|300|320|-20|30|-6|-14|0", "11|B|200|50|150|30|45|105|0",
                           "11|C|0|0|0|100|0|0|0"};
        // The keys carry no month, and the row takes one from the class's lines, or 0 for C, which
        // has none. B sums 300 - 50 = 250 and the hours 3 + 4 = 7 over its months.
        QTest::newRow("whole year") << int(Reach::WholeYear) << int(MonthMatch::ByNumber)
                                    << int(PercentFrom::SameMonth) << QStringList{"A", "B", "C"}
                                    << QStringList{"11|A|700|420|280|30|84|196|3", "10|B|300|50|250|30|75|175|7",
                                                   "0|C|0|0|0|100|0|0|0"};
    }

    void scopes()
    {
        QFETCH(int, reach);
        QFETCH(int, match);
        QFETCH(int, percentFrom);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, rows);
        QList<Key> asked;
        // A key is one letter and then the month; for "A" alone the rest is empty and toInt()
        // gives 0.
        for (const QString &key : keys)
            asked << Key{key.left(1), key.mid(1).toInt()};
        const Scope scope{Reach(reach), MonthMatch(match), PercentFrom(percentFrom)};
        QStringList got;
        for (const Row &row : compute(asked, scope, 30, kPayments, kLines))
            got << rowText(row);
        QCOMPARE(got, rows);
    }

    void institutionShares_data()
    {
        QTest::addColumn<QString>("remainder");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("institution");
        QTest::newRow("worked example") << "5350" << "30" << "1605";
        // 31.5 lies between 31 and 32 and goes to the even 32; the next row's 34.5 goes down to 34
        // by the same rule.
        QTest::newRow("half down to even") << "105" << "30" << "32";
        QTest::newRow("half up to even") << "115" << "30" << "34";
        QTest::newRow("small half down") << "25" << "30" << "8";
        QTest::newRow("small half up") << "35" << "30" << "10";
        QTest::newRow("ten percent half") << "1005" << "10" << "100";
        QTest::newRow("ten percent over half") << "1015" << "10" << "102";
        QTest::newRow("half of an odd remainder") << "1005" << "50" << "502";
        QTest::newRow("negative") << "-150" << "30" << "-45";
        // -31.5 becomes -32, the mirror of the positive case, so the sign does not change which
        // neighbour is taken.
        QTest::newRow("negative half to even") << "-105" << "30" << "-32";
        // At 100 percent nothing is left to share, so the remainder passes through unrounded; at
        // 30 percent the same 10.5 gives 3.15 and rounds to 3.
        QTest::newRow("whole percent keeps the fraction") << "10.5" << "100" << "10.5";
        QTest::newRow("fractional remainder rounds") << "10.5" << "30" << "3";
        QTest::newRow("nothing to the institution") << "777" << "0" << "0";
    }

    void institutionShares()
    {
        QFETCH(QString, remainder);
        QFETCH(QString, percent);
        QFETCH(QString, institution);
        QCOMPARE(institutionShare(number(remainder), number(percent)).toText(), institution);
    }

    // One class and month: students 9500, hourly and monthly pay 4150, two percentage teachers of
    // 2 and 1 hours.
    void workedExampleOfTheDues()
    {
        const QList<Payment> payments = {payment("A", 1, "9000"), payment("A", 1, "500"), payment("A", 1, "70", true)};
        const QList<RegisterLine> lines = {line("A", 1, "يناير", "h", "4000"), line("A", 1, "يناير", "m", "150"),
                                           line("A", 1, "يناير", "p", "2"), line("A", 1, "يناير", "p", "1")};
        const Row row = compute({{"A", 1}}, {}, 30, payments, lines).value(0);
        QCOMPARE(rowText(row), QStringLiteral("1|A|9500|4150|5350|30|1605|3745|3"));
        // 3745 * 2 / 3 is 2496.67 and 3745 / 3 is 1248.33, so the two dues, 2497 and 1248, add up
        // to the pool again.
        QCOMPARE(teacherDue(row.percentageTeachers, row.percentageHours, 2).toText(), QStringLiteral("2497"));
        QCOMPARE(teacherDue(row.percentageTeachers, row.percentageHours, 1).toText(), QStringLiteral("1248"));
    }

    void teacherDues_data()
    {
        QTest::addColumn<QString>("pool");
        QTest::addColumn<QString>("classHours");
        QTest::addColumn<QString>("teacherHours");
        QTest::addColumn<QString>("hourShare");
        QTest::addColumn<QString>("due");
        // 1000 * 2 / 3 is 666.67 and gives 667; multiplying the rounded hour share would give 333
        // * 2 = 666.
        QTest::newRow("rounded once, not per hour") << "1000" << "3" << "2" << "333" << "667";
        QTest::newRow("half to even") << "5" << "2" << "1" << "2" << "2";
        QTest::newRow("negative pool") << "-1000" << "3" << "1" << "-333" << "-333";
        // A class without hours yields 0 instead of a division by zero.
        QTest::newRow("no class hours") << "1000" << "0" << "2" << "0" << "0";
        QTest::newRow("fractional hours") << "900" << "1.5" << "0.5" << "600" << "300";
    }

    void teacherDues()
    {
        QFETCH(QString, pool);
        QFETCH(QString, classHours);
        QFETCH(QString, teacherHours);
        QFETCH(QString, hourShare);
        QFETCH(QString, due);
        QCOMPARE(classremainder::hourShare(number(pool), number(classHours)).toText(), hourShare);
        QCOMPARE(teacherDue(number(pool), number(classHours), number(teacherHours)).toText(), due);
    }

    // Over random schools: I + Q = R on every row, and the dues of a class and month's percentage
    // teachers add up to its pool within half a unit per teacher.
    void sharesAddUp()
    {
        // The fixed seed draws the same schools on every run, so a failure can be repeated.
        QRandomGenerator random(20121001);
        for (int school = 0; school < 40; ++school) {
            QList<Payment> payments;
            QList<RegisterLine> lines;
            const int percent = random.bounded(101);
            for (int i = 0; i < 30; ++i) {
                const QString cla = QString(QChar(u'A' + random.bounded(3)));
                const int mois = 1 + random.bounded(12);
                payments << Payment{cla, mois, random.bounded(5) == 0, ExactNumber::fromCents(random.bounded(100000))};
                // Hours are drawn from 1 upwards, never 0: a class with a pool but no hours would
                // pay out 0 and fail the sum below. The month name stays empty, since the check
                // below picks lines by month number.
                if (random.bounded(2) == 0)
                    lines << RegisterLine{cla, mois, QString(), false, ExactNumber::fromCents(random.bounded(60000)), {}};
                else
                    lines << RegisterLine{cla, mois, QString(), true, {}, ExactNumber::fromCents(random.bounded(1, 800) * 25)};
            }
            // Puts the lines in month order, as kLines has them; the stable sort keeps the drawn
            // order within a month.
            std::stable_sort(lines.begin(), lines.end(), [](const auto &a, const auto &b) { return a.mois < b.mois; });
            QList<Key> keys;
            for (const char *cla : {"A", "B", "C"}) {
                for (int mois = 1; mois <= 12; ++mois)
                    keys << Key{cla, mois};
            }
            for (const Row &row : compute(keys, {}, percent, payments, lines)) {
                QCOMPARE(row.institution + row.percentageTeachers, row.remainder);
                // The institution's share is a whole number except at 100 percent, where it is the
                // untouched remainder.
                QVERIFY(row.institution.isWhole() || row.percent == 100);
                ExactNumber paid;
                int teachers = 0;
                for (const RegisterLine &l : lines) {
                    if (l.percentage && l.cla == row.cla && l.mois == row.month) {
                        paid = paid + teacherDue(row.percentageTeachers, row.percentageHours, l.hours);
                        ++teachers;
                    }
                }
                // Without percentage teachers there is nobody to pay, so there is no sum to check.
                if (teachers == 0)
                    continue;
                const ExactNumber gap = paid - row.percentageTeachers;
                // Each due is rounded once and so is off by at most 0.5. A pool of 5 over two
                // teachers of one hour each pays 2 + 2 = 4, a gap of -1, just within the limit of
                // 1; hence both signs are tested.
                const ExactNumber limit = ExactNumber::read(QStringLiteral("0.5")).value() * teachers;
                QVERIFY2(gap <= limit && -gap <= limit, qPrintable(rowText(row)));
            }
        }
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the class's meta-object code would be missing when linking.
QALVOR_TEST(ClassRemainderTest)
#include "classremainder_test.moc"
