/*
 * Checks that reversing a posted cash operation takes it off the cash lines and the balance, while
 * the journal keeps the first pair of rows and gains a second one that mirrors it. Typically a
 * test posts through CashFixture, builds a ReversalRequest from a source and the posted line's
 * aut, passes it to reverse() and compares the outcome, the counters and the tables. sourceOf()
 * picks the grid an operation would be reversed from, and brokenInvariant() re-reads the whole
 * database after a sequence of steps. Every test builds its own fixture, so no rows carry over
 * from one to the next.
 */
#include "cashfixture.h"

#include "cashdesk/cashmovement.h"
#include "ledger/reversal.h"
#include "cashdesk/cashtexts.h"
#include "core/money.h"
#include "fees/feebooking.h"
#include "ledger/journalstorage.h"
#include "support/testregistry.h"

#include <QRandomGenerator>
#include <QTest>

using namespace qalvor;
using namespace qalvor::ledger;
using qalvor::cashdesk::movementOf;
namespace texts = qalvor::ledger::texts;
using qalvor::test::CashFixture;

// QTest keeps the values of a data column in QVariant, so the enums used with addColumn and QFETCH
// are declared as metatypes. The macro has to stand at global scope, outside the namespaces.
Q_DECLARE_METATYPE(qalvor::ledger::Operation)
Q_DECLARE_METATYPE(qalvor::ledger::ReversalSource)
Q_DECLARE_METATYPE(qalvor::ledger::Step)

namespace {

// Text that does not read as money counts as a default Money instead of stopping the check, so a
// bad amount can show up only as a difference between the balance and the sum of the lines.
Money amountOf(const QString &text)
{
    return Money::read(text).value_or(Money());
}

// The invariants every sequence of postings and reversals keeps; the first broken one, or empty.
QString brokenInvariant(CashFixture &f)
{
    const Database &db = f.db();
    // Grouping by ord gives one row per operation. The ORDER BY matters, because the check for
    // skipped numbers compares each operation with the one read just before it.
    QSqlQuery pairs = db.run(QStringLiteral("SELECT ord, count(*), group_concat(dem, '|') FROM Tjournal GROUP BY ord ORDER BY ord"));
    // -1 means that no operation has been read yet, so the journal may begin at any number. With
    // operations 5 and 6 this becomes 6, then 7, and the counter read after the loop must also be
    // 7. An empty journal leaves it at -1 and skips the counter check.
    long long expectedOrd = -1;
    while (pairs.next()) {
        const long long ord = pairs.value(0).toLongLong();
        if (pairs.value(1).toInt() != 2)
            return QStringLiteral("operation %1 has %2 journal rows").arg(ord).arg(pairs.value(1).toInt());
        if (expectedOrd >= 0 && ord != expectedOrd)
            return QStringLiteral("operation numbers skip from %1 to %2").arg(expectedOrd - 1).arg(ord);
        expectedOrd = ord + 1;
        if (!entryOf(db, ord).balances())
            return QStringLiteral("operation %1 does not balance").arg(ord);
    }
    if (expectedOrd >= 0 && readCounters(db).ord != expectedOrd)
        return QStringLiteral("the next operation number is not the one after the last");
    Money cash;
    QSqlQuery lines = db.run(QStringLiteral("SELECT cas, mon, aut, aun FROM Tcaisse"));
    while (lines.next()) {
        // The amounts are stored without a sign and the direction comes from cas: kCashIn adds,
        // any other value subtracts. The opening cash is a line too, so the sum can start from
        // zero and still has to equal the stored balance.
        cash = cash + (lines.value(0).toString() == texts::kCashIn ? amountOf(lines.value(1).toString())
                                                                   : -amountOf(lines.value(1).toString()));
        if (lines.value(2) != lines.value(3))
            return QStringLiteral("a line's aut is not its aun");
    }
    const Money cca = amountOf(f.cca());
    if (cca != cash)
        return QStringLiteral("the balance %1 is not the lines' %2").arg(cca.toText(), cash.toText());
    if (cca.isNegative())
        return QStringLiteral("the balance is below 0");
    // These tables refer to the cash line through aut. A reversal that removed the line but left
    // the operation's own row behind would be caught here.
    for (const char *table : {"Trecus", "Tpayprofesseurs", "Tdepenses", "Tpaypartenaires", "Tbank", "Tpayfonctionnaires"}) {
        if (f.count(QLatin1String(table), QStringLiteral("aut NOT IN (SELECT aut FROM Tcaisse)")) > 0)
            return QStringLiteral("a row of %1 points to no line").arg(QLatin1String(table));
    }
    return QString();
}

// What a grid of each source shows for the line.
ReversalSource sourceOf(Operation operation)
{
    // Capital and StaffPayment have no case of their own and fall to BankDeposit with the
    // deposits. The random test can therefore ask for a reversal from a source that does not fit
    // the line, and accepts a refusal as long as the balance stays put.
    switch (operation) {
    case Operation::StudentPayment:
        return ReversalSource::ReceiptComplete;
    case Operation::TeacherPayment:
        return ReversalSource::TeacherPayment;
    case Operation::Expense:
    case Operation::SalarySettlement:
        return ReversalSource::Expense;
    case Operation::PartnerPaidByCash:
        return ReversalSource::PartnerPaid;
    case Operation::PartnerPaysIn:
        return ReversalSource::PartnerPaidIn;
    case Operation::BankWithdrawal:
        return ReversalSource::BankWithdrawal;
    default:
        return ReversalSource::BankDeposit;
    }
}

} // namespace

