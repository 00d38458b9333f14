/*
 * Checks paying a teacher from the cash box, taking a payment back, and listing payments and
 * balances over a period. A payment touches several places: the cash line, the pay slip and the
 * cash balance, so the tests look at each of them after a success as well as after a refusal.
 * Tests that move money first open the year with 500 in the box; the listings need no cash, and
 * write their slips directly.
 */
#include "payyear.h"

#include "ledger/cashlinestorage.h"
#include "ledger/ledgertexts.h"
#include "support/cashopening.h"
#include "support/testregistry.h"
#include "teacherpay/teacherfollowup.h"
#include "teacherpay/teacherpayments.h"

#include <QTest>

using namespace qalvor;
using namespace qalvor::teacherpay;
using qalvor::test::PayYear;
namespace lt = qalvor::ledger::texts;

namespace {

// The serial as the teachers table stores it; form() passes it beside the "200" a user types.
const QString kSerial = QStringLiteral("0000200");
const QString kName = QStringLiteral("سالم");

PayForm form(const QString &amount, const QDate &date = QDate(2012, 10, 1))
{
    return {QStringLiteral("21"), QStringLiteral("200"), kSerial, kName, amount, date};
}

// The table name is joined into the SQL because a placeholder can stand only for a value; pass
// literals only.
long long count(PayYear &year, const char *table)
{
    return year.value(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(table)).toLongLong();
}

// Writes a pay slip alone, with no cash line and aut 0, so it suits the listings but cannot stand
// in for a payment to be reversed.
void slip(PayYear &year, const QString &ser, const QString &mon, const QString &dat)
{
    year.db().run(QStringLiteral("INSERT INTO Tpayprofesseurs (aut, ser, nom, mon, dat, heu, ger) VALUES (0, ?, '', ?, ?, '', '')"),
                  {ser, mon, dat});
}

} // namespace

