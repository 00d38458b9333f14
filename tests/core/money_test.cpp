/*
 * Checks amounts kept as a 64-bit count of hundredths: text in and out, arithmetic at both ends of
 * the range, the narrower limit on typed text, ordering, and conversion to and from exact numbers.
 * The first three tests are driven by tables: a _data slot fills the rows and the slot of the same
 * name runs once for each. In the first two tables a row that must fail holds 0 or an empty text
 * as its result, which is not compared.
 */
#include "core/exactnumber.h"
#include "core/money.h"
#include "support/testregistry.h"

#include <QTest>

#include <limits>
#include <stdexcept>

using qalvor::ExactNumber;
using qalvor::Money;

namespace {

// The range is lopsided: kMin lies one further from zero than kMax, so negating kMin, or taking it
// from 0, has no result that fits.
constexpr long long kMax = std::numeric_limits<long long>::max();
constexpr long long kMin = std::numeric_limits<long long>::min();

} // namespace

class MoneyTest : public QObject {
    Q_OBJECT
private slots:
    void readsAndWrites_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<qlonglong>("cents");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << "12" << true << 1200LL << "12";
        QTest::newRow("one decimal") << "12.5" << true << 1250LL << "12.5";
        QTest::newRow("two decimals") << "12.50" << true << 1250LL << "12.5";
        QTest::newRow("hundredths") << ".05" << true << 5LL << "0.05";
        QTest::newRow("point last") << "7." << true << 700LL << "7";
        QTest::newRow("blanks around") << " 3.75 " << true << 375LL << "3.75";
        QTest::newRow("negative") << "-3.75" << true << -375LL << "-3.75";
        QTest::newRow("zeros after the digits") << "1200" << true << 120000LL << "1200";
        QTest::newRow("negative zero") << "-0.00" << true << 0LL << "0";
        QTest::newRow("eighteen digits of hundredths") << "9999999999999999.99" << true << 999999999999999999LL
                                                       << "9999999999999999.99";
        // This is 10^18 hundredths, still below the limit of about 9.22 * 10^18. Counting digits
        // therefore cannot decide whether an amount fits, since some numbers of nineteen digits do
        // and others do not.
        QTest::newRow("nineteen digits of hundredths") << "10000000000000000" << true << 1000000000000000000LL
                                                       << "10000000000000000";
        QTest::newRow("largest") << "92233720368547758.07" << true << kMax << "92233720368547758.07";
        // The negative side reaches one hundredth further than the positive one. A reader that
        // built the positive value first and negated it afterwards would overflow on this row.
        QTest::newRow("smallest") << "-92233720368547758.08" << true << kMin << "-92233720368547758.08";
        QTest::newRow("three decimals") << "12.505" << false << 0LL << "";
        // The number of decimals decides, not the value: 12.500 equals 12.50, which is read, yet
        // it is refused.
        QTest::newRow("three decimals, last zero") << "12.500" << false << 0LL << "";
        QTest::newRow("a hundredth too large") << "92233720368547758.08" << false << 0LL << "";
        QTest::newRow("twenty digits") << "99999999999999999999" << false << 0LL << "";
        QTest::newRow("exponent") << "1e3" << false << 0LL << "";
        QTest::newRow("comma") << "12,5" << false << 0LL << "";
        QTest::newRow("empty") << "" << false << 0LL << "";
    }
    void readsAndWrites()
    {
        QFETCH(QString, typed);
        QFETCH(bool, reads);
        const auto amount = Money::read(typed);
        QCOMPARE(amount.has_value(), reads);
        if (!reads)
            return;
        QTEST(amount->cents(), "cents");
        QTEST(amount->toText(), "shown");
        // Writing may shorten the text but must not change the amount: "12.50" gives 1250, is
        // written as "12.5" and reads back as 1250.
        QCOMPARE(Money::read(amount->toText()), amount);
    }

    void arithmeticIsCheckedAtTheEdges_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<qlonglong>("a");
        QTest::addColumn<qlonglong>("b");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<qlonglong>("expected");
        QTest::newRow("sum") << "+" << 1250LL << -375LL << true << 875LL;
        QTest::newRow("sum to the largest") << "+" << kMax - 1 << 1LL << true << kMax;
        QTest::newRow("sum above") << "+" << kMax << 1LL << false << 0LL;
        QTest::newRow("sum below") << "+" << kMin << -1LL << false << 0LL;
        QTest::newRow("difference") << "-" << 500LL << 1250LL << true << -750LL;
        QTest::newRow("difference below") << "-" << kMin << 1LL << false << 0LL;
        QTest::newRow("difference above") << "-" << 0LL << kMin << false << 0LL;
        QTest::newRow("times a count") << "*" << 1250LL << 3LL << true << 3750LL;
        QTest::newRow("times a negative count") << "*" << 1250LL << -2LL << true << -2500LL;
        // kMax / 2 + 1 is 4611686018427387904; doubled it is 9223372036854775808, exactly one
        // above kMax.
        QTest::newRow("times above") << "*" << kMax / 2 + 1 << 2LL << false << 0LL;
        QTest::newRow("negation") << "neg" << 375LL << 0LL << true << -375LL;
        QTest::newRow("negation of the smallest") << "neg" << kMin << 0LL << false << 0LL;
    }
    void arithmeticIsCheckedAtTheEdges()
    {
        QFETCH(QString, operation);
        QFETCH(qlonglong, a);
        QFETCH(qlonglong, b);
        QFETCH(bool, fits);
        const Money x = Money::fromCents(a);
        const Money y = Money::fromCents(b);
        // The arithmetic waits inside a lambda so that an overflow is thrown within the check that
        // expects it, not before. For "*" the second operand is the bare count b, not an amount,
        // and for "neg" it is ignored.
        const auto result = [&] {
            if (operation == u"+")
                return x + y;
            if (operation == u"-")
                return x - y;
            if (operation == u"*")
                return x.times(b);
            return -x;
        };
        if (fits)
            QTEST(result().cents(), "expected");
        else
            QVERIFY_THROWS_EXCEPTION(std::overflow_error, result());
    }

    // A typed amount stops far inside the range: the year's sums of the largest amounts still fit.
    void typedAmountsStayWithinTheBooks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("largest") << "999999999.99" << true;
        QTest::newRow("one hundredth above") << "1000000000" << false;
        QTest::newRow("largest negative") << "-999999999.99" << true;
        QTest::newRow("below the smallest") << "-1000000000" << false;
        // As hundredths this is 9 * 10^18, which a 64-bit count can hold, so the refusal comes
        // from the limit on typed amounts and not from overflow.
        QTest::newRow("what the range still holds") << "90000000000000000" << false;
        QTest::newRow("beyond the range") << "92233720368547758.08" << false;
        QTest::newRow("ordinary") << "1500.5" << true;
    }
    void typedAmountsStayWithinTheBooks()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(Money::readTyped(text).has_value(), accepted);
        if (accepted) {
            // The typed reader may refuse more than the plain one but must not read differently.
            // With 999999999.99 as the largest, the product below is 999999999990000000
            // hundredths, about a ninth of the range.
            QCOMPARE(*Money::readTyped(text), *Money::read(text));
            // Ten million of the largest still sum without overflow.
            QVERIFY(Money::largestTyped().times(10'000'000) > Money());
        }
    }

    // The last pair differs by one hundredth at the top of the range, where a comparison through
    // double would find both equal.
    void comparesByAmount()
    {
        QVERIFY(*Money::read("12.5") == *Money::read("12.50"));
        QVERIFY(*Money::read("-0.01") < Money());
        QVERIFY(Money::fromCents(kMax) > Money::fromCents(kMax - 1));
    }

    void convertsWithExactNumbers()
    {
        QCOMPARE(Money::fromCents(1250).toExact(), *ExactNumber::read("12.5"));
        // The sum is exactly 0.3 and so gives 30; in binary floating point it would come out
        // slightly off.
        QCOMPARE(Money::fromExact(*ExactNumber::read("0.1") + *ExactNumber::read("0.2"))->cents(), 30LL);
        // Conversion refuses instead of rounding: 0.125 would be 12.5 hundredths and a third has
        // no finite decimal form. The last value is a whole number of hundredths but lies one
        // above kMax.
        QVERIFY(!Money::fromExact(*ExactNumber::read("0.125")));
        QVERIFY(!Money::fromExact(*ExactNumber(1).dividedBy(3)));
        QVERIFY(!Money::fromExact(*ExactNumber::read("92233720368547758.08")));
    }
};

QALVOR_TEST(MoneyTest)
#include "money_test.moc"
