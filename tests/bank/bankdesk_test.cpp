/*
 * Tests the bank desk: saving withdrawals, deposits and capital, deleting them, the history by
 * period and the printed list. Bookings go through save() with the fixture's booker, and
 * openWith() has to run first, because a deposit is paid out of the cash box. The tests then read
 * Tcaisse, Tjournal and Tbank, which one operation writes together. footprint() shows that a
 * refusal changed nothing, brokenBooks() checks the three tables against each other, and lines()
 * and staged() turn rows into texts that compare whole.
 */
#include "cashfixture.h"

#include "bank/bankdesk.h"
#include "bank/bankhistory.h"
#include "bank/bankreport.h"
#include "bank/bankstorage.h"
#include "bank/banktexts.h"
#include "ledger/amounts.h"
#include "platform/reportrenderer.h"
#include "platform/reportservice.h"
#include "support/reportcapture.h"
#include "support/testregistry.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace qalvor;
using namespace qalvor::bank;
using qalvor::ledger::Outcome;
using qalvor::test::CashFixture;

namespace {

// Has to agree with the fixture's clock: an entry dated one day later is expected to be refused as
// after today.
const QDate kToday(2012, 10, 1);

// The statement is always the same non-empty text, so its check passes, and printedList() expects
// that very text in the staged rows.
BankEntry entry(const QString &code, const QString &amount, const QString &type, const QDate &date = kToday)
{
    return {code, QStringLiteral("بيان"), amount, type, date};
}

Outcome save(CashFixture &f, const BankEntry &e)
{
    return saveBankOperation(f.context->year(), e, f.booker());
}

// Code 52 belongs to deposits, 51 to withdrawals and 53 to capital. The amount leaves the cash
// box, so the box must hold at least that much.
Outcome deposit(CashFixture &f, const QString &amount, const QDate &date = kToday)
{
    return save(f, entry(QStringLiteral("52"), amount, texts::kDeposit, date));
}

// The amount comes out of the bank and into the cash box, so earlier deposits or capital must
// cover it.
Outcome withdraw(CashFixture &f, const QString &amount)
{
    return save(f, entry(QStringLiteral("51"), amount, texts::kWithdrawal));
}

// The rows every booking writes, counted together: a refusal leaves them all as they were.
QString footprint(CashFixture &f)
{
    // The balance and the last number stand beside the counts because both sit in Tseries, where a
    // change adds no row.
    return QStringLiteral("%1/%2/%3/%4/%5")
        .arg(f.count(QStringLiteral("Tcaisse")))
        .arg(f.count(QStringLiteral("Tjournal")))
        .arg(f.count(QStringLiteral("Tbank")))
        .arg(f.cca())
        .arg(f.value(QStringLiteral("SELECT ord FROM Tseries")).toString());
}

// One text per row, such as "opening|0.1|2012-09-15|1". A row with an empty act ends in a bar.
QStringList lines(const QList<BankRow> &rows)
{
    QStringList out;
    for (const BankRow &r : rows)
        out << r.dec + u'|' + r.mon + u'|' + r.dat + u'|' + r.act;
    return out;
}

QStringList staged(CashFixture &f)
{
    // The first five columns repeat the period and the three figures on every row. The next three
    // belong to a deposit and the last three to a withdrawal. Ordering by rowid keeps the order in
    // which the rows were staged.
    QSqlQuery rows = f.db().run(QStringLiteral("SELECT dat1, dat2, dep, Ret, cre, ded, Mod, dad, der, mor, dar FROM cards.Tbanks ORDER BY rowid"));
    QStringList out;
    while (rows.next()) {
        QStringList cells;
        for (int i = 0; i < 11; ++i)
            cells << rows.value(i).toString();
        out << cells.join(u'|');
    }
    return out;
}

// The first broken rule of the books, or empty: the cash balance is the cash lines' in minus out and
// never below zero, every operation's two journal lines carry one amount, and the bank's balance over
// its rows is the bank account's debits minus its credits.
QString brokenBooks(CashFixture &f)
{
    const Database &db = f.db();
    Money cash;
    QSqlQuery lines = db.run(QStringLiteral("SELECT cas, mon FROM Tcaisse"));
    while (lines.next()) {
        const Money amount = ledger::storedAmount(lines.value(1).toString());
        // A line that is not marked as cash in is subtracted. The zero line that capital writes
        // changes nothing.
        cash = lines.value(0).toString() == texts::kCashIn ? cash + amount : cash - amount;
    }
    // Compared as amounts and not as texts, so the way a number is written does not matter.
    if (ledger::storedAmount(f.cca()) != cash || cash.isNegative())
        return QStringLiteral("cash balance %1, lines %2").arg(f.cca(), cash.toText());
    QSqlQuery pairs = db.run(QStringLiteral("SELECT ord, count(*), group_concat(cre, '|'), group_concat(deb, '|') FROM Tjournal GROUP BY ord"));
    while (pairs.next()) {
        const QStringList cre = pairs.value(2).toString().split(u'|');
        const QStringList deb = pairs.value(3).toString().split(u'|');
        // The first line's cre is held against the second line's deb: 12.5 in the one needs 12.5
        // in the other. An operation with one line or three fails on the count alone.
        if (pairs.value(1).toInt() != 2 || ledger::storedAmount(cre.value(0)) != ledger::storedAmount(deb.value(1)))
            return QStringLiteral("operation %1 does not balance").arg(pairs.value(0).toLongLong());
    }
    Money bank;
    QSqlQuery entries = db.run(QStringLiteral("SELECT cre, deb FROM Tjournal WHERE com = ?"), {texts::kAccountBank});
    // On the bank's account cre raises the balance and deb lowers it: 25 in cre and 12.5 in deb
    // leave 12.5.
    while (entries.next())
        bank = bank + ledger::storedAmount(entries.value(0).toString()) - ledger::storedAmount(entries.value(1).toString());
    // The history adds up Tbank while the sum above comes from Tjournal, so a booking that reached
    // only one of them shows here.
    if (bankHistory(f.context->year()).balance() != bank)
        return QStringLiteral("bank rows %1, bank account %2").arg(bankHistory(f.context->year()).balance().toText(), bank.toText());
    return QString();
}

} // namespace

