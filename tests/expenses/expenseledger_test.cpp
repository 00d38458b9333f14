/*
 * Exercises saving, listing, print staging and taking back of expenses against a CashFixture,
 * judging both the returned Outcome and the rows left in the tables. A test opens the cash with an
 * amount, books through recordExpense or settle, and then reads the database back with SQL. The
 * aut in an Outcome ties one booking's rows together and is what deleteExpense takes, so it is
 * carried from the save to the later steps. Row counts are snapshotted with written() just before
 * a call that may refuse, and compared after it. Dates are fixed around a school year that runs
 * from 2012-09-15 to 2013-09-14.
 */
#include "cashdesk/cashfixture.h"

#include "expenses/expenseledger.h"
#include "expenses/expensetexts.h"
#include "support/testregistry.h"

#include <QTest>

using namespace qalvor;
using namespace qalvor::expenses;
using qalvor::ledger::Outcome;
using qalvor::test::CashFixture;

namespace {

// The statement belonging to code 31. It is expected as the account in the cash line and the
// expense row, and recordExpense also accepts it in place of the number.
const QString kGeneral = QStringLiteral("مصروفات عامة");

// The default date is the day the save checks treat as today, so a test that does not care about
// dates passes both the year check and the "after today" check.
ExpenseForm formOf(const QString &statement, const QString &amount, const QDate &date = QDate(2012, 10, 1))
{
    return {QStringLiteral("31"), statement, amount, date};
}

// What one expense writes: its cash line, its journal pair and its expense row.
QList<long long> written(CashFixture &f)
{
    // The order matters, because saveChecks indexes the list: cash lines at 0, journal at 1,
    // expenses at 2, staff pay at 3. Staff pay is counted so that a plain expense can be shown to
    // leave it alone.
    return {f.count(QStringLiteral("Tcaisse")), f.count(QStringLiteral("Tjournal")), f.count(QStringLiteral("Tdepenses")),
            f.count(QStringLiteral("Tpayfonctionnaires"))};
}

QString yearName(CashFixture &f)
{
    // Read from the open database instead of written out, so the expected refusal ends with
    // whatever name the fixture's year carries.
    return ledger::readCounters(f.db()).ann;
}

// Only the day varies. deleteExpense takes its "today" from this value, which lets a test place a
// deletion on either side of the school year.
ledger::Booker bookerOn(const QDate &day)
{
    return {QStringLiteral("admin"), QDateTime(day, QTime(11, 0))};
}

// A salary settlement of the staff pay: a payment first, then its settlement.
qint64 settle(CashFixture &f, const QString &amount)
{
    // A refused step ends the run with qFatal: QVERIFY leaves its function with a bare return,
    // which does not fit a helper that has to return a value.
    if (!f.post(ledger::Operation::StaffPayment, amount).done())
        qFatal("staff payment refused");
    const Outcome settled = f.post(ledger::Operation::SalarySettlement, amount);
    if (!settled.done())
        qFatal("settlement refused: %s", qPrintable(settled.message));
    // This is the settlement's aut, not the payment's, so a deletion made with it takes back the
    // settlement alone.
    return settled.aut;
}

} // namespace

