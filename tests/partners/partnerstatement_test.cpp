/*
 * Checks a partner's statement: his share of a profit or loss at two roundings, his cash movements
 * within a period, and the balance that makes him creditor, debtor or even. Numbers travel as text
 * and are read into exact numbers, so that halves are true halves when they are rounded. Each data
 * row builds its own School, and its partners and movements do not reach the next row.
 */
#include "administration/partnerstorage.h"
#include "ledger/ledgertexts.h"
#include "partners/partnerstatement.h"
#include "partnersfixture.h"
#include "support/testregistry.h"

#include <QTest>

using namespace qalvor;
using namespace qalvor::partners;
using qalvor::test::partners::School;

namespace {

// The result is unwrapped on the spot, so the text in a data row has to be a readable number.
ExactNumber number(const QString &text)
{
    return ExactNumber::read(text).value();
}

const accounting::Period kNovember{QDate(2012, 11, 1), QDate(2012, 11, 30)};

} // namespace

class PartnerStatementTest : public QObject {
    Q_OBJECT
private slots:
    // Whole units on the statement, one decimal in the yearly table, halves to even, losses negative.
    void shares_data()
    {
        QTest::addColumn<QString>("profit");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("tenth");
        // 50 percent of 1015 is 507.5 and goes up to the even 508; 50 percent of 1005 is 502.5 and
        // goes down to the even 502.
        QTest::newRow("half up to even") << "1015" << "50" << "508" << "507.5";
        QTest::newRow("half down to even") << "1005" << "50" << "502" << "502.5";
        QTest::newRow("loss") << "-1005" << "50" << "-502" << "-502.5";
        QTest::newRow("123.5") << "1235" << "10" << "124" << "123.5";
        QTest::newRow("122.5") << "1225" << "10" << "122" << "122.5";
        QTest::newRow("loss at 20") << "-1005" << "20" << "-201" << "-201";
        QTest::newRow("nothing") << "0" << "30" << "0" << "0";
        QTest::newRow("percent with a decimal") << "1000" << "12.5" << "125" << "125";
        // A quarter of 1 is 0.25, halfway between two tenths, and goes to the even 0.2; a quarter
        // of 3 is 0.75 and goes to 0.8.
        QTest::newRow("tenth half to even") << "1" << "25" << "0" << "0.2";
        QTest::newRow("tenth half up") << "3" << "25" << "1" << "0.8";
        // 28.6 percent of -324 is -92.664, no half at all: it goes to the nearest tenth, -92.7,
        // and the nearest whole, -93.
        QTest::newRow("negative tenth") << "-324" << "28.6" << "-93" << "-92.7";
    }

    void shares()
    {
        QFETCH(QString, profit);
        QFETCH(QString, percent);
        QFETCH(QString, whole);
        QFETCH(QString, tenth);
        QCOMPARE(statementShare(number(profit), number(percent)).toText(), whole);
        QCOMPARE(monthShare(number(profit), number(percent)).toText(), tenth);
    }

    // The partner's movements of the period only, both ends included, split by who paid; his share of the
    // profit or loss on its side; the balance and who owes whom.
    void statement_data()
    {
        QTest::addColumn<QString>("profit");
        QTest::addColumn<QString>("paidIn");
        // In order: payments total, receipts total, profit share, loss share, credit, debit. The
        // comparison below builds its list in the same order.
        QTest::addColumn<QStringList>("sides");
        QTest::addColumn<int>("standing");
        QTest::addColumn<QString>("balance");
        // Credit is the 1000 he paid in plus half of the 400 profit, 1200; debit is the 300 he
        // received; the balance is 900.
        QTest::newRow("creditor") << "400" << "1000" << QStringList{"1000", "300", "200", "0", "1200", "300"}
                                  << int(Standing::Creditor) << "900";
        // Half of the loss is 502.5, rounded to 502 and shown without its sign on the loss side;
        // with the 300 received the debit is 802.
        QTest::newRow("debtor after a loss") << "-1005" << "0" << QStringList{"0", "300", "0", "502", "0", "802"}
                                             << int(Standing::Debtor) << "-802";
        QTest::newRow("even") << "0" << "300" << QStringList{"300", "300", "0", "0", "300", "300"}
                              << int(Standing::Even) << "0";
    }

    void statement()
    {
        QFETCH(QString, profit);
        QFETCH(QString, paidIn);
        QFETCH(QStringList, sides);
        QFETCH(int, standing);
        QFETCH(QString, balance);
        const School school;
        const qint64 salem = administration::addPartner(school.db, "سالم", "50", "1");
        const qint64 other = administration::addPartner(school.db, "علي", "20", "2");
        const QString cash = ledger::texts::kPayerCash;
        const QString partner = ledger::texts::kPayerPartner;
        // With "0" no movement is written at all, so the list of payments has to come out empty
        // and not hold a row of nothing.
        if (paidIn != "0")
            school.movement(salem, partner, paidIn, QDate(2012, 11, 30));
        school.movement(salem, cash, "100", QDate(2012, 11, 1));
        school.movement(salem, cash, "200", QDate(2012, 11, 15));
        // These four must stay out: the day before the period, the day after it, a payer who is
        // neither of the two known texts, and another partner. Their amounts are large, so one
        // counted by mistake would show in the totals.
        school.movement(salem, cash, "5000", QDate(2012, 10, 31));
        school.movement(salem, partner, "7000", QDate(2012, 12, 1));
        school.movement(salem, "غيره", "9000", QDate(2012, 11, 15));
        school.movement(other, cash, "8000", QDate(2012, 11, 15));

        // The profit is handed in, so the fees and expenses of the fixture play no part in these
        // figures.
        const Statement s = partnerStatement(school.context->year(), salem, kNovember, number(profit));
        QCOMPARE(s.name, QStringLiteral("سالم"));
        QCOMPARE(s.percent, QStringLiteral("50"));
        QCOMPARE(s.receipts.size(), 2);
        QCOMPARE(s.receipts.first().dat, QStringLiteral("2012-11-01"));
        QCOMPARE(s.payments.size(), paidIn == "0" ? 0 : 1);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((QStringList{s.paymentsTotal.toText(), s.receiptsTotal.toText(), s.profitShare.toText(),
                              s.lossShare.toText(), s.credit().toText(), s.debit().toText()}),
                 sides);
        QCOMPARE(int(s.standing()), standing);
        QCOMPARE(s.balance().toText(), balance);
    }

    void unknownPartner()
    {
        const School school;
        // The profit is not zero, so the zero share comes from the partner being unknown.
        const Statement s = partnerStatement(school.context->year(), 99, kNovember, 1000);
        QVERIFY(s.name.isEmpty());
        QVERIFY(s.share.isZero());
        QCOMPARE(s.standing(), Standing::Even);
    }
};

QALVOR_TEST(PartnerStatementTest)
#include "partnerstatement_test.moc"