// Each test function builds its own CashFixture, so every data row starts from books that no other
// row has touched.
class BankDeskTest : public QObject {
    Q_OBJECT
private slots:
    // Each refusal in the order the save checks, with its message; nothing is written.
    void refusalsInOrder_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("message");
        const QString year = QStringLiteral("2012-2013");
        const QString w = texts::kWithdrawal;
        const QString d = texts::kDeposit;
        const QString c = texts::kCapital;
        // Everything but the date is missing, and the code is asked for first.
        QTest::newRow("no code, nothing else") << "" << "" << "" << "" << kToday << texts::kChooseCode;
        QTest::newRow("no statement before no amount") << "52" << " " << "" << d << kToday << texts::kEnterOperationStatement;
        QTest::newRow("no type") << "52" << "s" << "5" << "" << kToday << texts::kChooseOperationType;
        QTest::newRow("no amount, withdrawal") << "51" << "s" << "  " << w << kToday << texts::kEnterBankAmount + w;
        // The message for capital does not begin with kEnterBankAmount as the one for a withdrawal
        // does, so its text is spelled out.
        QTest::newRow("no amount, capital") << "53" << "s" << "" << c << kToday << QStringLiteral("ادخل مبلغ ال") + c;
        // The fixture's code 31 does not belong to the bank, and the answer is the same as for no
        // code at all.
        QTest::newRow("code of another category") << "31" << "s" << "5" << d << kToday << texts::kChooseCode;
        // Breaks two rules at once: 70.01 is one cent more than the bank's 70, and the date lies
        // before the year. The limit has to answer.
        QTest::newRow("withdrawal beyond the bank, before the date") << "51" << "s" << "70.01" << w << QDate(2012, 9, 1)
                                                                    << texts::kBankHoldsOnly + "70";
        // The cash box holds 120 less the 70 deposited, so 50.01 is one cent too much.
        QTest::newRow("deposit beyond the cash, before the date") << "52" << "s" << "50.01" << d << QDate(2012, 9, 1)
                                                                 << texts::kNoCash;
        // The year runs from 2012-09-15 to 2013-09-14, so this row and the next stand one day
        // outside either end.
        QTest::newRow("before the year") << "53" << "s" << "5" << c << QDate(2012, 9, 14) << texts::kDateBeforeYear + year;
        // This date is after today as well, so the message also shows that the year is checked
        // before today.
        QTest::newRow("after the year") << "53" << "s" << "5" << c << QDate(2013, 9, 15) << texts::kDateAfterYear + year;
        QTest::newRow("after today") << "53" << "s" << "5" << c << QDate(2012, 10, 2) << texts::kDateAfterToday;
    }

    void refusalsInOrder()
    {
        QFETCH(QString, code);
        QFETCH(QString, statement);
        QFETCH(QString, amount);
        QFETCH(QString, type);
        QFETCH(QDate, date);
        QFETCH(QString, message);
        CashFixture f;
        // Leaves 50 in the cash box and 70 in the bank, the two limits that the rows above exceed
        // by a cent.
        f.openWith(QStringLiteral("120"));
        QVERIFY(deposit(f, QStringLiteral("70")).done());
        const QString before = footprint(f);
        const Outcome outcome = save(f, {code, statement, amount, type, date});
        QCOMPARE(outcome.status, Outcome::Status::Refused);
        QCOMPARE(outcome.message, message);
        QCOMPARE(footprint(f), before);
    }

    // What one save of each kind writes, linked by the cash line's number.
    void bookedRows_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("cashLine");
        QTest::addColumn<QString>("cca");
        // Each row starts with 75 in the cash box and 25 in the bank. Withdrawing 12.5 brings the
        // box to 87.5, and depositing it brings the box to 62.5.
        QTest::newRow("withdrawal") << "51" << texts::kWithdrawal << "12.5|" + texts::kCashIn << "87.5";
        QTest::newRow("deposit") << "52" << texts::kDeposit << "12.5|" + texts::kCashOut << "62.5";
        // Capital goes to the bank without passing through the cash box, so the box stays at 75. A
        // cash line of 0 is still written, and its number links the bank row.
        QTest::newRow("capital") << "53" << texts::kCapital << "0|" + texts::kCashOut << "75";
    }

    void bookedRows()
    {
        QFETCH(QString, code);
        QFETCH(QString, type);
        QFETCH(QString, cashLine);
        QFETCH(QString, cca);
        CashFixture f;
        f.openWith(QStringLiteral("100"));
        QVERIFY(deposit(f, QStringLiteral("25")).done());
        // The spaces and the last zero must not reach the tables: the amount is stored as 12.5 and
        // the statement without its outer spaces.
        const Outcome outcome = save(f, {code, QStringLiteral("  دفعة أولى "), QStringLiteral(" 12.50 "), type, kToday});
        QVERIFY2(outcome.done(), qPrintable(outcome.message));
        QCOMPARE(f.cca(), cca);
        QCOMPARE(f.value(QStringLiteral("SELECT mon || '|' || cas FROM Tcaisse WHERE aut = ?"), {outcome.aut}).toString(), cashLine);
        QCOMPARE(f.value(QStringLiteral("SELECT dec || '|' || Mod || '|' || mon || '|' || dat || '|' || ger FROM Tbank WHERE aut = ?"),
                         {outcome.aut})
                     .toString(),
                 QStringLiteral("دفعة أولى|") + type + QStringLiteral("|12.5|2012-10-01|admin"));
        // The newest operation has two lines, and adding cre and deb finds the 12.5 on whichever
        // side a line carries it.
        QCOMPARE(f.count(QStringLiteral("Tjournal"), QStringLiteral("cre + deb = 12.5 AND ord = (SELECT max(ord) FROM Tjournal)")), 2LL);
    }

    // The limit is the balance over every bank row, whatever period the tab shows, and the refusal
    // quotes it; deleting a deposit may leave the balance below zero.
    void balanceAndLimit()
    {
        CashFixture f;
        f.openWith(QStringLiteral("1000"));
        QVERIFY(deposit(f, QStringLiteral("100"), QDate(2012, 9, 20)).done());
        const Outcome recent = deposit(f, QStringLiteral("50"));
        QVERIFY(recent.done());
        // This period leaves out the 100 of 20 September and shows 50, while the bank holds 150.
        const BankHistory today = bankHistory(f.context->year(), Period{kToday, kToday});
        QCOMPARE(today.balance().toText(), QStringLiteral("50"));
        // More than the 50 shown, but within the 150 held, so it is booked and leaves 30.
        QVERIFY(withdraw(f, QStringLiteral("120")).done());
        QCOMPARE(withdraw(f, QStringLiteral("30.01")).message, texts::kBankHoldsOnly + QStringLiteral("30"));
        // The whole balance may be withdrawn; the limit refuses only what goes beyond it.
        QVERIFY(withdraw(f, QStringLiteral("30")).done());

        // The 50 has already been withdrawn, but the deposit can still be deleted. What remains is
        // 100 in and 150 out.
        QVERIFY(deleteBankOperation(f.context->year(), BankGrid::Deposits, recent.aut, f.booker()).done());
        const BankHistory all = bankHistory(f.context->year());
        QCOMPARE(all.deposited.toText(), QStringLiteral("100"));
        QCOMPARE(all.withdrawn.toText(), QStringLiteral("150"));
        QCOMPARE(all.balance().toText(), QStringLiteral("-50"));
        // Below zero even 1 is refused, and the message quotes the negative balance.
        QCOMPARE(withdraw(f, QStringLiteral("1")).message, texts::kBankHoldsOnly + QStringLiteral("-50"));
    }

    // The reversal of each kind, through the bank's own rows: a withdrawal needs its amount in the
    // cash box, a deposit or capital deletion is never refused for the bank's sake.
    void deletion_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("type");
        // The grid travels as a number and is turned back into a BankGrid for the deletion.
        // Capital is listed with the deposits, so both use that grid.
        QTest::addColumn<int>("grid");
        QTest::addColumn<QString>("spent");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("cca");
        QTest::addColumn<QString>("pair");
        const int w = int(BankGrid::Withdrawals);
        const int d = int(BankGrid::Deposits);
        // The withdrawal brings the cash box to 1000, and spending 500.01 leaves 499.99, one cent
        // less than the deletion has to take back.
        QTest::newRow("withdrawal, cash short") << "51" << texts::kWithdrawal << w << "500.01"
                                                << texts::kNoCashForWithdrawal << "499.99" << "";
        // Spending 500 leaves exactly the 500 needed, so the deletion goes through and empties the
        // box.
        QTest::newRow("withdrawal, cash exact") << "51" << texts::kWithdrawal << w << "500" << "" << "0"
                                                << texts::kAccountBank + "|" + texts::kAccountCash;
        // The second deposit of 500 empties the box, and its deletion brings the 500 back.
        QTest::newRow("deposit") << "52" << texts::kDeposit << d << "" << "" << "500"
                                 << texts::kAccountCash + "|" + texts::kAccountBank;
        // The box holds 500 before and after, since neither booking capital nor deleting it moves
        // cash. The pair therefore names the capital account and not the cash account.
        QTest::newRow("capital") << "53" << texts::kCapital << d << "" << "" << "500"
                                 << texts::kAccountCapital + "|" + texts::kAccountBank;
    }

    void deletion()
    {
        QFETCH(QString, code);
        QFETCH(QString, type);
        QFETCH(int, grid);
        QFETCH(QString, spent);
        QFETCH(QString, message);
        QFETCH(QString, cca);
        QFETCH(QString, pair);
        CashFixture f;
        f.openWith(QStringLiteral("1000"));
        QVERIFY(deposit(f, QStringLiteral("500")).done());
        const Outcome booked = save(f, entry(code, QStringLiteral("500"), type));
        QVERIFY2(booked.done(), qPrintable(booked.message));
        // The expense comes after the booking, because it has to lower the cash that the deletion
        // will look for.
        if (!spent.isEmpty())
            QVERIFY(f.post(ledger::Operation::Expense, spent).done());
        const QString before = footprint(f);
        const Outcome outcome = deleteBankOperation(f.context->year(), BankGrid(grid), booked.aut, f.booker());
        QCOMPARE(outcome.message, message);
        QCOMPARE(f.cca(), cca);
        // A refused deletion has to leave the books alone, so the checks of the reversal below do
        // not apply.
        if (!message.isEmpty()) {
            QCOMPARE(footprint(f), before);
            return;
        }
        QVERIFY(outcome.done());
        QVERIFY(!bankOperationStored(f.context->year(), booked.aut));
        QCOMPARE(f.count(QStringLiteral("Tbank"), QStringLiteral("aut = ?"), {booked.aut}), 0LL);
        // The reversal is the operation with the highest number. Reading its accounts by rowid
        // shows which one stands on the first line.
        const long long ord = f.value(QStringLiteral("SELECT max(ord) FROM Tjournal")).toLongLong();
        QCOMPARE(f.value(QStringLiteral("SELECT group_concat(com, '|') FROM (SELECT com FROM Tjournal WHERE ord = ? ORDER BY rowid)"),
                         {ord})
                     .toString(),
                 pair);
        QCOMPARE(f.count(QStringLiteral("Tjournal"), QStringLiteral("ord = ? AND dat = '2012-10-01' AND cre + deb = 500"), {ord}), 2LL);
    }

    // A deletion whose cash line or bank row is already gone writes nothing.
    void noDoubleReversal_data()
    {
        QTest::addColumn<bool>("lineGone");
        QTest::newRow("second deletion") << true;
        QTest::newRow("bank row gone, line kept") << false;
    }

    void noDoubleReversal()
    {
        QFETCH(bool, lineGone);
        CashFixture f;
        f.openWith(QStringLiteral("100"));
        const Outcome booked = deposit(f, QStringLiteral("40"));
        QVERIFY(booked.done());
        // The first way is a complete deletion. The second removes only the bank row, so the cash
        // line is still there and must not be reversed without it.
        if (lineGone)
            QVERIFY(deleteBankOperation(f.context->year(), BankGrid::Deposits, booked.aut, f.booker()).done());
        else
            removeBankRows(f.db(), booked.aut);
        QVERIFY(!bankOperationStored(f.context->year(), booked.aut));
        const QString before = footprint(f);
        const Outcome again = deleteBankOperation(f.context->year(), BankGrid::Deposits, booked.aut, f.booker());
        // Neither case counts as a refusal: there is nothing left to reverse, and the status says
        // so.
        QCOMPARE(again.status, Outcome::Status::NotFound);
        QCOMPARE(footprint(f), before);
    }

    // A seeded run of saves and deletions of every kind, refused or not, keeps the books whole.
    void randomSequenceKeepsTheBooks()
    {
        CashFixture f;
        f.openWith(QStringLiteral("500"));
        // A fixed seed gives the same sequence on every run, so a step named in a failure can be
        // reached again.
        QRandomGenerator random(20121001);
        const QList<QPair<QString, QString>> kinds = {{QStringLiteral("51"), texts::kWithdrawal},
                                                      {QStringLiteral("52"), texts::kDeposit},
                                                      {QStringLiteral("53"), texts::kCapital}};
        for (int step = 0; step < 150; ++step) {
            // Read anew at each step, since the step before may have added or removed a row. With
            // no rows the step always saves; otherwise about one step in three deletes.
            const QList<BankRow> rows = storedBankRows(f.db());
            if (!rows.isEmpty() && random.bounded(3) == 0) {
                const BankRow &row = rows.at(random.bounded(int(rows.size())));
                const BankGrid grid = row.mod == texts::kWithdrawal ? BankGrid::Withdrawals : BankGrid::Deposits;
                // The outcome is not looked at, here or for the save below: a refusal is a valid
                // step, and what counts is that the books still agree afterwards.
                deleteBankOperation(f.context->year(), grid, row.aut, f.booker());
            } else {
                const auto &[code, type] = kinds.at(random.bounded(int(kinds.size())));
                // The upper bound is excluded, so amounts run from 0.01 to 199.99. Against an
                // opening of 500 this lets bookings succeed as well as run into the limits.
                const QString amount = Money::fromCents(random.bounded(1, 20000)).toText();
                save(f, entry(code, amount, type));
            }
            const QString broken = brokenBooks(f);
            QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(broken)));
        }
        // If nearly every save had been refused, the steps above would have shown little, so a
        // fair number of rows must remain.
        QVERIFY(f.count(QStringLiteral("Tbank")) > 10);
    }

    // The history by period: both ends included, unknown types left out, sums exact.
    void history_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("withdrawals");
        QTest::addColumn<QStringList>("deposits");
        QTest::addColumn<QString>("figures");
        // Invalid dates ask for the history without a period. The figures are deposited, withdrawn
        // and balance: 0.1 + 0.2 + 5000 is 5000.3, and less 0.2 it is 5000.1, with no rounding
        // error from binary fractions.
        QTest::newRow("all") << QDate() << QDate() << QStringList{"b|0.2|2012-09-20|"}
                             << QStringList{"opening|0.1|2012-09-15|1", "a|0.2|2012-09-20|", "k|5000|2012-10-01|"}
                             << "5000.3|0.2|5000.1";
        // Rows dated on the first and on the last day both count, and only the opening of 15
        // September falls out.
        QTest::newRow("ends included") << QDate(2012, 9, 20) << QDate(2012, 10, 1) << QStringList{"b|0.2|2012-09-20|"}
                                       << QStringList{"a|0.2|2012-09-20|", "k|5000|2012-10-01|"} << "5000.2|0.2|5000";
        QTest::newRow("first day only") << QDate(2012, 9, 15) << QDate(2012, 9, 15) << QStringList()
                                        << QStringList{"opening|0.1|2012-09-15|1"} << "0.1|0|0.1";
        // The ends are not swapped: no date lies in such a range, so both lists are empty and the
        // sums are zero.
        QTest::newRow("reversed range") << QDate(2012, 10, 1) << QDate(2012, 9, 15) << QStringList() << QStringList()
                                        << "0|0|0";
    }

    void history()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, withdrawals);
        QFETCH(QStringList, deposits);
        QFETCH(QString, figures);
        CashFixture f;
        // The rows go straight into the bank table without openWith(), so no opening rows of the
        // year mix with them. The fourth has a type that is none of the three, and its 9 must show
        // up in neither list nor sum.
        const QList<BankRow> rows = {{1, QStringLiteral("opening"), texts::kDeposit, QStringLiteral("0.1"), QStringLiteral("2012-09-15"), {}, {}, QStringLiteral("1")},
                                     {2, QStringLiteral("a"), texts::kDeposit, QStringLiteral("0.2"), QStringLiteral("2012-09-20"), {}, {}, {}},
                                     {3, QStringLiteral("b"), texts::kWithdrawal, QStringLiteral("0.2"), QStringLiteral("2012-09-20"), {}, {}, {}},
                                     {4, QStringLiteral("x"), QStringLiteral("تحويل"), QStringLiteral("9"), QStringLiteral("2012-09-20"), {}, {}, {}},
                                     {5, QStringLiteral("k"), texts::kCapital, QStringLiteral("5000"), QStringLiteral("2012-10-01"), {}, {}, {}}};
        for (const BankRow &row : rows)
            addBankRow(f.db(), row);
        // An invalid first date selects the call without a period, which covers every row.
        const BankHistory h = from.isValid() ? bankHistory(f.context->year(), Period{from, to}) : bankHistory(f.context->year());
        QCOMPARE(lines(h.withdrawals), withdrawals);
        QCOMPARE(lines(h.deposits), deposits);
        QCOMPARE(QStringList({h.deposited.toText(), h.withdrawn.toText(), h.balance().toText()}).join(u'|'), figures);
    }

    // The staging table holds exactly what is shown, deposits first, refilled from empty each time;
    // the report reads it back.
    void printedList()
    {
        CashFixture f;
        f.openWith(QStringLiteral("1000"));
        // Deposits of 600 and withdrawals of 75.5 leave the 524.5 that the printed figures show.
        for (const char *amount : {"300", "200", "100"})
            QVERIFY(deposit(f, QLatin1String(amount)).done());
        for (const char *amount : {"50", "25.5"})
            QVERIFY(withdraw(f, QLatin1String(amount)).done());
        const BankHistory shown = bankHistory(f.context->year(), Period{QDate(2012, 9, 15), kToday});
        // Wider than the period the rows were read with. The staged dates must be these, which
        // shows that the list prints the period it is given and does not work it out from the
        // rows.
        const Period period{QDate(2012, 9, 1), QDate(2012, 10, 5)};
        const ShownFigures figures{shown.deposited.toText(), shown.withdrawn.toText(), shown.balance().toText()};
        const QString common = QStringLiteral("2012-09-01|2012-10-05|600|75.5|524.5|");
        // The year's opening rows, of nothing carried, stand first on their sides.
        const QString capital = QStringLiteral("رأس مال من السنةالدراسية 2011-2012|0|2012-09-15");
        // A deposit leaves the last three cells empty and a withdrawal the three before them, so
        // each row fills one side. All deposits come first, in the order in which they were
        // booked.
        const QStringList expected = {common + capital + QStringLiteral("|||"),
                                      common + QStringLiteral("رصيد البنك من السنة الدراسية 2011-2012|0|2012-09-15|||"),
                                      common + QStringLiteral("بيان|300|2012-10-01|||"),
                                      common + QStringLiteral("بيان|200|2012-10-01|||"),
                                      common + QStringLiteral("بيان|100|2012-10-01|||"),
                                      common + QStringLiteral("|||") + capital,
                                      common + QStringLiteral("|||بيان|50|2012-10-01"),
                                      common + QStringLiteral("|||بيان|25.5|2012-10-01")};
        stageBankList(f.context->year(), shown, period, figures);
        // Staged a second time on purpose: rows added to the old ones instead of replacing them
        // would double the list.
        stageBankList(f.context->year(), shown, period, figures);
        QCOMPARE(staged(f), expected);

        // Has to exist before the report is opened, since it collects the documents that
        // reports::open() produces.
        test::CapturedReports captured(*f.context);
        QVERIFY(reports::open(*f.context, kBankReport));
        QCOMPARE(captured.documents.size(), size_t(1));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("Tbanks.pdf"));
        QVERIFY(reports::writePdf(captured.documents.front(), pdf));
        // The text read from the PDF and each expected part go through the same squeezed(), so
        // they are compared in the same form.
        const QString text = test::squeezed(test::pdfText(pdf));
        // The report prints dates as day/month/year, while the staging table holds them as
        // year-month-day.
        for (const QString &part : {texts::kTabBankAccount, QStringLiteral("01/09/2012"), QStringLiteral("05/10/2012"),
                                    texts::kDepositsCaption, texts::kWithdrawalsCaption, QStringLiteral("25.5"),
                                    QStringLiteral("01/10/2012"), texts::kBalanceCaption, QStringLiteral("524.5"),
                                    QStringLiteral("75.5")})
            QVERIFY2(text.contains(test::squeezed(part)), qPrintable(part));

        // Nothing shown: an empty staging table and a report with no lines.
        stageBankList(f.context->year(), {}, period, {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
        QCOMPARE(staged(f), QStringList());
        QVERIFY(reports::open(*f.context, kBankReport));
        // The capture still holds the first report, so the second document is the empty one: a
        // list without rows opens a report all the same.
        QCOMPARE(captured.documents.size(), size_t(2));
    }
};

QALVOR_TEST(BankDeskTest)
#include "bankdesk_test.moc"
