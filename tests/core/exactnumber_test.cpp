/*
 * Pins down the arithmetic of ExactNumber: reading typed text, adding, dividing, rounding,
 * comparing, and leaving the type again as text, cents or a scaled integer. Most checks are
 * tables, where a _data slot supplies rows to the slot of the same name. Reading and dividing give
 * a result that may be empty, so the tests either dereference it for input known to be good or
 * check that it is empty. The last table covers the key filters, which judge plain text and never
 * build a number.
 */
#include "core/exactnumber.h"
#include "core/keyfilters.h"
#include "support/testregistry.h"

#include <QTest>

#include <stdexcept>
#include <type_traits>

using qalvor::ExactNumber;

// Lets a test table hold ExactNumber itself as a column, so a row can carry a computed value such
// as a third, which no decimal text could state exactly.
Q_DECLARE_METATYPE(ExactNumber)

// A double's binary value is not the number meant: it must not become an exact number unnoticed.
static_assert(!std::is_constructible_v<ExactNumber, double>);
static_assert(!std::is_convertible_v<float, ExactNumber>);
static_assert(std::is_convertible_v<int, ExactNumber>);

namespace {

// Only for literals known to be numbers, in plain ASCII: the result of read is dereferenced
// without a check.
ExactNumber number(const char *text)
{
    return *ExactNumber::read(QString::fromLatin1(text));
}

// Adds 1/d for each denominator without rounding in between. No denominator may be 0, because
// dividedBy then has no value to dereference.
ExactNumber sumOfInverses(std::initializer_list<int> denominators)
{
    ExactNumber sum;
    for (const int d : denominators)
        sum = sum + *ExactNumber(1).dividedBy(d);
    return sum;
}

} // namespace