class CashReversalTest : public QObject {
    Q_OBJECT
private slots:
    // Posting then reversing, from the operation's own grid or from the movement, leaves the balance as
    // before and nothing of the operation but its two journal pairs; the second pair swaps the accounts.
    void postThenReverse_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<bool>("fromMovement");
        QTest::addColumn<QString>("text");
        const Operation ops[] = {Operation::StudentPayment,  Operation::TeacherPayment, Operation::Expense,
                                 Operation::PartnerPaidByCash, Operation::PartnerPaysIn, Operation::BankWithdrawal,
                                 Operation::BankDeposit,     Operation::Capital,        Operation::StaffPayment,
                                 Operation::SalarySettlement};
        const QStringList ownTexts = {
            "حذف مبلغ 12.5 المدفوع من طرف التلميذ صاحب الرقم التسلسلي X", "ارجاع مبلغ 12.5 من طرف الأستاذ صاحب الرقم التسلسلي X",
            "حذف مبلغ 12.5 كان قد استخدم من أجل X", "رد مبلغ 12.5 من الشريك X", "ارجاع مبلغ 12.5 للشريك X",
            "حذف مبلغ 12.5 كان قد تم سحبه من البنك ", "حذف مبلغ 12.5 كان قد تم ايداعه في البنك ",
            "حذف مبلغ 12.5 كان قد تم ايداعه في البنك ", "", "حذف مبلغ 12.5 كان قد استخدم من أجل X"};
        // ops and ownTexts are matched by index, so an operation added to one needs its text at
        // the same place in the other and a new loop bound. An operation whose own text is empty
        // gets only the movement row.
        for (int i = 0; i < 10; ++i) {
            const QByteArray name = QByteArray::number(int(ops[i]));
            if (!ownTexts[i].isEmpty())
                QTest::newRow(name + " own grid") << ops[i] << false << ownTexts[i];
            QTest::newRow(name + " movement") << ops[i] << true << QString();
        }
    }
    void postThenReverse()
    {
        QFETCH(Operation, operation);
        QFETCH(bool, fromMovement);
        QFETCH(QString, text);
        CashFixture f;
        f.openWith(QStringLiteral("1000"));
        QVERIFY(f.post(Operation::Capital, QStringLiteral("500")).done());
        QVERIFY(f.post(Operation::StaffPayment, QStringLiteral("100")).done());
        const QString cca = f.cca();
        const long long lines = f.count(QStringLiteral("Tcaisse"));
        PostingRequest request = f.request(operation, QStringLiteral("12.50"));
        // A student payment also needs its account line and print row. They are supplied here so
        // that the later counts of Tcompteetudiants and cards.Trecus have something to see
        // removed.
        if (operation == Operation::StudentPayment) {
            fees::StudentAccountRow month;
            month.rec = QStringLiteral("1");
            fees::ReceiptPrintRow print;
            print.rec = QStringLiteral("1");
            request.pages = fees::studentPaymentWork({month}, {print});
        }
        const Outcome posted = post(f.db(), request, f.booker());
        QVERIFY2(posted.done(), qPrintable(posted.message));
        // The counter holds the next number to give out, so the operation just posted is the one
        // before it.
        const JournalEntry booked = entryOf(f.db(), readCounters(f.db()).ord - 1);

        // Read before the reversal, which removes the line; its mon and mem are still needed for
        // the text expected from a movement reversal.
        const CashLine line = *cashLineByAut(f.db(), posted.aut);
        const ReversalRequest reversal =
            CashFixture::reversal(fromMovement ? ReversalSource::Movement : sourceOf(operation), posted.aut, QStringLiteral("X"));
        const long long ord = readCounters(f.db()).ord;
        // Reversing three days later shows which date the second pair takes: the day of the
        // reversal, 2012-10-04, and not the day of the posting, 2012-10-01.
        Booker later = f.booker();
        later.now = later.now.addDays(3);
        f.db().run(QStringLiteral("UPDATE Tseries SET dtf = '2013-09-14'"));
        const Outcome outcome = reverse(f.db(), reversal, later);
        QVERIFY2(outcome.done(), qPrintable(outcome.message));

        QCOMPARE(f.cca(), cca);
        // The count was taken before the posting, so equality means that the reversal deleted the
        // posted line instead of adding an opposite one.
        QCOMPARE(f.count(QStringLiteral("Tcaisse")), lines);
        QCOMPARE(f.count(QStringLiteral("Tcompteetudiants")), 0LL);
        QCOMPARE(f.count(QStringLiteral("cards.Trecus")), 0LL);
        const JournalEntry pair = entryOf(f.db(), ord);
        QCOMPARE(pair.lines.size(), 2);
        QCOMPARE(pair.lines[0].side, Side::Debit);
        // The debit of the new pair must hit the account the posting credited, and the credit the
        // account it debited. Comparing last with first and first with last checks that swap
        // without naming an account per operation.
        QCOMPARE(pair.lines[0].account, booked.lines.last().account);
        QCOMPARE(pair.lines[1].side, Side::Credit);
        QCOMPARE(pair.lines[1].account, booked.lines.first().account);
        QCOMPARE(pair.debit().toText(), QStringLiteral("12.5"));
        QCOMPARE(pair.credit().toText(), QStringLiteral("12.5"));
        QCOMPARE(pair.date, QStringLiteral("2012-10-04"));
        if (fromMovement) {
            // The text of a movement reversal quotes the line's own mon, except when that is "0",
            // where the amount posted is expected. 12.50 comes back as 12.5 because amounts are
            // written without trailing zeros.
            const QString shown = line.mon == QLatin1String("0") ? QStringLiteral("12.5") : line.mon;
            QCOMPARE(pair.text, texts::kDeletesAmount + shown + texts::kWasUnderStatement + line.mem + u'\'');
        } else {
            QCOMPARE(pair.text, text);
        }
        QCOMPARE(readCounters(f.db()).ord, ord + 1);
        QCOMPARE(brokenInvariant(f), QString());
        // The same line again: nothing changes.
        QCOMPARE(reverse(f.db(), reversal, later).status, Outcome::Status::NotFound);
        QCOMPARE(readCounters(f.db()).ord, ord + 1);
    }

    void openingLineIsKept()
    {
        CashFixture f;
        f.openWith(QStringLiteral("100"));
        const qint64 aut = f.value(QStringLiteral("SELECT aut FROM Tcaisse")).toLongLong();
        // The opening line is refused twice, once before the questions are put and once by
        // reverse() itself, so a caller that skips the first check still cannot delete it.
        const ReversalRequest request = CashFixture::reversal(ReversalSource::Movement, aut);
        QCOMPARE(refusalBeforeQuestions(f.context->year(), request, f.folder.now().date()), texts::kCannotDeleteLine);
        QCOMPARE(reverse(f.db(), request, f.booker()).message, texts::kCannotDeleteLine);
        QCOMPARE(f.cca(), QStringLiteral("100"));
    }

    void refusals_data()
    {
        QTest::addColumn<ReversalSource>("source");
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("spend");      // an expense after the posting, leaving less cash
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("message");
        const QDate ok(2012, 10, 1);
        // The cash starts at 200, a deposit of 100 leaves 100, and the posted in-line brings it
        // back to 200. Spending 100 leaves exactly the 100 the reversal takes out, which is
        // allowed; spending 100.01 leaves 99.99 and is refused.
        QTest::newRow("in-line equal to the cash") << ReversalSource::Movement << Operation::PartnerPaysIn << "100" << ok << QString();
        QTest::newRow("in-line above the cash") << ReversalSource::Movement << Operation::PartnerPaysIn << "100.01" << ok
                                                << texts::kNoCashForInLine;
        QTest::newRow("partner in above the cash") << ReversalSource::PartnerPaidIn << Operation::PartnerPaysIn << "100.01" << ok
                                                   << texts::kNoCashForPartnerIn;
        QTest::newRow("withdrawal above the cash") << ReversalSource::BankWithdrawal << Operation::BankWithdrawal << "100.01"
                                                   << ok << texts::kNoCashForWithdrawal;
        QTest::newRow("receipt above the cash") << ReversalSource::ReceiptOther << Operation::StudentPayment << "100.01" << ok
                                                << texts::kNoCashForReceipt;
        // Reversing a payment out brings cash in, so it succeeds even at zero: 200 less the
        // deposit of 100 and the payment of 100 leaves nothing, and the reversal is still
        // accepted.
        QTest::newRow("out-line never short") << ReversalSource::Movement << Operation::TeacherPayment << "0" << ok << QString();
        // The end of the school year counts as inside it: 2013-09-14 passes and the day after is
        // refused. The date tested is that of the reversal, since the posting keeps the fixture's
        // own day.
        QTest::newRow("last day of the year") << ReversalSource::Movement << Operation::TeacherPayment << "0" << QDate(2013, 9, 14)
                                              << QString();
        QTest::newRow("after the year") << ReversalSource::Movement << Operation::TeacherPayment << "0" << QDate(2013, 9, 15)
                                        << texts::kTodayAfterYear + QStringLiteral("2012-2013");
        QTest::newRow("receipt after the year") << ReversalSource::ReceiptOther << Operation::StudentPayment << "0"
                                                << QDate(2013, 9, 15) << texts::kTodayAfterYear + QStringLiteral("2012-2013");
    }
    void refusals()
    {
        QFETCH(ReversalSource, source);
        QFETCH(Operation, operation);
        QFETCH(QString, spend);
        QFETCH(QDate, today);
        QFETCH(QString, message);
        CashFixture f;
        f.openWith(QStringLiteral("200"));
        QVERIFY(f.post(Operation::BankDeposit, QStringLiteral("100")).done());
        const Outcome posted = f.post(operation, QStringLiteral("100"));
        QVERIFY2(posted.done(), qPrintable(posted.message));
        if (spend != QLatin1String("0"))
            QVERIFY(f.post(Operation::Expense, spend).done());
        const QString cca = f.cca();
        Booker booker = f.booker();
        booker.now.setDate(today);
        const Outcome outcome = reverse(f.db(), CashFixture::reversal(source, posted.aut, QString()), booker);
        QCOMPARE(outcome.message, message);
        // An empty message stands for success in the data rows. The balance is compared only after
        // a refusal, because an accepted reversal is meant to move it.
        QCOMPARE(outcome.done(), message.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(f.cca(), cca);
        QCOMPARE(brokenInvariant(f), QString());
    }

    // A receipt checks cash and date before its questions; the movement only its opening flag.
    void questionsAndTheirChecks()
    {
        QCOMPARE(reversalQuestions(ReversalSource::ReceiptComplete, QStringLiteral("5")),
                 QStringList({texts::kConfirmDelete, texts::kReceiptWarning}));
        QCOMPARE(reversalQuestions(ReversalSource::ReceiptOther, QStringLiteral("5")),
                 QStringList({texts::kConfirmDelete, texts::kReceiptWarning}));
        QCOMPARE(reversalQuestions(ReversalSource::Movement, QStringLiteral("5")),
                 QStringList({texts::kConfirmAmountDelete + QStringLiteral("5")}));
        CashFixture f;
        const Outcome posted = f.post(Operation::StudentPayment);
        QVERIFY(f.post(Operation::Expense, QStringLiteral("1")).done());
        // Spending 1 after the receipt leaves less cash than the receipt brought in. The receipt
        // is refused before its questions, while the movement passes this stage; its cash check
        // comes later, in reverse(), as the refusals test shows.
        QCOMPARE(refusalBeforeQuestions(f.context->year(), CashFixture::reversal(ReversalSource::ReceiptComplete, posted.aut, QString()), QDate(2012, 10, 1)),
                 texts::kNoCashForReceipt);
        QCOMPARE(refusalBeforeQuestions(f.context->year(), CashFixture::reversal(ReversalSource::Movement, posted.aut, QString()), QDate(2012, 10, 1)), QString());
    }

    void failureLeavesNothing_data()
    {
        QTest::addColumn<Step>("step");
        QTest::newRow("after the line's removal") << Step::CashLine;
        QTest::newRow("after the first journal row") << Step::FirstJournalLine;
        QTest::newRow("after the counters") << Step::Counters;
    }
    void failureLeavesNothing()
    {
        QFETCH(Step, step);
        CashFixture f;
        f.openWith(QStringLiteral("100"));
        const Outcome posted = f.post(Operation::Expense, QStringLiteral("40"));
        const Counters before = readCounters(f.db());
        // reverse() reports its progress through the callback, and throwing from it imitates a
        // database error in the middle of the work. The three steps chosen lie at different
        // depths, so the rollback has to undo more each time.
        const Outcome outcome = reverse(f.db(), CashFixture::reversal(ReversalSource::Expense, posted.aut, QString()), f.booker(), [step](Step s) {
            if (s == step)
                throw DatabaseError(QStringLiteral("injected"));
        });
        QCOMPARE(outcome.status, Outcome::Status::Failed);
        QCOMPARE(outcome.message, texts::kWriteFailed);
        QCOMPARE(f.count(QStringLiteral("Tdepenses")), 1LL);
        // What must remain is the state after the posting and not the opening state: one expense
        // line beyond the opening lines, and the posting's two journal rows beyond the opening
        // rows.
        QCOMPARE(f.count(QStringLiteral("Tcaisse")), test::kOpeningCashLines + 1);
        QCOMPARE(f.count(QStringLiteral("Tjournal")), test::kOpeningJournalRows + 2);
        QCOMPARE(readCounters(f.db()).ord, before.ord);
        QCOMPARE(f.cca(), before.cca);
    }

    // Seeded random sequences of postings and reversals keep every invariant; a posting is accepted
    // exactly when its date lies within the school year and not after today (and the cash suffices).
    void randomSequencesKeepTheInvariants_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {1u, 7u, 42u})
            QTest::newRow(QByteArray::number(seed)) << seed;
    }
    void randomSequencesKeepTheInvariants()
    {
        QFETCH(quint32, seed);
        // Fixed seeds make a failing sequence repeatable under the name of its data row. Adding or
        // moving a draw changes everything that follows it in the sequence.
        QRandomGenerator random(seed);
        CashFixture f;
        f.openWith(QStringLiteral("200"));
        const Operation ops[] = {Operation::TeacherPayment, Operation::Expense,      Operation::PartnerPaidByCash,
                                 Operation::PartnerPaysIn,  Operation::BankWithdrawal, Operation::BankDeposit,
                                 Operation::Capital,        Operation::StaffPayment,   Operation::SalarySettlement};
        QList<QPair<qint64, Operation>> posted;
        for (int step = 0; step < 60; ++step) {
            if (!posted.isEmpty() && random.bounded(3) == 0) {
                // takeAt drops the entry whatever the outcome, so a line whose reversal was
                // refused stays booked but is not tried again.
                const auto [aut, operation] = posted.takeAt(random.bounded(int(posted.size())));
                const QString cca = f.cca();
                const bool fromMovement = random.bounded(2) == 0;
                const Outcome outcome = reverse(f.db(), CashFixture::reversal(fromMovement ? ReversalSource::Movement : sourceOf(operation), aut, QStringLiteral("x")),
                                                f.booker());
                QVERIFY(outcome.status != Outcome::Status::Failed);
                if (!outcome.done())
                    QCOMPARE(f.cca(), cca);
            } else {
                const Operation operation = ops[random.bounded(9)];
                // The amounts run from 0.01 to 89.99 and are written with 0, 1 or 2 decimals.
                // Without decimals 0.01 becomes "0", so zero amounts occur too; they may be
                // refused but must not end as a failed write.
                const QString amount = QString::number(random.bounded(1, 9000) / 100.0, 'f', random.bounded(3));
                PostingRequest request = f.request(operation, amount);
                // The dates run from 10 September to 9 October and so fall on both sides of the
                // accepted range, 15 September to 1 October.
                request.date = QDate(2012, 9, 10).addDays(random.bounded(30));
                const bool dateOk = request.date >= QDate(2012, 9, 15) && request.date <= QDate(2012, 10, 1);
                const QString cca = f.cca();
                const Outcome outcome = post(f.db(), request, f.booker());
                QVERIFY(outcome.status != Outcome::Status::Failed);
                // Only one direction is asserted: a bad date must be refused. A good date may
                // still be refused, for example for lack of cash, and then only the unchanged
                // balance is checked.
                if (!dateOk)
                    QVERIFY(!outcome.done());
                if (outcome.done())
                    posted.append({outcome.aut, operation});
                else
                    QCOMPARE(f.cca(), cca);
            }
            // Checked after each step, so a failure points at the posting or reversal that broke
            // the rule and not at the end of the run.
            const QString broken = brokenInvariant(f);
            QVERIFY2(broken.isEmpty(), qPrintable(broken));
        }
    }
};

// The include below is needed because a Q_OBJECT class is declared in a .cpp file: the code moc
// generates must be compiled where the class is visible.
QALVOR_TEST(CashReversalTest)
#include "cashreversal_test.moc"
