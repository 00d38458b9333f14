/*
 * Covers the staff register and the pay booked for its members, each test on its own StaffFixture.
 * The fixture brings one member and a cash box of 1000, and its book() call takes an amount and a
 * month. A booking without a month pays out cash; one with a month settles pay already handed
 * over. The tests then compare the register, the cash lines, the cash balance and the member's
 * history, because a booking touches several of them at once.
 */
#include "administration/administrationtexts.h"
#include "administration/staffpay.h"
#include "administration/staffregister.h"
#include "administration/staffstorage.h"
#include "ledger/ledgertexts.h"
#include "stafffixture.h"
#include "support/testregistry.h"

#include <QTest>

using namespace qalvor;
using namespace qalvor::administration;
using qalvor::test::StaffFixture;

namespace {

namespace cash = qalvor::ledger::texts;

// "300" is a payment, "50@10" a settlement of 50 for month 10.
ledger::Outcome bookStep(StaffFixture &f, const QString &step)
{
    // Without an "@" there is no second part, and value(1) then gives an empty month, which marks
    // a payment; at(1) would be out of range.
    const QStringList parts = step.split(u'@');
    return f.book(parts.at(0), parts.value(1));
}

} // namespace

class StaffTest : public QObject {
    Q_OBJECT
private slots:
    // One field is wrong in each row, so the expected focus belongs to that field alone.
    void registerRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("job");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        QTest::newRow("name of blanks") << "   " << "1" << "x" << texts::kEnterStaffName << int(StaffRefusal::Field::Name);
        QTest::newRow("no phone") << "سالم" << " " << "x" << texts::kEnterStaffPhone << int(StaffRefusal::Field::Phone);
        QTest::newRow("no job") << "سالم" << "1" << "" << texts::kEnterStaffJob << int(StaffRefusal::Field::Job);
    }
    void registerRefusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, job);
        StaffFixture f;
        const auto refusal = saveStaff(f.context->year(), {name, phone, job, std::nullopt});
        QVERIFY(refusal);
        QTEST(refusal->message, "message");
        QTEST(int(refusal->focus), "focus");
        // The one row is the member the fixture starts with; the refused form must not have added
        // another.
        QCOMPARE(listStaff(f.context->year()).size(), 1);
    }

    // Phones are stored in Latin digits, as every phone of the school is.
    void phoneStoredInLatinDigits_data()
    {
        // The two blocks of Arabic digits have different code points, so each needs its own row.
        // The middle one also checks that the blanks around the number are dropped.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("Arabic-Indic") << "٠٦٦١٢٣٤٥٦٧" << "0661234567";
        QTest::newRow("Extended Arabic-Indic, blanks around") << " ۰۶۶۱ " << "0661";
        QTest::newRow("Latin") << "0661234567" << "0661234567";
    }
    void phoneStoredInLatinDigits()
    {
        QFETCH(QString, typed);
        StaffFixture f;
        QVERIFY(!saveStaff(f.context->year(), {QStringLiteral("سالم"), typed, QStringLiteral("سائق"), std::nullopt}));
        // The new member is listed after the fixture's own, so last() finds him.
        QTEST(listStaff(f.context->year()).last().tel, "stored");
    }

    // Adding, changing in place, a key that has gone, and twins: each member has his own number.
    void registerAddsAndChangesInPlace()
    {
        StaffFixture f;
        QVERIFY(!saveStaff(f.context->year(), {QStringLiteral(" سالم "), QStringLiteral("1"), QStringLiteral("سائق"), std::nullopt}));
        // The twin has the same name, phone and job. He must still get a row and a number of his
        // own, since pay is booked by number.
        QVERIFY(!saveStaff(f.context->year(), {QStringLiteral("سالم"), QStringLiteral("1"), QStringLiteral("سائق"), std::nullopt}));
        QList<StaffRecord> staff = listStaff(f.context->year());
        QCOMPARE(staff.size(), 3);
        QCOMPARE(staff.at(1).nom, QStringLiteral("سالم"));
        QVERIFY(staff.at(1).mtr != staff.at(2).mtr);

        // A payment is booked before the edit, so that the history can show afterwards that the
        // changed member kept his number and his pay.
        QVERIFY(f.book(QStringLiteral("40")).done());
        QVERIFY(!saveStaff(f.context->year(), {QStringLiteral("علي أحمد"), QStringLiteral("2"), QStringLiteral("حارس"), f.member}));
        staff = listStaff(f.context->year());
        QCOMPARE(staff.size(), 3);
        QCOMPARE(staff.at(0).mtr, f.member);
        QCOMPARE(staff.at(0).nom, QStringLiteral("علي أحمد"));
        QCOMPARE(staffHistory(f.context->year(), f.member).payments.size(), 1);

        // The number 999 belongs to nobody, so the form adds a member. His number must lie above
        // that of the last member listed before.
        QVERIFY(!saveStaff(f.context->year(), {QStringLiteral("جديد"), QStringLiteral("3"), QStringLiteral("x"), 999}));
        QCOMPARE(listStaff(f.context->year()).size(), 4);
        QVERIFY(listStaff(f.context->year()).last().mtr > staff.last().mtr);
    }

    // Deleting a member removes his register row only; his pay stays in the books, and he can no
    // longer be booked.
    void deletionKeepsTheBooks()
    {
        StaffFixture f;
        QVERIFY(f.book(QStringLiteral("100")).done());
        // Counted after the payment, so this is the number of cash lines that both the deletion
        // and the failed booking must leave as it is.
        const long long lines = f.count(QStringLiteral("Tcaisse"));
        QVERIFY(deleteStaff(f.context->year(), f.member));
        // The second call finds no row and reports false.
        QVERIFY(!deleteStaff(f.context->year(), f.member));
        QCOMPARE(listStaff(f.context->year()).size(), 0);
        QCOMPARE(f.count(QStringLiteral("Tpayfonctionnaires")), 1);
        QCOMPARE(f.count(QStringLiteral("Tcaisse")), lines);
        // Booking looks the member up in the register first, so a deleted one is refused as if
        // none had been chosen.
        QCOMPARE(f.book(QStringLiteral("10")).message, cash::kChooseStaff);
        QCOMPARE(f.count(QStringLiteral("Tcaisse")), lines);
    }

    // Each case books its steps in order; the last one gives the message ("" when it is booked).
    void settlementRules_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("message");
        QTest::newRow("no payment yet") << QStringList{"50@10"} << cash::kPayBeforeSettling;
        // The payments are added up before the comparison: 300 + 200 = 500, so 500.5 is too much
        // while 500 in the next row passes.
        QTest::newRow("more than paid") << QStringList{"300", "200", "500.5@10"} << cash::kSettlementTooLarge;
        QTest::newRow("all that was paid") << QStringList{"300", "200", "500@10"} << QString();
        // Once all 500 are settled nothing is open, and the refusal is the same as for a member
        // who was never paid.
        QTest::newRow("nothing left to settle") << QStringList{"300", "200", "500@10", "1@11"} << cash::kPayBeforeSettling;
        // 50 of the 100 are still open, so it is the month alone that gets the second settlement
        // refused.
        QTest::newRow("month settled twice") << QStringList{"100", "50@10", "10@10"} << cash::kMonthSettled;
        QTest::newRow("another month") << QStringList{"100", "50@10", "50@11"} << QString();
        QTest::newRow("zero") << QStringList{"0"} << cash::kEnterAmount;
        // The payment comes first so that the minus sign is the only thing wrong with the
        // settlement.
        QTest::newRow("negative") << QStringList{"100", "-5@10"} << cash::kEnterAmount;
        QTest::newRow("words") << QStringList{"مائة"} << cash::kEnterAmount;
        // The box may be emptied to exactly 0; one hundredth more, in the next row, is refused.
        QTest::newRow("whole cash box") << QStringList{"1000"} << QString();
        QTest::newRow("more than the cash box") << QStringList{"1000.01"} << cash::kNoCash;
        QTest::newRow("arabic digits") << QStringList{"١٠٠", "١٠٠@10"} << QString();
    }
    void settlementRules()
    {
        QFETCH(QStringList, steps);
        StaffFixture f;
        // The steps before the last only prepare the case and must all be booked. The condition i
        // + 1 < size leaves the last one out, and a case with one step skips the loop.
        for (qsizetype i = 0; i + 1 < steps.size(); ++i)
            QVERIFY2(bookStep(f, steps.at(i)).done(), qPrintable(steps.at(i)));
        // Lines and cash balance are taken right before the step under test, so the preparing
        // steps do not disturb the comparison.
        const long long lines = f.count(QStringLiteral("Tcaisse"));
        const QString cca = f.cca();
        const ledger::Outcome outcome = bookStep(f, steps.last());
        QTEST(outcome.message, "message");
        // A booked step adds one line to the cash table, whether it is a payment or a settlement;
        // a refused one adds none and leaves the balance alone.
        QCOMPARE(f.count(QStringLiteral("Tcaisse")), outcome.done() ? lines + 1 : lines);
        if (!outcome.done())
            QCOMPARE(f.cca(), cca);
    }

    // A payment takes cash out; a settlement moves none, books its expense and carries its month.
    void historyTotalsAndBalance()
    {
        StaffFixture f;
        QVERIFY(f.book(QStringLiteral("300")).done());
        // Blanks and Arabic digits are read as 200, so the box goes from 1000 - 300 to 500. The
        // history below must show the amount as "200".
        QVERIFY(f.book(QStringLiteral(" ٢٠٠ ")).done());
        QCOMPARE(f.cca(), QStringLiteral("500"));
        // Remembered because the settlement must move this counter on by exactly one.
        const long long ord = f.db().value(QStringLiteral("SELECT ord FROM Tseries")).toLongLong();
        QVERIFY(f.book(QStringLiteral("450"), QStringLiteral("10")).done());
        QCOMPARE(f.cca(), QStringLiteral("500"));
        QCOMPARE(f.db().value(QStringLiteral("SELECT ord FROM Tseries")).toLongLong(), ord + 1);
        // The settlement has a cash line too, but with the amount 0, which is why the balance
        // stays at 500.
        QCOMPARE(f.db().value(QStringLiteral("SELECT mon FROM Tcaisse ORDER BY aun DESC LIMIT 1")).toString(), QStringLiteral("0"));
        QCOMPARE(f.db().value(QStringLiteral("SELECT dec FROM Tdepenses")).toString(), QStringLiteral("تسديد راتب الموظف علي"));
        // A stored amount that is no number counts 0.
        f.db().run(QStringLiteral("INSERT INTO Tpayfonctionnaires (mtr, aut, nom, mon, cas, moi) VALUES (?, 999, 'علي', 'x', ?, '')"),
                   {f.member, ledger::texts::kStaffPayment});

        const StaffHistory history = staffHistory(f.context->year(), f.member);
        // The damaged row is listed as a third payment, but adds nothing to the total: 300 + 200 +
        // 0 = 500.
        QCOMPARE(history.payments.size(), 3);
        QCOMPARE(history.payments.at(1).mon, QStringLiteral("200"));
        QCOMPARE(history.settlements.size(), 1);
        QCOMPARE(history.settlements.at(0).moi, QStringLiteral("10"));
        QCOMPARE(history.paid.toText(), QStringLiteral("500"));
        QCOMPARE(history.settled.toText(), QStringLiteral("450"));
        // The balance is settled minus paid, 450 - 500 = -50, so it is negative while money handed
        // out is still to be settled.
        QCOMPARE(history.balance().toText(), QStringLiteral("-50"));
        // A number without any pay gives an empty history, not an error.
        QCOMPARE(staffHistory(f.context->year(), f.member + 1).payments.size(), 0);
    }
};

QALVOR_TEST(StaffTest)
#include "staff_test.moc"