class ExactNumberTest : public QObject {
    Q_OBJECT
private slots:
    // Only a true tie goes to the even neighbour. 10.055 is 1005.5 hundredths and goes up to 1006,
    // while 10.065 is 1006.5 and goes down to 1006, so both give 10.06. A double holds 2.675 as
    // slightly less and would round it to 2.67. 2.6650001 is past the tie, so it goes up although
    // 2.66 is even.
    void roundsHalfToEvenOnTheExactValue_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("10.055 up to even") << "10.055" << 2 << "10.06";
        QTest::newRow("10.065 down to even") << "10.065" << 2 << "10.06";
        QTest::newRow("2.675 exact, not binary") << "2.675" << 2 << "2.68";
        QTest::newRow("2.665") << "2.665" << 2 << "2.66";
        QTest::newRow("negative half") << "-2.675" << 2 << "-2.68";
        QTest::newRow("whole half to even") << "12.5" << 0 << "12";
        QTest::newRow("whole half up") << "13.5" << 0 << "14";
        QTest::newRow("just above half") << "2.6650001" << 2 << "2.67";
    }
    void roundsHalfToEvenOnTheExactValue()
    {
        QFETCH(QString, value);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(ExactNumber::read(value)->roundedHalfEven(decimals).toText(), expected);
    }

    void averagesAreExact()
    {
        // (14.25*2 + 9.5*3) / 5 = 11.4 exactly; 10/3 rounds to 3.33.
        const auto sum = ExactNumber::read("14.25")->operator*(2) + ExactNumber::read("9.5")->operator*(3);
        QCOMPARE(sum.dividedBy(5)->toText(), QStringLiteral("11.4"));
        QCOMPARE(ExactNumber(10).dividedBy(3)->roundedHalfEven(2).toText(), QStringLiteral("3.33"));
        // Division by zero gives an empty result, which callers must check before dereferencing.
        QVERIFY(!ExactNumber(1).dividedBy(0));
    }

    // The text has one form per value: zeros at the end of the decimals go, a bare point gains a
    // leading zero, and blanks around the number are ignored.
    void shortestText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << "12" << "12";
        QTest::newRow("trailing zeros") << "12.50" << "12.5";
        QTest::newRow("leading point") << ".25" << "0.25";
        QTest::newRow("zero decimals") << "7.00" << "7";
        QTest::newRow("negative") << "-3.750" << "-3.75";
        QTest::newRow("blanks") << "  42 " << "42";
    }
    void shortestText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QCOMPARE(ExactNumber::read(typed)->toText(), expected);
    }

    void complementOfAPercentIsExact()
    {
        QCOMPARE((ExactNumber(100) - *ExactNumber::read("8.04")).toText(), QStringLiteral("91.96"));
        // In doubles this sum would come out as 0.30000000000000004.
        QCOMPARE(ExactNumber::read("0.1")->operator+(*ExactNumber::read("0.2")).toText(), QStringLiteral("0.3"));
        QCOMPARE(ExactNumber::read("1500.50")->cents(), 150050LL);
    }

    // A value with a finite decimal form is written in full, however long: 1/2^40 needs 40
    // decimals. One without an end is cut to ten decimals in the text only, as the third and the
    // prime inverses show.
    void resultsOfAnySizeAreExact_data()
    {
        QTest::addColumn<ExactNumber>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1/2^40") << *ExactNumber(1).dividedBy(1LL << 40)
                                << "0.0000000000009094947017729282379150390625";
        // The common denominator is the product of all thirty primes, far beyond 64 bits, so the
        // sum stays exact only if numerator and denominator can grow.
        QTest::newRow("inverses of the first 30 primes")
            << sumOfInverses({2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61, 67, 71, 73, 79,
                              83, 89, 97, 101, 103, 107, 109, 113})
            << "1.8497965929";
        QTest::newRow("product of two 20-digit numbers")
            << number("12345678901234567890") * number("98765432109876543210")
            << "1219326311370217952237463801111263526900";
        QTest::newRow("a tiny difference of large numbers")
            << number("123456789012345678901234567890.000000000000000000000000000001")
                   - number("123456789012345678901234567890")
            << "0.000000000000000000000000000001";
        QTest::newRow("a third, negative") << -*ExactNumber(1).dividedBy(3) << "-0.3333333333";
        QTest::newRow("largest unsigned") << ExactNumber(18446744073709551615ULL) << "18446744073709551615";
    }
    void resultsOfAnySizeAreExact()
    {
        QFETCH(ExactNumber, value);
        QTEST(value.toText(), "expected");
    }

    // The values differ by a hundredth or by one at the fortieth digit, which a double could not
    // tell apart. Leading zeros and empty decimals do not affect equality.
    void numbersOfFortyDigitsCompare()
    {
        const ExactNumber large = number("1234567890123456789012345678901234567890");
        QVERIFY(large < number("1234567890123456789012345678901234567890.01"));
        QVERIFY(-large < number("-1234567890123456789012345678901234567889"));
        QCOMPARE(large, number("01234567890123456789012345678901234567890.000"));
    }

    // The limits are those of a signed 64-bit count of cents, and they apply after rounding.
    // 92233720368547758.065 is a tie that goes down to the even ...806 and fits; .075 goes up to
    // ...808, one past the largest, and is refused.
    void centsAreExactOrRefused_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<qlonglong>("cents");
        QTest::newRow("largest") << "92233720368547758.07" << true << 9223372036854775807LL;
        // Written as a subtraction because 9223372036854775808 without its sign does not fit a
        // long long.
        QTest::newRow("smallest") << "-92233720368547758.08" << true << (-9223372036854775807LL - 1);
        QTest::newRow("half to even at the edge") << "92233720368547758.065" << true << 9223372036854775806LL;
        QTest::newRow("one hundredth above") << "92233720368547758.08" << false << 0LL;
        QTest::newRow("rounded above") << "92233720368547758.075" << false << 0LL;
        QTest::newRow("thirty digits") << "123456789012345678901234567890" << false << 0LL;
    }
    void centsAreExactOrRefused()
    {
        QFETCH(QString, value);
        QFETCH(bool, fits);
        const ExactNumber n = *ExactNumber::read(value);
        // Where the value does not fit, the cents column is only a filler and is not compared.
        if (fits)
            QTEST(n.cents(), "cents");
        else
            QVERIFY_THROWS_EXCEPTION(std::overflow_error, n.cents());
    }

    // Unlike cents, scaledWhole never rounds: it multiplies by ten to the given power and has a
    // value only if the product is whole and fits 64 signed bits. 12.25 at 2 decimals gives 1225,
    // but 12.125 would be 1212.5 and gives none.
    void scaledWholeIsExactOrNone_data()
    {
        QTest::addColumn<ExactNumber>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<qlonglong>("scaled");
        QTest::newRow("hundredths") << number("12.25") << 2 << true << 1225LL;
        QTest::newRow("millionths of a negative") << number("-0.000125") << 6 << true << -125LL;
        QTest::newRow("whole at no decimals") << number("-7") << 0 << true << -7LL;
        QTest::newRow("one decimal too many") << number("12.125") << 2 << false << 0LL;
        QTest::newRow("a third") << *ExactNumber(1).dividedBy(3) << 6 << false << 0LL;
        QTest::newRow("largest") << number("9.223372036854775807") << 18 << true << 9223372036854775807LL;
        QTest::newRow("smallest") << number("-9.223372036854775808") << 18 << true << (-9223372036854775807LL - 1);
        QTest::newRow("one above the largest") << number("9.223372036854775808") << 18 << false << 0LL;
        QTest::newRow("beyond 64 bits before scaling") << number("123456789012345678901234567890") << 0 << false << 0LL;
        QTest::newRow("a denominator beyond 64 bits") << number("0.00000000000000000001") << 2 << false << 0LL;
        QTest::newRow("twenty decimals") << number("0.00000000000000000001") << 20 << true << 1LL;
        // Ten to the twentieth does not fit 64 bits but the result, ten to the seventeenth, does,
        // so only the final value may decide whether it fits.
        QTest::newRow("twenty decimals, a thousandth") << number("0.001") << 20 << true << 100000000000000000LL;
    }
    void scaledWholeIsExactOrNone()
    {
        QFETCH(ExactNumber, value);
        QFETCH(int, decimals);
        QFETCH(bool, fits);
        const auto scaled = value.scaledWhole(decimals);
        QCOMPARE(scaled.has_value(), fits);
        if (fits)
            QTEST(qlonglong(*scaled), "scaled");
    }

    // No exponent, decimal comma, second point or doubled sign is read, and a number followed by a
    // letter is refused whole rather than read up to the letter. numberText hands such text back
    // unchanged.
    void textsThatAreNotNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        for (const char *t : {"", " ", ".", "1e3", "12,5", "1.2.3", "abc", "12a", "--1", "١٢a"})
            QTest::newRow(t) << QString::fromUtf8(t);
    }
    void textsThatAreNotNumbers()
    {
        QFETCH(QString, typed);
        QVERIFY(!ExactNumber::read(typed));
        QCOMPARE(qalvor::numberText(typed), typed);
    }

    // isAmount accepts unfinished input such as an empty field or "12.", but at most two decimals
    // and no point without a digit before it. So ".5" is refused here although ExactNumber::read
    // takes ".25". Neither filter lets a minus through.
    void keyFilters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("digits");
        QTest::addColumn<bool>("amount");
        QTest::newRow("empty") << "" << true << true;
        QTest::newRow("digits") << "0042" << true << true;
        QTest::newRow("point") << "12." << false << true;
        QTest::newRow("two decimals") << "12.25" << false << true;
        QTest::newRow("three decimals") << "12.255" << false << false;
        QTest::newRow("point first") << ".5" << false << false;
        QTest::newRow("two points") << "1.2.3" << false << false;
        QTest::newRow("letter") << "12a" << false << false;
        QTest::newRow("minus") << "-1" << false << false;
        QTest::newRow("blank") << "1 2" << false << false;
    }
    void keyFilters()
    {
        QFETCH(QString, text);
        QFETCH(bool, digits);
        QFETCH(bool, amount);
        QCOMPARE(qalvor::keyfilters::isDigitsOnly(text), digits);
        QCOMPARE(qalvor::keyfilters::isAmount(text), amount);
    }
};

QALVOR_TEST(ExactNumberTest)
#include "exactnumber_test.moc"
