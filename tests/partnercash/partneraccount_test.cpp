/*
 * Checks the partners' side of the cash box: the contact list, the account with its period and
 * balance, the rules for recording a movement, the rows it writes, its deletion and the print
 * table. PartnerFixture adds two partners to the cash fixture and works with the second, so the
 * first shows whether foreign movements are left out. Tests usually fill the cash with openWith(),
 * record through move(), then compare texts read from the tables, the cash balance and the row
 * counts of written(). Operation numbers are read just before a call so that its journal rows can
 * be found afterwards.
 */
#include "cashdesk/cashfixture.h"

#include "administration/partnerstorage.h"
#include "partnercash/partneraccount.h"
#include "partnercash/partnercashtexts.h"
#include "support/testregistry.h"

#include <QTest>

using namespace qalvor;
using namespace qalvor::partnercash;
using qalvor::ledger::Outcome;
using qalvor::ledger::ReversalSource;
using qalvor::test::CashFixture;

// Lets ReversalSource be a column type in the deletion table and be fetched from it.
Q_DECLARE_METATYPE(qalvor::ledger::ReversalSource)

namespace {

const QString kCash = texts::kPayerCash;
const QString kPartner = texts::kPayerPartner;

struct PartnerFixture : CashFixture {
    QString mtr;
    PartnerFixture()
    {
        // Two partners, so that the other one's movements are there to be left out.
        administration::addPartner(db(), QStringLiteral("سعيد"), QStringLiteral("10"), QStringLiteral("0550"));
        // addPartner returns the new partner's number; it is kept as text because the forms and
        // account queries take it that way.
        mtr = QString::number(administration::addPartner(db(), QStringLiteral("محمد"), QStringLiteral("20"),
                                                         QStringLiteral("0661")));
    }

    // An empty who means the fixture's own partner. The name and the code 41 are the same for
    // whichever partner is given, as the account is chosen by number.
    Outcome move(const QString &payer, const QString &amount, const QDate &date = QDate(2012, 10, 1),
                 const QString &who = QString())
    {
        return recordMovement(context->year(), {who.isEmpty() ? mtr : who, QStringLiteral("محمد"), QStringLiteral("41"), amount, payer, date},
                              booker());
    }

    // Counts in the order cash, journal, tab. Taken before and after a call, they show whether it
    // wrote nothing or the expected number of rows.
    QList<long long> written()
    {
        return {count(QStringLiteral("Tcaisse")), count(QStringLiteral("Tjournal")), count(QStringLiteral("Tpaypartenaires"))};
    }
};

// Keeps the order of the movements and the stored text of each amount, so 100.5 must come back
// exactly as it was entered.
QStringList amounts(const QList<PartnerMovement> &movements)
{
    QStringList shown;
    for (const PartnerMovement &m : movements)
        shown << m.mon;
    return shown;
}

} // namespace

class PartnerAccountTest : public QObject {
    Q_OBJECT
private slots:
    void contacts()
    {
        PartnerFixture f;
        const QList<PartnerContact> listed = partnerContacts(f.context->year());
        QCOMPARE(listed.size(), 2);
        // The second contact must be the second one added, so the list has to follow the order in
        // which partners were created.
        QCOMPARE(listed.at(1).mtr, f.mtr);
        QCOMPARE(listed.at(1).nom + u'|' + listed.at(1).tel, QStringLiteral("محمد|0661"));
    }

    // The totals and the balance word of the movements between the partner and the cash box.
    void balance_data()
    {
        QTest::addColumn<QStringList>("paidIn");
        QTest::addColumn<QStringList>("received");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("amount");
        // The balance is paid in less received: 500 - 200 makes the partner a creditor for 300. In
        // the next row 200 - 700 is -500, shown as 500 with the word for debtor, and a balance of
        // zero shows no amount at all.
        QTest::newRow("creditor") << QStringList({"500"}) << QStringList({"200"}) << texts::kCreditor << "300";
        QTest::newRow("debtor, no sign") << QStringList({"200"}) << QStringList({"700"}) << texts::kDebtor << "500";
        QTest::newRow("equal") << QStringList({"150"}) << QStringList({"150"}) << texts::kSettled << "";
        QTest::newRow("nothing") << QStringList() << QStringList() << texts::kSettled << "";
        QTest::newRow("not rounded") << QStringList({"100.5", "200"}) << QStringList() << texts::kCreditor << "300.5";
    }

