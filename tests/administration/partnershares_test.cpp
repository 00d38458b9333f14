/*
 * Checks the share arithmetic on plain texts, without a database: the total from usedShare is fed
 * into freeShares, which lists what can still be given.
 */
#include "administration/partnershares.h"
#include "support/testregistry.h"

#include <QTest>

using namespace qalvor::administration;

class PartnerSharesTest : public QObject {
    Q_OBJECT
private slots:
    void shares_data()
    {
        QTest::addColumn<QStringList>("shares");
        QTest::addColumn<QString>("used");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("last");
        // The free shares run from 0 to the rest in steps of 0.1, both ends included: 100 gives
        // 1001 entries, and 21.4 gives 214 + 1 = 215.
        QTest::newRow("none") << QStringList() << "0" << 1001 << "100";
        QTest::newRow("78.6") << QStringList{"30", "48.6"} << "78.6" << 215 << "21.4";
        QTest::newRow("64.4") << QStringList{"64.4"} << "64.4" << 357 << "35.6";
        QTest::newRow("all given") << QStringList{"60", "40"} << "100" << 1 << "0";
        QTest::newRow("not a number counts as 0") << QStringList{"abc", "10"} << "10" << 901 << "90";
        // Above 100 not even 0 is offered.
        QTest::newRow("over given") << QStringList{"60", "50"} << "110" << 0 << "";
        // The total is too large for 64 bits, yet must keep every digit. A negative total frees no
        // more than 100.
        QTest::newRow("damaged negative total") << QStringList{"-100000000000000000000"}
                                                << "-100000000000000000000" << 1001 << "100";
    }

    void shares()
    {
        QFETCH(QStringList, shares);
        QFETCH(QString, used);
        QFETCH(int, count);
        QFETCH(QString, last);
        QCOMPARE(usedShare(shares), used);
        const QStringList free = freeShares(used);
        QCOMPARE(free.size(), count);
        // last() must not be called on an empty list, hence the test first.
        QCOMPARE(free.isEmpty() ? QString() : free.last(), last);
    }
};

QALVOR_TEST(PartnerSharesTest)
#include "partnershares_test.moc"
