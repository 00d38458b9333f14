/*
 * Checks how typed text is sorted into an AmountFault, and that the message for too large an
 * amount ends with the limit. QTest fills the table from moneyRule_data(), then runs moneyRule()
 * once per row. Rows share no state, so a new case needs only a new row.
 */
#include "core/typedamount.h"
#include "support/testregistry.h"

#include <QTest>

using namespace qalvor;

Q_DECLARE_METATYPE(qalvor::AmountFault)

class TypedAmountTest : public QObject {
    Q_OBJECT
private slots:
    // What every amount box and input box makes of a typed amount, before a page adds its own message.
    void moneyRule_data()
    {
        // Column names and types must match the QFETCH calls in moneyRule(), which looks them up
        // by name at run time.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<AmountFault>("fault");
        QTest::newRow("whole") << "300" << AmountFault::None;
        QTest::newRow("two decimals") << "300.12" << AmountFault::None;
        QTest::newRow("blanks around") << " 12.5 " << AmountFault::None;
        QTest::newRow("Arabic-Indic digits and mark") << "١٢٫٥" << AmountFault::None;
        QTest::newRow("Extended Arabic-Indic digits") << "۳۰۰" << AmountFault::None;
        QTest::newRow("largest") << "999999999.99" << AmountFault::None;
        QTest::newRow("empty") << "" << AmountFault::Empty;
        QTest::newRow("blanks") << "   " << AmountFault::Empty;
        QTest::newRow("zero") << "0" << AmountFault::Zero;
        QTest::newRow("zero with decimals") << "0.00" << AmountFault::Zero;
        QTest::newRow("three decimals") << "300.125" << AmountFault::NotAmount;
        QTest::newRow("three decimals, Arabic-Indic") << "٣٠٠٫١٢٥" << AmountFault::NotAmount;
        // Equal in value to the accepted 12.5: the decimals typed are counted, even when the last
        // is zero.
        QTest::newRow("third decimal a zero") << "12.500" << AmountFault::NotAmount;
        QTest::newRow("negative") << "-5" << AmountFault::NotAmount;
        // The sign decides before the value does, so this is NotAmount where a plain 0 is Zero.
        QTest::newRow("negative zero") << "-0" << AmountFault::NotAmount;
        QTest::newRow("plus sign") << "+5" << AmountFault::NotAmount;
        QTest::newRow("exponent") << "1e308" << AmountFault::NotAmount;
        QTest::newRow("letters") << "abc" << AmountFault::NotAmount;
        QTest::newRow("digits then letters") << "12abc" << AmountFault::NotAmount;
        QTest::newRow("second point") << "1.2.3" << AmountFault::NotAmount;
        QTest::newRow("comma") << "12,5" << AmountFault::NotAmount;
        QTest::newRow("one hundredth above the largest") << "1000000000" << AmountFault::Beyond;
        // Larger than an unsigned 64-bit integer holds, so an overflow must not turn it into
        // another fault.
        QTest::newRow("twenty digits") << "99999999999999999999" << AmountFault::Beyond;
        QTest::newRow("beyond, with decimals") << "99999999999999999999.5" << AmountFault::Beyond;
    }
    void moneyRule()
    {
        QFETCH(QString, typed);
        QFETCH(AmountFault, fault);
        QCOMPARE(typedAmountFault(typed), fault);
    }

    void beyondNamesTheLimit()
    {
        // Same figure as the "largest" row above; a new limit changes both.
        QVERIFY(amountBeyondLimit().endsWith(QStringLiteral("999999999.99")));
    }
};

QALVOR_TEST(TypedAmountTest)
#include "typedamount_test.moc"