class TeacherPaymentsTest : public QObject {
    Q_OBJECT
private slots:
    void refusalsWriteNothing_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("message");
        const QDate today(2012, 10, 1);
        QTest::newRow("no code") << "" << "200" << kName << "10" << today << QString(lt::kChooseCode);
        // Serial and name are both empty here, and the message asks for the serial, so that is
        // checked before the name. The next row has a typed serial but no name, as before a
        // lookup.
        QTest::newRow("no serial") << "21" << "" << "" << "10" << today << QString(lt::kEnterTeacherSerial);
        QTest::newRow("serial not looked up") << "21" << "200" << "" << "10" << today << QString(lt::kEnterTeacherSerialThenEnter);
        QTest::newRow("no amount") << "21" << "200" << kName << "" << today << QString(lt::kEnterPaidAmountSlip);
        // One hundredth above the 500 in the box; payThenReverseOnce() shows that paying out
        // exactly what is there is allowed.
        QTest::newRow("more than the cash") << "21" << "200" << kName << "500.01" << today << QString(lt::kNoCash);
        // The day before the year starts on 15 September; the message ends with the year's name.
        // The next row is the day after the test folder's today, 1 October.
        QTest::newRow("before the year") << "21" << "200" << kName << "10" << QDate(2012, 9, 14)
                                         << QString(lt::kDateBeforeYear + QStringLiteral("2012-2013"));
        QTest::newRow("after today") << "21" << "200" << kName << "10" << QDate(2012, 10, 2)
                                     << QString(lt::kDateAfterToday);
    }
    void refusalsWriteNothing()
    {
        QFETCH(QString, code);
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(QString, amount);
        QFETCH(QDate, date);
        PayYear year;
        year.open(QStringLiteral("500"));
        // Counted after the opening, which books cash lines of its own.
        const long long lines = count(year, "Tcaisse");
        // An empty name stands for a teacher not looked up, so the stored serial is left empty
        // with it.
        const ledger::Outcome outcome =
            payTeacher(year.context->year(), {code, typed, name.isEmpty() ? QString() : kSerial, name, amount, date}, year.booker());
        QCOMPARE(outcome.status, ledger::Outcome::Status::Refused);
        QTEST(outcome.message, "message");
        QCOMPARE(count(year, "Tcaisse"), lines);
        QCOMPARE(count(year, "Tpayprofesseurs"), 0);
        // The balance is checked apart from the line counts, since it could change without a new
        // line.
        QCOMPARE(ledger::readCounters(year.db()).cca, QStringLiteral("500"));
    }

    // A payment books the stored serial; its reversal gives the money back once, never twice.
    void payThenReverseOnce()
    {
        PayYear year;
        year.open(QStringLiteral("500"));
        const ledger::Outcome first = payTeacher(year.context->year(), form(QStringLiteral("100")), year.booker());
        QVERIFY2(first.done(), qPrintable(first.message));
        // "200" was typed, yet the text carries the stored 0000200. The same aut finds the cash
        // line here and the pay slip further down.
        QCOMPARE(year.value(QStringLiteral("SELECT mem FROM Tcaisse WHERE aut = ?"), {first.aut}).toString(),
                 QStringLiteral("دفع مبلغ 100 لصالح الأستاذ سالم رقم 0000200"));
        // The whole cash balance can be paid.
        QVERIFY(payTeacher(year.context->year(), form(QStringLiteral("400")), year.booker()).done());
        QCOMPARE(ledger::readCounters(year.db()).cca, QStringLiteral("0"));
        const QList<Payment> payments = paymentsOf(year.context->year(), kSerial);
        QCOMPARE(payments.size(), 2);
        // The older payment comes first in the list.
        QCOMPARE(payments.first().aut, first.aut);
        QCOMPARE(totalOf(payments).toText(), QStringLiteral("500"));
        QCOMPARE(year.value(QStringLiteral("SELECT ger FROM Tpayprofesseurs WHERE aut = ?"), {first.aut}).toString(),
                 QStringLiteral("admin"));

        // Only the first payment is taken back: the box goes from 0 to 100, and the slip of 400
        // remains.
        const ledger::Outcome back = reversePayment(year.context->year(), first.aut, kSerial, year.booker());
        QVERIFY2(back.done(), qPrintable(back.message));
        QCOMPARE(ledger::readCounters(year.db()).cca, QStringLiteral("100"));
        QCOMPARE(paymentsOf(year.context->year(), kSerial).size(), 1);
        // Counted after the reversal, which writes a journal entry itself, so that the second
        // attempt can be shown to add none.
        const long long journal = count(year, "Tjournal");
        QCOMPARE(year.value(QStringLiteral("SELECT dec FROM Tjournal ORDER BY rowid DESC LIMIT 1")).toString(),
                 QStringLiteral("ارجاع مبلغ 100 من طرف الأستاذ صاحب الرقم التسلسلي 0000200"));

        // The slip went with the first reversal, so the same aut is no longer found and the money
        // is not returned again.
        const ledger::Outcome again = reversePayment(year.context->year(), first.aut, kSerial, year.booker());
        QCOMPARE(again.status, ledger::Outcome::Status::NotFound);
        QCOMPARE(count(year, "Tjournal"), journal);
        QCOMPARE(ledger::readCounters(year.db()).cca, QStringLiteral("100"));
    }

    // A cash line whose pay slip is gone is not taken back from this tab.
    void reversalWithoutSlipWritesNothing()
    {
        PayYear year;
        year.open(QStringLiteral("500"));
        const ledger::Outcome paid = payTeacher(year.context->year(), form(QStringLiteral("100")), year.booker());
        // Removes the slip but leaves the cash line, so the reversal must depend on the slip to
        // answer NotFound.
        year.db().run(QStringLiteral("DELETE FROM Tpayprofesseurs"));
        const long long journal = count(year, "Tjournal");
        QCOMPARE(reversePayment(year.context->year(), paid.aut, kSerial, year.booker()).status, ledger::Outcome::Status::NotFound);
        QCOMPARE(count(year, "Tjournal"), journal);
        // The opening's lines plus the one payment: the cash line is neither removed nor joined by
        // a counter-entry.
        QCOMPARE(count(year, "Tcaisse"), test::kOpeningCashLines + 1);
    }

    void periodListingIncludesBothEnds()
    {
        PayYear year;
        for (const char *dat : {"2012-09-30", "2012-10-01", "2012-10-15", "2012-10-31", "2012-11-01"})
            slip(year, kSerial, QStringLiteral("10"), QLatin1String(dat));
        // Another teacher's slip on a day inside the period must not raise the count: only 1, 15
        // and 31 October remain.
        slip(year, QStringLiteral("0000201"), QStringLiteral("10"), QStringLiteral("2012-10-15"));
        QCOMPARE(paymentsBetween(year.context->year(), kSerial, QDate(2012, 10, 1), QDate(2012, 10, 31)).size(), 3);
        // A period that ends before it starts gives an empty list, not the same days read
        // backwards.
        QCOMPARE(paymentsBetween(year.context->year(), kSerial, QDate(2012, 10, 31), QDate(2012, 10, 1)).size(), 0);
    }

    // Rows read "ser|name|due|paid|balance", the largest due first.
    void followUp_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("rows");
        // Sorted by serial the rows would run 1, 2, 3; by due they run 500, 300, 50. Teacher
        // 0000001 was paid 400 against 300, so his balance is negative.
        QTest::newRow("october") << QDate(2012, 10, 1) << QDate(2012, 10, 31)
                                 << QStringList{"0000002|ب|500|0|500", "0000001|أ|300|400|-100", "0000003|ج|50|0|50"};
        // Teacher 0000001's line of 1 October drops out though it has the same month number 10, so
        // the line's date decides and not its month.
        QTest::newRow("one day") << QDate(2012, 10, 31) << QDate(2012, 10, 31) << QStringList{"0000002|ب|500|0|500"};
        QTest::newRow("reversed period") << QDate(2012, 10, 31) << QDate(2012, 10, 1) << QStringList{};
    }
    void followUp()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        PayYear year;
        year.teacher(QStringLiteral("0000001"), QStringLiteral("أ"));
        // Inactive, yet he keeps his row in the follow-up, unlike in the lookup by serial or
        // phone.
        year.teacher(QStringLiteral("0000002"), QStringLiteral("ب"), QString(), QStringLiteral("0"));
        year.teacher(QStringLiteral("0000003"), QStringLiteral("ج"));
        year.teacher(QStringLiteral("0000004"), QStringLiteral("د"));
        year.teacher(QStringLiteral("0000005"), QStringLiteral("هـ"));
        // For 0000003 only bonus and arrears count, 40 + 10 = 50, while the 5 hours add nothing;
        // this is the reverse of duesOf(), which leaves those two out of a percentage line.
        // 0000004 has the same hours without them, so his due is 0 and he gets no row.
        for (const char *line : {"0000001,h,X,9,50,0,0,2012-09-30", "0000001,h,X,10,300,0,0,2012-10-01",
                                 "0000001,h,X,11,100,0,0,2012-11-01", "0000002,m,X,10,500,0,0,2012-10-31",
                                 "0000003,p,X,10,5,40,10,2012-10-15", "0000004,p,X,10,5,0,0,2012-10-15"})
            year.line(QString::fromUtf8(line));
        slip(year, QStringLiteral("0000001"), QStringLiteral("400"), QStringLiteral("2012-10-05"));
        // A payment alone gives no row: 0000005 has no register line and is not listed, though he
        // was paid within October.
        slip(year, QStringLiteral("0000005"), QStringLiteral("100"), QStringLiteral("2012-10-05"));
        // Dated one day after October, so 0000003 still shows 0 paid.
        slip(year, QStringLiteral("0000003"), QStringLiteral("20"), QStringLiteral("2012-11-01"));
        QStringList rows;
        for (const Balance &b : balancesBetween(year.context->year(), from, to))
            rows << QStringList{b.ser, b.nom, b.due.toText(), b.paid.toText(), b.balance().toText()}.join(u'|');
        QTEST(rows, "rows");
    }
};

QALVOR_TEST(TeacherPaymentsTest)
#include "teacherpayments_test.moc"