// A slot ending in _data supplies rows to the slot of the same name, which runs once per row. Each
// run builds its own CashFixture, so one row's bookings do not reach the next.
class ExpenseLedgerTest : public QObject {
    Q_OBJECT
private slots:
    // The checks of a save in their order, each refusing with its message and writing nothing; the
    // salary words are tested on the statement as trimmed.
    void saveChecks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("message"); // empty: recorded
        // True where the message is only the beginning of the refusal and the year's name follows
        // it.
        QTest::addColumn<bool>("withYear");
        // Has to be the day of f.booker(), since the "tomorrow" row is refused by comparison with
        // the booker's date.
        const QDate today(2012, 10, 1);
        using namespace qalvor::ledger::texts;
        // The other fields are valid here, so the code alone can cause the refusal. The next two
        // rows do the same for the statement and the amount.
        QTest::newRow("no code, all else filled") << "" << "أدوات" << "10" << today << kChooseCode << false;
        QTest::newRow("statement of blanks") << "31" << "   " << "10" << today << kEnterOperationStatement << false;
        QTest::newRow("no amount") << "31" << "أدوات" << " " << today << kEnterSpentAmount << false;
        QTest::newRow("settlement words alone") << "31" << "تسديد راتب الموظف" << "10" << today << kSalaryOnStaffPage << false;
        QTest::newRow("settlement words and a name") << "31" << "تسديد راتب الموظف علي" << "10" << today << kSalaryOnStaffPage << false;
        // The blanks are cut before the words are looked for. Without that, a single leading blank
        // would let a salary settlement through as an ordinary expense.
        QTest::newRow("one leading blank") << "31" << " تسديد راتب الموظف علي" << "10" << today << kSalaryOnStaffPage << false;
        QTest::newRow("two leading blanks") << "31" << "  تسديد راتب الموظف" << "10" << today << kSalaryOnStaffPage << false;
        // The words count only at the start of the statement and only as whole words. Here two
        // more letters make another word, and in the next row other text comes first, so both are
        // recorded.
        QTest::newRow("words run on into a letter") << "31" << "تسديد راتب الموظفين" << "10" << today << "" << false;
        QTest::newRow("words after others") << "31" << "شراء تسديد راتب الموظف" << "10" << today << "" << false;
        // The cash holds 500 and the limit is inclusive: 500 is recorded, and one cent more is
        // refused in the next row.
        QTest::newRow("the whole cash") << "31" << "أدوات" << "500" << today << "" << false;
        QTest::newRow("beyond the cash") << "31" << "أدوات" << "500.01" << today << kNoCash << false;
        // Breaks two rules at once. The cash message is the one expected, which fixes the cash
        // check ahead of the date checks.
        QTest::newRow("beyond the cash and the year") << "31" << "أدوات" << "600" << QDate(2013, 9, 15) << kNoCash << false;
        // The year's first day is inside the year. The day before it is refused with the year's
        // name added.
        QTest::newRow("first day of the year") << "31" << "أدوات" << "10" << QDate(2012, 9, 15) << "" << false;
        QTest::newRow("day before the year") << "31" << "أدوات" << "10" << QDate(2012, 9, 14) << kDateBeforeYear << true;
        // This date is past the school year and also past today. Expecting the year's message
        // fixes the year check ahead of the "after today" check.
        QTest::newRow("after the year and today") << "31" << "أدوات" << "10" << QDate(2013, 9, 15) << kDateAfterYear << true;
        QTest::newRow("tomorrow") << "31" << "أدوات" << "10" << today.addDays(1) << kDateAfterToday << false;
        // A filled code that is not an expense category is answered like an empty one.
        QTest::newRow("code of another category") << "41" << "أدوات" << "10" << today << kChooseCode << false;
        // Read as 12.5, so the amount may be typed in either set of digits.
        QTest::newRow("Arabic-Indic digits") << "31" << "أدوات" << "١٢.٥" << today << "" << false;
    }

    void saveChecks()
    {
        QFETCH(QString, code);
        QFETCH(QString, statement);
        QFETCH(QString, amount);
        QFETCH(QDate, date);
        QFETCH(QString, message);
        QFETCH(bool, withYear);
        CashFixture f;
        f.openWith(QStringLiteral("500"));
        // Taken after openWith, so whatever the opening itself writes is not mistaken for the work
        // of the save.
        const QList<long long> before = written(f);
        const Outcome outcome = recordExpense(f.context->year(), {code, statement, amount, date}, f.booker());
        if (message.isEmpty()) {
            QVERIFY2(outcome.done(), qPrintable(outcome.message));
            // One cash line, two journal lines and one expense row are added, with no staff pay
            // row.
            QCOMPARE(written(f), QList<long long>({before[0] + 1, before[1] + 2, before[2] + 1, before[3]}));
            return;
        }
        QCOMPARE(outcome.status, Outcome::Status::Refused);
        // The year's name is joined on here because the data rows are built before any fixture
        // exists to read it from.
        QCOMPARE(outcome.message, withYear ? message + yearName(f) : message);
        QCOMPARE(written(f), before);
    }

    // An expense's rows share the cash line's aut; the statement as typed, the code's statement as
    // account, the cash balance lowered and the operation number raised.
    void recordedRows_data()
    {
        QTest::addColumn<QString>("code");
        // Both rows expect the same stored values, cod 31 included, so a statement has to be
        // resolved to its number before anything is written.
        QTest::newRow("picked by number") << "31";
        QTest::newRow("picked by statement") << kGeneral;
    }

    void recordedRows()
    {
        QFETCH(QString, code);
        CashFixture f;
        f.openWith(QStringLiteral("2000"));
        // Read before the save, so this is the number the save will use. The counter must rise by
        // exactly one, although two journal lines are written.
        const long long ord = ledger::readCounters(f.db()).ord;
        // The blanks around the statement are deliberate input: neither the cash memo nor the
        // expense row keeps them.
        const Outcome outcome = recordExpense(f.context->year(), {code, QStringLiteral(" أدوات مكتبية "), QStringLiteral("1500"),
                                                       QDate(2012, 10, 1)}, f.booker());
        QVERIFY(outcome.done());
        // In SQL, joining with a NULL gives NULL, so one unset column spoils the whole text and
        // fails the comparison.
        QCOMPARE(f.value(QStringLiteral("SELECT cod || '|' || dec || '|' || mem || '|' || cas FROM Tcaisse WHERE aut = ?"),
                         {outcome.aut}).toString(),
                 QStringLiteral("31|") + kGeneral + QStringLiteral("|صرف مبلغ 1500 من أجل أدوات مكتبية|خارج"));
        QCOMPARE(f.value(QStringLiteral("SELECT dec || '|' || mon || '|' || com || '|' || dat || '|' || ger FROM Tdepenses WHERE aut = ?"),
                         {outcome.aut}).toString(),
                 QStringLiteral("أدوات مكتبية|1500|") + kGeneral + QStringLiteral("|2012-10-01|admin"));
        // 2000 less the 1500 spent.
        QCOMPARE(f.cca(), QStringLiteral("500"));
        QCOMPARE(ledger::readCounters(f.db()).ord, ord + 1);
    }

    // The history over the year or a period, both days included, with the exact total.
    void listing_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("total");
        // Invalid dates stand for no period. The total is 100 + 250.5 + 49.5 + 30 = 430, the last
        // being the settlement, which is listed as an expense too. The order is that of recording:
        // b of 1 October comes before c of 25 September.
        QTest::newRow("all") << QDate() << QDate() << QStringList({"a", "b", "c", "تسديد راتب الموظف علي"}) << "430";
        // a lies on the first day and c on the last, giving 100 + 49.5 = 149.5.
        QTest::newRow("ends included") << QDate(2012, 9, 20) << QDate(2012, 9, 25) << QStringList({"a", "c"}) << "149.5";
        QTest::newRow("a day short each side") << QDate(2012, 9, 21) << QDate(2012, 9, 24) << QStringList() << "0";
        // Reversed bounds give an empty list with a total of 0. They are neither swapped nor
        // treated as an error.
        QTest::newRow("from after to") << QDate(2012, 9, 25) << QDate(2012, 9, 20) << QStringList() << "0";
    }

    void listing()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, statements);
        QFETCH(QString, total);
        CashFixture f;
        f.openWith(QStringLiteral("1000"));
        // With nothing recorded the total still reads "0", not an empty text.
        QVERIFY(listExpenses(f.context->year()).lines.isEmpty());
        QCOMPARE(listExpenses(f.context->year()).total.toText(), QStringLiteral("0"));
        QVERIFY(recordExpense(f.context->year(), formOf(QStringLiteral("a"), QStringLiteral("100"), QDate(2012, 9, 20)), f.booker()).done());
        QVERIFY(recordExpense(f.context->year(), formOf(QStringLiteral("b"), QStringLiteral("250.5"), QDate(2012, 10, 1)), f.booker()).done());
        QVERIFY(recordExpense(f.context->year(), formOf(QStringLiteral("c"), QStringLiteral("49.5"), QDate(2012, 9, 25)), f.booker()).done());
        // Posts a payment and a settlement of 30 each, yet the list grows by one line and 30. The
        // payment alone makes no expense row.
        settle(f, QStringLiteral("30"));
        // The version without dates covers the whole year, so an invalid from selects that call
        // instead of being passed on as a bound.
        const ExpenseListing listing = from.isValid() ? listExpenses(f.context->year(), from, to) : listExpenses(f.context->year());
        QStringList shown;
        for (const ExpenseLine &line : listing.lines)
            shown << line.dec;
        QCOMPARE(shown, statements);
        QCOMPARE(listing.total.toText(), total);
    }

    // The print table holds exactly the lines listed, in order, each with the period and total; a
    // second print replaces the first whole.
    void staging()
    {
        CashFixture f;
        f.openWith(QStringLiteral("1000"));
        for (const char *statement : {"a", "b", "c"})
            QVERIFY(recordExpense(f.context->year(), formOf(QString::fromUtf8(statement), QStringLiteral("10.5")), f.booker()).done());
        // Leaves three lines under a September period in the print table. None of them may survive
        // the second staging below.
        stageExpenses(f.context->year(), listExpenses(f.context->year()), QDate(2012, 9, 1), QDate(2012, 9, 30));
        const ExpenseListing some = listExpenses(f.context->year(), QDate(2012, 10, 1), QDate(2012, 10, 1));
        // The ledger still holds three expenses while this listing is cut to two, so the staged
        // rows show that the lines come from the listing handed in and are not read again.
        ExpenseListing two = some;
        two.lines.removeLast();
        // Keeps the total in step with the two lines left: 2 × 10.5 = 21, given in cents and
        // staged as "21" without decimals.
        two.total = Money::fromCents(2100);
        stageExpenses(f.context->year(), two, QDate(2012, 10, 1), QDate(2012, 10, 2));
        // The cards prefix picks the print table, apart from the expense table of the same name.
        // Ordering by rowid reads the rows as they were inserted; without it SQL promises no
        // order.
        QSqlQuery rows = f.db().run(QStringLiteral("SELECT dat1, dat2, tos, dec, mon, com, dat FROM cards.Tdepenses ORDER BY rowid"));
        QStringList staged;
        while (rows.next()) {
            QStringList cells;
            for (int i = 0; i < 7; ++i)
                cells << rows.value(i).toString();
            staged << cells.join(u'|');
        }
        const QString tail = QStringLiteral("|10.5|") + kGeneral + QStringLiteral("|2012-10-01");
        QCOMPARE(staged, QStringList({QStringLiteral("2012-10-01|2012-10-02|21|a") + tail,
                                      QStringLiteral("2012-10-01|2012-10-02|21|b") + tail}));
    }

    // An expense taken back: its rows gone, the swapped pair dated the day of deletion, the cash back.
    void deletion()
    {
        CashFixture f;
        f.openWith(QStringLiteral("2000"));
        // Dated 20 September and deleted on 1 October, so the date on the reversal shows which of
        // the two days was used.
        const Outcome posted = recordExpense(f.context->year(), formOf(QStringLiteral("S"), QStringLiteral("1500"), QDate(2012, 9, 20)), f.booker());
        QVERIFY(posted.done());
        // Read between the save and the deletion: this is the number the deletion will take, and
        // the query below finds the reversing pair by it.
        const long long ord = ledger::readCounters(f.db()).ord;
        const Outcome outcome = deleteExpense(f.context->year(), posted.aut, QStringLiteral("S"), bookerOn(QDate(2012, 10, 1)));
        QVERIFY2(outcome.done(), qPrintable(outcome.message));
        QCOMPARE(f.count(QStringLiteral("Tcaisse"), QStringLiteral("aut = ?"), {posted.aut}), 0LL);
        QCOMPARE(f.count(QStringLiteral("Tdepenses")), 0LL);
        QSqlQuery pair = f.db().run(QStringLiteral("SELECT dem, com, cre, deb, dec, dat, ord FROM Tjournal WHERE ord = ? ORDER BY rowid"), {ord});
        QStringList lines;
        while (pair.next()) {
            QStringList cells;
            for (int i = 0; i < 7; ++i)
                cells << pair.value(i).toString();
            lines << cells.join(u'|');
        }
        const QString text = QStringLiteral("حذف مبلغ 1500 كان قد استخدم من أجل S|2012-10-01|") + QString::number(ord);
        // The cash side comes first with 1500 in cre, then the expense side with 1500 in deb. Each
        // has 0 in the other column, so the pair balances.
        QCOMPARE(lines, QStringList({QStringLiteral("من حـ|الصندوق|1500|0|") + text, QStringLiteral("إلى حـ|المصروفات|0|1500|") + text}));
        // The 500 left after the save plus the 1500 given back.
        QCOMPARE(f.cca(), QStringLiteral("2000"));
        QCOMPARE(ledger::readCounters(f.db()).ord, ord + 1);
    }

    // A settlement comes back from the staff account with no cash, and its staff pay row goes too.
    void settlementDeletion()
    {
        CashFixture f;
        f.openWith(QStringLiteral("100"));
        const qint64 aut = settle(f, QStringLiteral("40"));
        // Taken after the settlement, so the later comparison concerns the deletion alone.
        const QString cca = f.cca();
        const long long ord = ledger::readCounters(f.db()).ord;
        const Outcome outcome = deleteExpense(f.context->year(), aut, QStringLiteral("تسديد راتب الموظف علي"), f.booker());
        QVERIFY2(outcome.done(), qPrintable(outcome.message));
        // The pair names the staff and expense accounts. The cash account is absent, which agrees
        // with the unchanged balance checked next.
        QCOMPARE(f.value(QStringLiteral("SELECT group_concat(com, '|') FROM Tjournal WHERE ord = ?"), {ord}).toString(),
                 QStringLiteral("العمال|المصروفات"));
        QCOMPARE(f.cca(), cca);
        // Counted by the settlement's aut, so rows the earlier payment may have left do not
        // disturb the result.
        QCOMPARE(f.count(QStringLiteral("Tpayfonctionnaires"), QStringLiteral("aut = ?"), {aut}), 0LL);
        QCOMPARE(f.count(QStringLiteral("Tdepenses")), 0LL);
        QCOMPARE(f.count(QStringLiteral("Tcaisse"), QStringLiteral("aut = ?"), {aut}), 0LL);
    }

    // The machine's date decides, both school-year days included; outside, the refusal names the
    // year and nothing is written.
    void deletionDate_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("message");
        // The expense deleted in this row is dated 1 October, later than this today. It is still
        // taken back, so the deletion day is held against the school year and not against the
        // expense's own date.
        QTest::newRow("first day") << QDate(2012, 9, 15) << "";
        QTest::newRow("last day") << QDate(2013, 9, 14) << "";
        QTest::newRow("day before") << QDate(2012, 9, 14) << ledger::texts::kTodayBeforeYear;
        QTest::newRow("day after") << QDate(2013, 9, 15) << ledger::texts::kTodayAfterYear;
    }

    void deletionDate()
    {
        QFETCH(QDate, today);
        QFETCH(QString, message);
        CashFixture f;
        f.openWith(QStringLiteral("100"));
        const Outcome posted = recordExpense(f.context->year(), formOf(QStringLiteral("S"), QStringLiteral("10")), f.booker());
        QVERIFY(posted.done());
        // Counted after the save, so a refused deletion must leave the expense's rows as they
        // stand.
        const QList<long long> before = written(f);
        const Outcome outcome = deleteExpense(f.context->year(), posted.aut, QStringLiteral("S"), bookerOn(today));
        if (message.isEmpty()) {
            QVERIFY(outcome.done());
            return;
        }
        QCOMPARE(outcome.status, Outcome::Status::Refused);
        QCOMPARE(outcome.message, message + yearName(f));
        QCOMPARE(written(f), before);
    }

    // A row already taken back, whether its cash line or its expense row is gone, is never taken
    // back twice.
    void noDoubleReversal_data()
    {
        // Chooses how the first removal is done: by a full deletion, or by dropping the expense
        // row alone.
        QTest::addColumn<bool>("lineGone");
        QTest::newRow("deleted twice") << true;
        QTest::newRow("expense row gone, cash line left") << false;
    }

    void noDoubleReversal()
    {
        QFETCH(bool, lineGone);
        CashFixture f;
        f.openWith(QStringLiteral("100"));
        const Outcome posted = recordExpense(f.context->year(), formOf(QStringLiteral("S"), QStringLiteral("10")), f.booker());
        QVERIFY(posted.done());
        // The full deletion removes both rows. The other branch calls removeExpenseRows directly
        // and leaves a cash line with the same aut, so finding that line alone must not be enough
        // to give the money back.
        if (lineGone)
            QVERIFY(deleteExpense(f.context->year(), posted.aut, QStringLiteral("S"), f.booker()).done());
        else
            removeExpenseRows(f.db(), posted.aut);
        // Both snapshots follow the first removal, so any difference would come from the second
        // attempt.
        const QList<long long> before = written(f);
        const QString cca = f.cca();
        // A missing row is reported as NotFound, a status apart from the Refused used for failed
        // checks.
        QCOMPARE(deleteExpense(f.context->year(), posted.aut, QStringLiteral("S"), f.booker()).status, Outcome::Status::NotFound);
        QCOMPARE(written(f), before);
        QCOMPARE(f.cca(), cca);
    }
};

// The Q_OBJECT class is declared in a .cpp, so its moc output is included at the end, where the
// class is complete.
QALVOR_TEST(ExpenseLedgerTest)
#include "expenseledger_test.moc"
