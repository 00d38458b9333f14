/*
 * Checks three ways of reading a number from text, and the order of the numbers read. Typed and
 * stored text is read whole or refused, while the leading reader takes the number a text begins
 * with and falls back to 0. Each table row names its reader, and readBy turns the outcome into
 * text so that one column can hold both values and refusals. The second table compares each pair
 * as digit strings and as exact rationals, which must agree.
 */
#include "core/exactnumber.h"
#include "core/numberreading.h"
#include "support/testregistry.h"

#include <QTest>

using namespace qalvor;

namespace {

// Reduces an ordering to -1, 0 or 1, so that it fits an int column and can be negated when the
// operands are swapped.
int sign(std::strong_ordering order)
{
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// The text an entry of the reader gives back, or "refused".
QString readBy(const QString &entry, const QString &text)
{
    if (entry == u"leading")
        return readLeadingNumber(text).toText();
    // An entry other than "leading" or "stored" ends up at the typed reader, so a misspelt name in
    // a row would test that one unnoticed.
    const auto number = entry == u"stored" ? readStoredNumber(text) : readNumber(text);
    return number ? number->toText() : QStringLiteral("refused");
}

} // namespace

class NumberReadingTest : public QObject {
    Q_OBJECT
private slots:
    void entries_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("typed, forty digits") << "typed" << "00123456789012345678901234567890123456789.5000"
                                             << "123456789012345678901234567890123456789.5";
        QTest::newRow("typed, point last") << "typed" << "12." << "12";
        QTest::newRow("typed, sign and point") << "typed" << "+.50" << "0.5";
        QTest::newRow("typed, minus zero") << "typed" << "-0.000" << "0";
        QTest::newRow("typed, no exponent") << "typed" << "1e17" << "refused";
        QTest::newRow("typed, blank inside") << "typed" << "1 2" << "refused";
        QTest::newRow("stored, exponent") << "stored" << "1e17" << "100000000000000000";
        QTest::newRow("stored, exponent of six digits") << "stored" << "0E000001" << "0";
        // The digits of the exponent are counted, leading zeros included: this one is worth only 1
        // but has seven digits, while the six of the row above pass.
        QTest::newRow("stored, exponent of seven digits") << "stored" << "1E0000001" << "refused";
        QTest::newRow("stored, letter without exponent") << "stored" << "1E" << "refused";
        QTest::newRow("stored, exponent then text") << "stored" << "1E2x" << "refused";
        // Blanks are skipped even between digits, so "1 2" runs together as 12 here, whereas the
        // typed reader refuses it.
        QTest::newRow("leading, blanks inside") << "leading" << " 1 2abc" << "12";
        QTest::newRow("leading, fraction then text") << "leading" << "-.5x" << "-0.5";
        QTest::newRow("leading, second point ends") << "leading" << "1.2.3" << "1.2";
        QTest::newRow("leading, sign alone") << "leading" << "-" << "0";
        QTest::newRow("leading, no exponent") << "leading" << "3e2" << "3";
        QTest::newRow("leading, none") << "leading" << "abc" << "0";
        QTest::newRow("typed, Arabic-Indic") << "typed" << "١٥" << "15";
        QTest::newRow("typed, Extended Arabic-Indic with point") << "typed" << "۱۲.۵۰" << "12.5";
        QTest::newRow("typed, Arabic-Indic and Latin mixed") << "typed" << "-٠.٧5" << "-0.75";
        // Digits of the three scripts may be mixed, but only the Latin point separates decimals.
        QTest::newRow("typed, Arabic decimal separator") << "typed" << "١٢٫٥" << "refused";
        QTest::newRow("stored, Arabic-Indic exponent") << "stored" << "١E٢" << "100";
        QTest::newRow("leading, Arabic-Indic then word") << "leading" << "٣ ساعات" << "3";
    }
    void entries()
    {
        QFETCH(QString, entry);
        QFETCH(QString, text);
        QTEST(readBy(entry, text), "expected");
    }

    // Digit strings and exact rationals must agree on the order, at any length.
    void valuesCompareExactly_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("expected");
        // Compared as plain text the order would be wrong, since "2" sorts after "1"; the number
        // of digits before the point has to count first.
        QTest::newRow("1e17 above 2e16") << "100000000000000000" << "20000000000000000" << 1;
        QTest::newRow("-1e17 below -2e16") << "-100000000000000000" << "-20000000000000000" << -1;
        QTest::newRow("forty digits, last differs")
            << "1234567890123456789012345678901234567890" << "1234567890123456789012345678901234567891" << -1;
        QTest::newRow("forty digits above thirty-nine")
            << "1000000000000000000000000000000000000000" << "999999999999999999999999999999999999999.9" << 1;
        QTest::newRow("decimals by value") << "0.1" << "0.09" << 1;
        QTest::newRow("tiny positive above negative") << "0.000001" << "-1000" << 1;
        QTest::newRow("zero between signs") << "0" << "-0.0000000000000000000000000000001" << 1;
        QTest::newRow("trailing zeros") << "1.50" << "001.5" << 0;
        QTest::newRow("minus zero") << "-0" << "0" << 0;
    }
    void valuesCompareExactly()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, expected);
        // Both readers are dereferenced unchecked, so a row may only hold text that each of them
        // accepts. Swapping the operands must flip the sign, which catches a comparison that is
        // right in one direction only.
        QCOMPARE(sign(compareValues(*readNumber(a), *readNumber(b))), expected);
        QCOMPARE(sign(compareValues(*readNumber(b), *readNumber(a))), -expected);
        QCOMPARE(sign(*ExactNumber::read(a) <=> *ExactNumber::read(b)), expected);
    }
};

QALVOR_TEST(NumberReadingTest)
#include "numberreading_test.moc"