    void balance()
    {
        QFETCH(QStringList, paidIn);
        QFETCH(QStringList, received);
        QFETCH(QString, word);
        QFETCH(QString, amount);
        PartnerFixture f;
        // Money received by the partner leaves the cash box, and 700 would not be covered by the
        // 200 paid in without this opening.
        f.openWith(QStringLiteral("1000"));
        for (const QString &a : paidIn)
            QVERIFY(f.move(kPartner, a).done());
        for (const QString &a : received)
            QVERIFY(f.move(kCash, a).done());
        // Another partner's movement and a movement of no known payer count nowhere.
        QVERIFY(f.move(kPartner, QStringLiteral("999"), QDate(2012, 10, 1), QStringLiteral("1")).done());
        // Written straight into the table, because its payer is neither the cash box nor the
        // partner. Its 77 must appear in neither list and must not move the balance.
        addPartnerPay(f.db(), {9999, f.mtr, QStringLiteral("محمد"), QStringLiteral("77"), QStringLiteral("آخر"),
                               QStringLiteral("2012-10-01"), QStringLiteral("10:00:00")});
        const PartnerAccount account = partnerAccount(f.context->year(), f.mtr);
        QCOMPARE(amounts(account.paidIn), paidIn);
        QCOMPARE(amounts(account.received), received);
        QCOMPARE(account.balanceWord, word);
        QCOMPARE(account.balanceAmount, amount);
    }

    void period_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("paidIn");
        // The amounts 1, 2 and 3 identify the movements of 20 September, 1 October and 25
        // September. Both ends of the period count, so 1 and 3 are found; moving each end one day
        // inwards loses both.
        QTest::newRow("ends included") << QDate(2012, 9, 20) << QDate(2012, 9, 25) << QStringList({"1", "3"});
        QTest::newRow("a day short each side") << QDate(2012, 9, 21) << QDate(2012, 9, 24) << QStringList();
        // A period that ends before it starts gives an empty list.
        QTest::newRow("from after to") << QDate(2012, 9, 25) << QDate(2012, 9, 20) << QStringList();
    }

    void period()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, paidIn);
        PartnerFixture f;
        QVERIFY(f.move(kPartner, QStringLiteral("1"), QDate(2012, 9, 20)).done());
        QVERIFY(f.move(kPartner, QStringLiteral("2"), QDate(2012, 10, 1)).done());
        QVERIFY(f.move(kPartner, QStringLiteral("3"), QDate(2012, 9, 25)).done());
        QCOMPARE(amounts(partnerAccount(f.context->year(), f.mtr, from, to).paidIn), paidIn);
        // Without a partner number the account is empty; it must not fall back to everyone's
        // movements.
        QVERIFY(partnerAccount(f.context->year(), QString()).paidIn.isEmpty());
    }

    // The checks of a save in their order; a refusal writes nothing.
    void saveChecks_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("payer");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("message");
        const QDate today(2012, 10, 1);
        using namespace qalvor::ledger::texts;
        // An empty message means that the save must succeed. The first rows leave out one field at
        // a time, each with its own message.
        QTest::newRow("no partner, all else filled") << false << "41" << "10" << kCash << today << kChoosePartnerFirst;
        QTest::newRow("no code") << true << "" << "10" << kCash << today << kChooseCode;
        QTest::newRow("no amount") << true << "41" << "" << kCash << today << kEnterPaidAmount;
        QTest::newRow("no payer") << true << "41" << "10" << "" << today << kChoosePayer;
        // Paying out all 500 is allowed and 500.5 is not. The limit applies only to money leaving
        // the box: a partner may pay in 5000 in a later row.
        QTest::newRow("the whole cash") << true << "41" << "500" << kCash << today << "";
        QTest::newRow("beyond the cash") << true << "41" << "500.5" << kCash << today << kNoCash;
        QTest::newRow("paid in beyond the cash") << true << "41" << "5000" << kPartner << today << "";
        // An amount of 0 is treated like a missing one.
        QTest::newRow("zero") << true << "41" << "0" << kPartner << today << kEnterPaidAmount;
        // The first day of the school year is still accepted, while a date one day after the
        // folder's today is refused.
        QTest::newRow("first day of the year") << true << "41" << "10" << kPartner << QDate(2012, 9, 15) << "";
        QTest::newRow("tomorrow") << true << "41" << "10" << kPartner << today.addDays(1) << kDateAfterToday;
        // 31 is an expense code, so it is refused here in the same way as a missing code, although
        // it exists.
        QTest::newRow("expense code") << true << "31" << "10" << kPartner << today << kChooseCode;
    }

    void saveChecks()
    {
        QFETCH(bool, chosen);
        QFETCH(QString, code);
        QFETCH(QString, amount);
        QFETCH(QString, payer);
        QFETCH(QDate, date);
        QFETCH(QString, message);
        PartnerFixture f;
        f.openWith(QStringLiteral("500"));
        const QList<long long> before = f.written();
        const PartnerForm form{chosen ? f.mtr : QString(), chosen ? QStringLiteral("محمد") : QString(), code, amount, payer, date};
        const Outcome outcome = recordMovement(f.context->year(), form, f.booker());
        if (message.isEmpty()) {
            QVERIFY2(outcome.done(), qPrintable(outcome.message));
            // A recorded movement is one cash line, two journal rows and one tab row.
            QCOMPARE(f.written(), QList<long long>({before[0] + 1, before[1] + 2, before[2] + 1}));
            return;
        }
        QCOMPARE(outcome.message, message);
        QCOMPARE(f.written(), before);
    }

    void recordedRows_data()
    {
        QTest::addColumn<QString>("payer");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("cca");
        // The expected line is the cash text, the direction and then the two journal accounts in
        // order: partners before cash when the box pays, cash before partners when it receives.
        // From 500, a movement of 120 leaves 380 or 620.
        QTest::newRow("cash box pays") << kCash << "دفع مبلغ 120 لصالح الشريك محمد|خارج|الشركاء|الصندوق" << "380";
        QTest::newRow("partner pays in") << kPartner << "استلام مبلغ 120 من الشريك محمد|داخل|الصندوق|الشركاء" << "620";
    }

    void recordedRows()
    {
        QFETCH(QString, payer);
        QFETCH(QString, line);
        QFETCH(QString, cca);
        PartnerFixture f;
        f.openWith(QStringLiteral("500"));
        // Read before the move, when it is still the number that the next operation will take.
        const long long ord = ledger::readCounters(f.db()).ord;
        const Outcome outcome = f.move(payer, QStringLiteral("120"));
        QVERIFY(outcome.done());
        const QString accounts = f.value(QStringLiteral("SELECT group_concat(com, '|') FROM Tjournal WHERE ord = ?"), {ord}).toString();
        // The cash line and the tab row below are both looked up by outcome.aut, the key they
        // share.
        QCOMPARE(f.value(QStringLiteral("SELECT mem || '|' || cas FROM Tcaisse WHERE aut = ?"), {outcome.aut}).toString() + u'|' + accounts,
                 line);
        QCOMPARE(f.value(QStringLiteral("SELECT mtr || '|' || nom || '|' || mon || '|' || Mod || '|' || dat FROM Tpaypartenaires WHERE aut = ?"),
                         {outcome.aut}).toString(),
                 f.mtr + QStringLiteral("|محمد|120|") + payer + QStringLiteral("|2012-10-01"));
        QCOMPARE(f.cca(), cca);
    }

    // A movement taken back from its grid: the cash guard only where money goes back out, the text of
    // its side, and the balance moved back.
    void deletion_data()
    {
        QTest::addColumn<QString>("payer");
        QTest::addColumn<ReversalSource>("source");
        QTest::addColumn<QString>("spend"); // taken out of the cash box before the deletion
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("journal");
        QTest::addColumn<QString>("cca");
        // Opening 500, less 100 received by the partner, less 400 spent leaves 0. Taking the
        // movement back returns money to the box, so it works even when the box is empty and ends
        // at 100.
        QTest::newRow("received, whatever the cash") << kCash << ReversalSource::PartnerPaid << "400" << ""
                                                    << "رد مبلغ 100 من الشريك محمد|الصندوق|الشركاء" << "100";
        // 500 + 100 - 500 leaves exactly the 100 that must go back to the partner, which is enough
        // and ends at 0.
        QTest::newRow("paid in, the whole cash") << kPartner << ReversalSource::PartnerPaidIn << "500" << ""
                                                << "ارجاع مبلغ 100 للشريك محمد|الشركاء|الصندوق" << "0";
        // 500 + 100 - 500.5 leaves 99.5, less than the 100 to give back, so the deletion is
        // refused and the balance stays.
        QTest::newRow("paid in, beyond the cash") << kPartner << ReversalSource::PartnerPaidIn << "500.5"
                                                 << ledger::texts::kNoCashForPartnerIn << "" << "99.5";
    }

    void deletion()
    {
        QFETCH(QString, payer);
        QFETCH(ReversalSource, source);
        QFETCH(QString, spend);
        QFETCH(QString, message);
        QFETCH(QString, journal);
        QFETCH(QString, cca);
        PartnerFixture f;
        f.openWith(QStringLiteral("500"));
        const Outcome posted = f.move(payer, QStringLiteral("100"));
        QVERIFY(posted.done());
        // Posts the expense through the fixture to bring the cash down to the wanted level between
        // the movement and its deletion.
        QVERIFY(f.post(ledger::Operation::Expense, spend).done());
        const QList<long long> before = f.written();
        const long long ord = ledger::readCounters(f.db()).ord;
        const Outcome outcome = deleteMovement(f.context->year(), source, posted.aut, QStringLiteral("محمد"), f.booker());
        QCOMPARE(outcome.message, message);
        QCOMPARE(f.cca(), cca);
        if (!message.isEmpty()) {
            QCOMPARE(f.written(), before);
            return;
        }
        QVERIFY(outcome.done());
        // Both journal rows of the reversal carry the same text, so min(dec) simply yields it once
        // beside the joined accounts.
        QCOMPARE(f.value(QStringLiteral("SELECT min(dec) || '|' || group_concat(com, '|') FROM Tjournal WHERE ord = ?"), {ord}).toString(),
                 journal);
        QCOMPARE(f.count(QStringLiteral("Tpaypartenaires")), 0LL);
        // Never twice.
        QCOMPARE(deleteMovement(f.context->year(), source, posted.aut, QStringLiteral("محمد"), f.booker()).status, Outcome::Status::NotFound);
        // Only the first deletion may use an operation number; the repeated one answers NotFound
        // and leaves ord alone.
        QCOMPARE(ledger::readCounters(f.db()).ord, ord + 1);
    }

    // The print table: every received line, then every paid-in line, each with the partner, the
    // period, both totals and the balance.
    void staging()
    {
        PartnerFixture f;
        f.openWith(QStringLiteral("500"));
        QVERIFY(f.move(kPartner, QStringLiteral("300"), QDate(2012, 9, 20)).done());
        QVERIFY(f.move(kCash, QStringLiteral("50"), QDate(2012, 9, 21)).done());
        QVERIFY(f.move(kCash, QStringLiteral("25.5"), QDate(2012, 9, 22)).done());
        // Read without a period, so all three movements are in it. The dates given to the staging
        // call are only printed with the rows.
        const PartnerAccount account = partnerAccount(f.context->year(), f.mtr);
        stagePartnerAccount(f.context->year(), account, {QStringLiteral("محمد"), QStringLiteral("0661"), QDate(2012, 9, 1), QDate(2012, 9, 30)});
        // Called a second time with another first day. Three rows dated 2 September must remain,
        // not six, so each call has to clear what the one before it staged.
        stagePartnerAccount(f.context->year(), account, {QStringLiteral("محمد"), QStringLiteral("0661"), QDate(2012, 9, 2), QDate(2012, 9, 30)});
        QSqlQuery rows = f.db().run(QStringLiteral("SELECT nom, tel, dat1, dat2, mpay, mrec, dtr, mor, dtp, mop, cas, cre "
                                                   "FROM cards.Trecpaypartenaires ORDER BY rowid"));
        QStringList staged;
        while (rows.next()) {
            QStringList cells;
            for (int i = 0; i < 12; ++i)
                cells << rows.value(i).toString();
            staged << cells.join(u'|');
        }
        // 300 was paid in and 50 + 25.5 = 75.5 received, which leaves the partner a creditor for
        // 224.5. These values repeat on each row.
        const QString head = QStringLiteral("محمد|0661|2012-09-02|2012-09-30|300|75.5|");
        const QString tail = u'|' + texts::kCreditor + QStringLiteral("|224.5");
        // Received rows fill dtr and mor and leave dtp and mop empty; paid-in rows do the
        // opposite. The payment of 20 September comes last although it is the earliest, because
        // the rows are grouped by side before date.
        QCOMPARE(staged, QStringList({head + QStringLiteral("2012-09-21|50||") + tail,
                                      head + QStringLiteral("2012-09-22|25.5||") + tail,
                                      head + QStringLiteral("||2012-09-20|300") + tail}));
    }
};

QALVOR_TEST(PartnerAccountTest)
#include "partneraccount_test.moc"
