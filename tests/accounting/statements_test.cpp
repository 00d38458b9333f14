/*
 * Checks the accounting statements against books small enough to work by hand, then against each
 * other over random ones. Each test fills a fresh fixture, by posting operations through the
 * ledger or by writing rows directly, and reads back a trial balance, journal listing, account
 * ledger, income statement or balance sheet. Rows are flattened to text joined with bars, so an
 * expected table is a list of short strings. Where a test opens the books, it does so before
 * posting, because the opening takes the first four entry numbers and sets the cash that later
 * postings change.
 */
#include "accounting/accountledger.h"
#include "accounting/balancesheet.h"
#include "accounting/detailrowsmodel.h"
#include "accounting/incomestatement.h"
#include "accounting/journallisting.h"
#include "accounting/statements.h"
#include "administration/partnerstorage.h"
#include "cashdesk/cashfixture.h"
#include "expenses/expensestorage.h"
#include "ledger/journalstorage.h"
#include "revenuefixture.h"
#include "support/testregistry.h"

#include <QRandomGenerator>
#include <QTest>

using namespace qalvor;
using namespace qalvor::accounting;
using namespace qalvor::ledger;
using qalvor::test::CashFixture;

Q_DECLARE_METATYPE(qalvor::ledger::Operation)

namespace {

const QDate kDay(2012, 10, 1);
// Starts on the day that holds the opening entries, so a statement over kYear includes them, while
// one that starts a day later does not.
const Period kYear{QDate(2012, 9, 15), QDate(2013, 9, 14)};

// A request of that day under a receipt number of its own.
PostingRequest dated(const CashFixture &f, Operation operation, const QString &amount, const QDate &date)
{
    PostingRequest request = f.request(operation, amount);
    request.date = date;
    // The counter is static, so it runs on through all the tests of the program and no two
    // requests made here share a receipt number. The numbers themselves depend on which tests ran
    // before, so no expectation should name one.
    static int receipt = 0;
    request.fields[Field::Receipt] = QString::number(++receipt);
    return request;
}

void post(CashFixture &f, Operation operation, const QString &amount, const QDate &date = kDay)
{
    // A failed check returns from this helper alone: the test is marked as failed, but its
    // remaining lines still run.
    const Outcome outcome = ledger::post(f.db(), dated(f, operation, amount, date), f.booker());
    QVERIFY2(outcome.done(), qPrintable(outcome.message));
}

struct Posting {
    Operation operation;
    const char *amount;
};

// The opening, then each posting on the fixture's day.
void postAll(CashFixture &f, const char *opening, std::initializer_list<Posting> postings)
{
    // The opening goes first, so the postings are numbered from 5 in the order of the list.
    f.openWith(QLatin1String(opening));
    for (const Posting &p : postings)
        post(f, p.operation, QLatin1String(p.amount));
}

// One operation of every kind, the sums worked by hand below.
void postWorkedJournal(CashFixture &f)
{
    // In the cash box, debits are 5000 + 1500 + 800 + 200 = 7500 and credits 5000 + 400 + 250 +
    // 300 + 1000 + 600 = 7550. Capital goes to the bank, and the salary settlement moves 500
    // between expenses and staff, so neither touches the cash.
    postAll(f, "5000",
            {{Operation::Capital, "3000"}, {Operation::StudentPayment, "1500"}, {Operation::TeacherPayment, "400"},
             {Operation::Expense, "250"}, {Operation::PartnerPaidByCash, "300"}, {Operation::PartnerPaysIn, "800"},
             {Operation::BankDeposit, "1000"}, {Operation::BankWithdrawal, "200"}, {Operation::StaffPayment, "600"},
             {Operation::SalarySettlement, "500"}});
}

// An entry written as it stands, well formed or not.
void addLines(CashFixture &f, long long ord, const QList<JournalLine> &lines)
{
    // Goes straight to addEntry and not through post, so a test can repeat an entry number, leave
    // an entry with one line or name an account that is not one of the nine.
    JournalEntry entry;
    entry.ord = ord;
    entry.date = QStringLiteral("2012-10-01");
    entry.lines = lines;
    addEntry(f.db(), entry);
}

QString sums(const AccountTotals &a)
{
    // Gives "debit/credit debitBalance/creditBalance"; the worked cash box reads "7500/7550 0/50",
    // its balance standing on the larger side.
    return a.debit.toText() + u'/' + a.credit.toText() + u' ' + a.debitBalance().toText() + u'/' + a.creditBalance().toText();
}

QStringList cells(const QList<QStringList> &rows)
{
    // A blank row of four cells comes out as "|||", which is how the ledger's filler rows appear
    // in the expectations.
    QStringList out;
    for (const QStringList &row : rows)
        out << row.join(u'|');
    return out;
}

// A detail grid's rows as its model shows them.
QStringList listedRows(const QList<qint64> &keys, YearDatabase &year, DetailRowsModel::Rows rowsOf)
{
    // The model is given keys and a function that reads their rows, so this checks the keys kept
    // by a statement together with that function. The three empty texts match the three columns
    // read below.
    DetailRowsModel model(year, rowsOf, {{}, {}, {}}, nullptr);
    model.setKeys(keys);
    QList<QStringList> rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows << QStringList{model.text(row, 0), model.text(row, 1), model.text(row, 2)};
    return cells(rows);
}

} // namespace

class StatementsTest : public QObject {
    Q_OBJECT
private slots:
    // Debit and credit sums and balances of the nine accounts, worked by hand; the year's opening
    // posts the cash box on both sides, and the past year's capital and bank of nothing.
    void trialBalanceOfWorkedJournal()
    {
        CashFixture f;
        postWorkedJournal(f);
        const TrialBalance t = trialBalance(f.db(), kYear);
        QStringList shown;
        // The order of the accounts is part of the expectation, as is each caption.
        for (const AccountTotals &a : t.accounts)
            shown << a.caption + u' ' + sums(a);
        QCOMPARE(shown, QStringList({"رأس المال 0/3000 0/3000", "البنك 4000/200 3800/0", "الصندوق 7500/7550 0/50",
                                     "التلاميذ 0/1500 0/1500", "الأساتذة 400/0 400/0", "المصروفات 750/0 750/0",
                                     "الشركاء 300/800 0/500", "الأرباح 0/0 0/0", "العمال 600/500 100/0"}));
        QCOMPARE(t.debit().toText(), QStringLiteral("13550"));
        QCOMPARE(t.credit().toText(), QStringLiteral("13550"));
        // Debit balances are 3800 + 400 + 750 + 100 and credit balances 3000 + 50 + 1500 + 500,
        // both 5050. They are smaller than the sums because each account is first reduced to the
        // difference of its sides.
        QCOMPARE(t.debitBalances().toText(), QStringLiteral("5050"));
        QCOMPARE(t.creditBalances().toText(), QStringLiteral("5050"));
        // Four opening entries and ten postings, each of two lines, give 28.
        QCOMPARE(t.journal.lines.size(), 28);
        QCOMPARE(t.journal.debit.toText(), QStringLiteral("13550"));
        QCOMPARE(t.journal.credit.toText(), QStringLiteral("13550"));
    }

    // Lines of "الخسائر" count in the profits' row; an unknown account only in the journal's totals.
    void otherAccountsCountInJournalOnly()
    {
        CashFixture f;
        // The credit account ends in a space, which is enough to make it another account: names
        // match exactly. No opening is made, so these two lines are the whole journal.
        addLines(f, 90, {{Side::Debit, QStringLiteral("الخسائر"), Money::fromCents(7000)},
                         {Side::Credit, QStringLiteral("الصندوق "), Money::fromCents(7000)}});
        const TrialBalance t = trialBalance(f.db(), kYear);
        // Index 7 is the profits' row in the order checked by trialBalanceOfWorkedJournal.
        QCOMPARE(sums(t.accounts.at(7)), QStringLiteral("70/0 70/0"));
        QCOMPARE(t.debit().toText(), QStringLiteral("70"));
        // The trial balance and the journal part here: the 70 of credit belongs to none of the
        // nine accounts, so it appears in the journal's total alone.
        QCOMPARE(t.credit().toText(), QStringLiteral("0"));
        QCOMPARE(t.journal.credit.toText(), QStringLiteral("70"));
    }

    // Both ends of the period count; a reversed period lists nothing.
    void journalPeriod_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("lines");
        // The payment of 20 September sits on the first day of this period and on the last day of
        // the next one. Neither period reaches the opening day, so the two lines of the payment
        // are all that is listed.
        QTest::newRow("first day") << QDate(2012, 9, 20) << QDate(2012, 9, 30) << 2;
        QTest::newRow("last day") << QDate(2012, 9, 16) << QDate(2012, 9, 20) << 2;
        QTest::newRow("day after") << QDate(2012, 9, 21) << QDate(2012, 10, 1) << 2;
        QTest::newRow("day before") << QDate(2012, 9, 16) << QDate(2012, 9, 19) << 0;
        QTest::newRow("reversed") << QDate(2012, 10, 1) << QDate(2012, 9, 15) << 0;
        // Eight opening lines and two for each of the two postings.
        QTest::newRow("whole year") << kYear.from << kYear.to << 12;
    }
    void journalPeriod()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, lines);
        CashFixture f;
        f.openWith(QStringLiteral("100"));
        post(f, Operation::StudentPayment, QStringLiteral("1500"), QDate(2012, 9, 20));
        post(f, Operation::Expense, QStringLiteral("12.5"), QDate(2012, 10, 1));
        const JournalListing listed = journalListing(f.context->year(), {from, to});
        QCOMPARE(listed.lines.size(), lines);
        QCOMPARE(listed.debit, listed.credit);
        // The listing holds keys, and the lines are read from them afterwards. The equal sizes
        // show that each key still finds its line.
        const QList<StoredJournalLine> stored = journalLinesByKey(f.db(), listed.lines);
        QCOMPARE(stored.size(), lines);
        for (const StoredJournalLine &line : stored) {
            // Dates are compared as text. That works because ISO dates put year, month and day in
            // that order with leading zeros.
            QVERIFY(line.date >= from.toString(Qt::ISODate) && line.date <= to.toString(Qt::ISODate));
            QVERIFY(!line.side.isEmpty() && !line.account.isEmpty() && !line.ord.isEmpty());
        }
    }

    // The rows of the worked ledger: debit lines of 1500 and 2000 and a credit line of 500, numbered
    // after the year's four opening entries.
    void ledgerClosingRows_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QStringList>("debitRows");
        QTest::addColumn<QStringList>("creditRows");
        QTest::addColumn<bool>("open");
        // A row reads amount, partner account, entry number, date. The debit side sums to 3500;
        // the credit side has 500 and needs 3000 to reach the same total, so the balance is
        // entered there above the total, and again on the debit side below the total.
        QTest::newRow("larger debit") << "الصندوق"
                                      << QStringList{"1500|التلاميذ|5|2012-10-01", "2000|التلاميذ|6|2012-10-01", "|||",
                                                     "3500|المجموع||", "3000|رصيد منقول||"}
                                      << QStringList{"500|المصروفات|7|2012-10-01", "|||", "3000|رصيد محول||",
                                                     "3500|المجموع||", "|||"}
                                      << true;
        // The mirror case: with no debit line, the whole 3500 is entered as the balance on the
        // debit side. Both grids are padded to equal length, so the totals stand in the same row.
        QTest::newRow("larger credit") << "التلاميذ"
                                       << QStringList{"|||", "|||", "3500|رصيد محول||", "3500|المجموع||", "|||"}
                                       << QStringList{"1500|الصندوق|5|2012-10-01", "2000|الصندوق|6|2012-10-01", "|||",
                                                      "3500|المجموع||", "3500|رصيد منقول||"}
                                       << true;
        // Without lines there is no balance row either, just a total of 0 between two blank rows,
        // and the account counts as closed.
        QTest::newRow("no line") << "الأرباح" << QStringList{"|||", "0|المجموع||", "|||"}
                                 << QStringList{"|||", "0|المجموع||", "|||"} << false;
    }
    void ledgerClosingRows()
    {
        QFETCH(QString, account);
        QFETCH(QStringList, debitRows);
        QFETCH(QStringList, creditRows);
        QFETCH(bool, open);
        CashFixture f;
        postAll(f, "100", {{Operation::StudentPayment, "1500"}, {Operation::StudentPayment, "2000"}, {Operation::Expense, "500"}});
        // The opening day stays out of the period.
        const AccountLedger ledger = accountLedger(f.context->year(), account, {kDay, kDay});
        QCOMPARE(cells(ledger.debitGrid()), debitRows);
        QCOMPARE(cells(ledger.creditGrid()), creditRows);
        QCOMPARE(ledger.open(), open);
    }

    // A reversal in the period lists the operation once on each side and leaves the account closed.
    void reversedOperationClosesItsLedger()
    {
        CashFixture f;
        f.openWith(QStringLiteral("100"));
        const Outcome paid = f.post(Operation::StudentPayment, QStringLiteral("1500"));
        QVERIFY(paid.done());
        // The reversal refers to the movement by the aut of its posting. It adds opposite lines
        // and does not remove the first ones, hence one line on each side.
        QVERIFY(reverse(f.db(), CashFixture::reversal(ReversalSource::Movement, paid.aut), f.booker()).done());
        const AccountLedger ledger = accountLedger(f.context->year(), QStringLiteral("التلاميذ"), {kDay, kDay});
        QCOMPARE(ledger.debitSide.size(), 1);
        QCOMPARE(ledger.creditSide.size(), 1);
        // Cell 1 is the partner account. The cash box is the partner in both directions, of the
        // payment and of its reversal.
        QCOMPARE(ledger.debitSide.first().at(1), QStringLiteral("الصندوق"));
        QCOMPARE(ledger.creditSide.first().at(1), QStringLiteral("الصندوق"));
        QVERIFY(!ledger.open());
    }

    // The partner is the neighbour of the same operation on the other side, whichever comes first.
    void ledgerPairsBySameOperation()
    {
        CashFixture f;
        const auto entry = [&f](long long ord, const QList<JournalLine> &lines) { addLines(f, ord, lines); };
        const Money m = Money::fromCents(1000);
        // The credit line written first; then an operation whose number equals the line before it.
        entry(5, {{Side::Credit, QStringLiteral("التلاميذ"), m}, {Side::Debit, QStringLiteral("الصندوق"), m}});
        // The lines now run: credit students, debit cash, debit bank, credit cash, all numbered 5.
        // The debit to cash has a neighbour of its number on both sides, and the bank is no
        // partner for it as it is a debit too.
        entry(5, {{Side::Debit, QStringLiteral("البنك"), m}, {Side::Credit, QStringLiteral("الصندوق"), m}});
        // A single line numbered 6 follows a credit line of the cash box numbered 5. The numbers
        // differ, so its partner cell stays empty.
        entry(6, {{Side::Debit, QStringLiteral("الصندوق"), m}});
        const AccountLedger cash = accountLedger(f.context->year(), QStringLiteral("الصندوق"), kYear);
        QCOMPARE(cells(cash.debitSide), QStringList({"10|التلاميذ|5|2012-10-01", "10||6|2012-10-01"}));
        QCOMPARE(cells(cash.creditSide), QStringList({"10|البنك|5|2012-10-01"}));
    }

    // Lines of the account next to each other: each is the other's partner when they share an
    // operation, and neither names one when they do not.
    void ledgerPairsAdjacentLinesOfTheAccount()
    {
        CashFixture f;
        const auto entry = [&f](long long ord, const QList<JournalLine> &lines) { addLines(f, ord, lines); };
        const Money m = Money::fromCents(1000);
        // Both lines belong to the account being listed, so the account is named as its own
        // partner on each side.
        entry(7, {{Side::Debit, QStringLiteral("الصندوق"), m}, {Side::Credit, QStringLiteral("الصندوق"), m}});
        // Entries 8 and 9 lie side by side as a debit and a credit, which would make a pair if the
        // side alone were looked at. Their numbers keep them apart.
        entry(8, {{Side::Debit, QStringLiteral("الصندوق"), m}});
        entry(9, {{Side::Credit, QStringLiteral("الصندوق"), m}});
        const AccountLedger cash = accountLedger(f.context->year(), QStringLiteral("الصندوق"), kYear);
        QCOMPARE(cells(cash.debitSide), QStringList({"10|الصندوق|7|2012-10-01", "10||8|2012-10-01"}));
        QCOMPARE(cells(cash.creditSide), QStringList({"10|الصندوق|7|2012-10-01", "10||9|2012-10-01"}));
        // Debits and credits are both 10 + 10 = 20, so lines without a partner still count in the
        // balance.
        QVERIFY(!cash.open());
    }

    // Older files hold a reversal under its operation's own number: each line pairs within its own
    // entry, the "من حـ" line with the "إلى حـ" line after it, never across the operation and its reversal.
    void ledgerPairsAReversalUnderItsOperationsNumber_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QStringList>("debitRows");
        QTest::addColumn<QStringList>("creditRows");
        // Students are credited in the operation and debited in the reversal. Those two lines are
        // adjacent, on opposite sides and both numbered 5, yet each has to name the cash box.
        QTest::newRow("students") << "التلاميذ" << QStringList{"100|الصندوق|5|2012-10-01"}
                                  << QStringList{"100|الصندوق|5|2012-10-01"};
        QTest::newRow("cash box") << "الصندوق" << QStringList{"100|التلاميذ|5|2012-10-01"}
                                  << QStringList{"100|التلاميذ|5|2012-10-01", "30|المصروفات|6|2012-10-01"};
        QTest::newRow("expenses") << "المصروفات" << QStringList{"30|الصندوق|6|2012-10-01"} << QStringList{};
    }
    void ledgerPairsAReversalUnderItsOperationsNumber()
    {
        QFETCH(QString, account);
        QFETCH(QStringList, debitRows);
        QFETCH(QStringList, creditRows);
        CashFixture f;
        const Money paid = Money::fromCents(10000);
        const Money spent = Money::fromCents(3000);
        const QString cash = QStringLiteral("الصندوق");
        const QString students = QStringLiteral("التلاميذ");
        addLines(f, 5, {{Side::Debit, cash, paid}, {Side::Credit, students, paid}});
        // The journal now reads debit cash, credit students, debit students, credit cash. A debit
        // line pairs with the line after it and a credit line with the one before; the middle two
        // must not pair with each other.
        addLines(f, 5, {{Side::Debit, students, paid}, {Side::Credit, cash, paid}});
        addLines(f, 6, {{Side::Debit, QStringLiteral("المصروفات"), spent}, {Side::Credit, cash, spent}});
        const AccountLedger ledger = accountLedger(f.context->year(), account, kYear);
        QCOMPARE(cells(ledger.debitSide), debitRows);
        QCOMPARE(cells(ledger.creditSide), creditRows);
    }

    // The worked shares: B = F + (R - T - F) x P / 100 - E, each share to one decimal, halves to even.
    void incomeStatementShares_data()
    {
        QTest::addColumn<QString>("expense");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QStringList>("shares");
        // B = 1000 + (10000 - 4000 - 1000) x 30 / 100 - 500 = 2000, and the partners at 25, 12.5,
        // 0 and 6.25 percent get 500, 250, 0 and 125.
        QTest::newRow("profit") << "500" << "30" << "2000" << QStringList{"500", "250", "0", "125"};
        // The base may be negative, and the partners then share the loss. 6.25 percent of -6500 is
        // -406.25, a half that goes to the even digit: -406.2.
        QTest::newRow("loss") << "9000" << "30" << "-6500" << QStringList{"-1625", "-812.5", "0", "-406.2"};
        // 12.5 percent of 10 is 1.25, rounded to the even 1.2 where rounding halves up would give
        // 1.3. The last share, 0.625, is no half at one decimal and becomes 0.6.
        QTest::newRow("halves") << "2490" << "30" << "10" << QStringList{"2.5", "1.2", "0", "0.6"};
    }
    void incomeStatementShares()
    {
        QFETCH(QString, expense);
        QFETCH(QString, percent);
        QFETCH(QString, base);
        QFETCH(QStringList, shares);
        test::accounting::Year year;
        const Database &db = year.db;
        // R = 10000 (a receipt of the day before the period stays out), F = 1000, T = 4000.
        for (const auto &[aut, rec, mon, dat] :
             {std::tuple{1, "1", "6000", "2012-12-01"}, std::tuple{2, "2", "4000", "2013-06-30"},
              std::tuple{3, "3", "700", "2012-11-30"}})
            db.run(QStringLiteral("INSERT INTO Trecus (aut, rec, mon, mois, dat) VALUES (?, ?, ?, 'اكتوبر', ?)"),
                   {aut, rec, mon, dat});
        year.payment("A", 10, QStringLiteral("التسجيل"), "1000", QDate(2012, 12, 1));
        // This line counts 3000 + 600 + 30 = 3630; with the 370 of the next one the teachers' sum
        // is 4000.
        year.line("A", "h", 12, "3000", "1", "600", "30");
        year.line("A", "m", 1, "370");
        // A "p" line adds nothing to the teachers' sum: its 9999 would show at once in T and in
        // the base.
        year.line("A", "p", 2, "9999");
        year.expense(expense, QDate(2013, 1, 1));
        for (const char *pou : {"25", "12.5", "0", "6.25"})
            administration::addPartner(db, QStringLiteral("شريك"), QLatin1String(pou), QString());
        const IncomeStatement s =
            incomeStatement(db, ExactNumber::read(percent).value(), {test::accounting::kPeriodFrom, test::accounting::kPeriodTo});
        QCOMPARE(s.received.toText(), QStringLiteral("10000"));
        QCOMPARE(s.registration.toText(), QStringLiteral("1000"));
        QCOMPARE(s.teachers.toText(), QStringLiteral("4000"));
        QCOMPARE(s.base.toText(), base);
        QStringList shown;
        for (const QStringList &row : s.partners)
            shown << row.at(2);
        QCOMPARE(shown, shares);
        // The detail rows are read through the keys kept in the statement. The receipt of 700 is
        // missing here just as it is from the received sum.
        QCOMPARE(listedRows(s.receipts, year.context->year(), receiptRows), QStringList({"6000|1 : اكتوبر|01/12/2012", "4000|2 : اكتوبر|30/06/2013"}));
        // The register lines come in month order.
        QCOMPARE(listedRows(s.dues, year.context->year(), dueRows), QStringList({"370|0000001 : أستاذ|01/01/2013", "3630|0000001 : أستاذ|01/12/2012"}));
    }

    // The worked balance sheets: each pair of sides holds one figure, the other reads 0; the
    // distributions line takes any difference.
    void balanceSheetFigures()
    {
        CashFixture f;
        // Bank: 500 + 200 - 150 = 550. Partners: 800 paid in less 300 paid out leaves 500 owed to
        // them. The staff payment and the salary settlement, 600 each, cancel out.
        postAll(f, "1000",
                {{Operation::Capital, "500"}, {Operation::BankDeposit, "200"}, {Operation::BankWithdrawal, "150"},
                 {Operation::PartnerPaysIn, "800"}, {Operation::PartnerPaidByCash, "300"}, {Operation::TeacherPayment, "150"},
                 {Operation::StaffPayment, "600"}, {Operation::SalarySettlement, "600"}});
        // With the two sums of 600 cancelled, this row alone accounts for the staff figure of
        // -300.
        expenses::addStaffPay(f.db(), {QStringLiteral("4"), 0, QStringLiteral("علي"), QStringLiteral("2012-09-30"), QString(),
                                       QStringLiteral("300"), QStringLiteral("تسديد راتب"), QStringLiteral("11"), QString()});
        // The first two numbers are what teachers are due, 100 + 20 = 120, and the third is the
        // profit. Teachers were paid 150, so they owe 30 and the figure goes to the assets.
        const BalanceSheet s = balanceSheet(f.db(), kYear, {ExactNumber(100), ExactNumber(20), ExactNumber(-250)});
        QCOMPARE(s.bank.toText(), QStringLiteral("550"));
        QCOMPARE(s.capital.toText(), QStringLiteral("500"));
        QCOMPARE(s.cash.toText(), readCounters(f.db()).cca);
        QCOMPARE(s.partnersOwed.toText(), QStringLiteral("500"));
        QCOMPARE(s.partnersOwing.toText(), QStringLiteral("0"));
        QVERIFY(!s.partnersOnAssets);
        QCOMPARE(s.teachersOwing.toText(), QStringLiteral("30"));
        QCOMPARE(s.teachersOwed.toText(), QStringLiteral("0"));
        QVERIFY(!s.teachersOnLiabilities);
        QCOMPARE(s.staff.toText(), QStringLiteral("-300"));
        QCOMPARE(s.profit.toText(), QStringLiteral("-250"));
        // The staff figure stays among the assets even when negative, where it lowers their sum
        // and does not move to the liabilities.
        QCOMPARE(s.assets, s.bank + s.cash + ExactNumber(30) - ExactNumber(300));
        QCOMPARE(s.liabilitiesAndEquity, s.assets);
        // The cash box holds 1000 - 200 + 150 + 800 - 300 - 150 - 600 = 700, so assets are 550 +
        // 700 + 30 - 300 = 980. Partners' 500 and equity of 500 - 250 = 250 make 750, which leaves
        // 230 for the balancing line.
        QCOMPARE(s.liabilities, ExactNumber(500) + s.balancing);
        QCOMPARE(s.equity.toText(), QStringLiteral("250"));
    }

    void balanceSheetBalancingLine_data()
    {
        QTest::addColumn<int>("profit");
        QTest::addColumn<QString>("balancing");
        // The balancing figure is 900 - 200 - profit: 100 at 600, -100 at 800 and 0 at 700.
        QTest::newRow("assets larger") << 600 << "100";
        QTest::newRow("assets smaller") << 800 << "-100";
        QTest::newRow("balanced") << 700 << "0";
    }
    void balanceSheetBalancingLine()
    {
        QFETCH(int, profit);
        QFETCH(QString, balancing);
        CashFixture f;
        f.openWith(QStringLiteral("900"));
        // Assets 900 against teachers owed 200 and a capital of 0 plus the profit.
        const BalanceSheet s = balanceSheet(f.db(), kYear, {ExactNumber(150), ExactNumber(50), ExactNumber(profit)});
        QCOMPARE(s.assets.toText(), QStringLiteral("900"));
        QCOMPARE(s.teachersOwed.toText(), QStringLiteral("200"));
        QCOMPARE(s.balancing.toText(), balancing);
        // The balancing figure is part of the liabilities, which is why both sides reach 900 in
        // all three cases.
        QCOMPARE(s.liabilities, ExactNumber(200) + s.balancing);
        QCOMPARE(s.liabilitiesAndEquity.toText(), QStringLiteral("900"));
        // The two sums agree whatever the profit, so balanced() cannot rest on them: it tells
        // whether the balancing line was needed.
        QCOMPARE(s.balanced(), balancing == QLatin1String("0"));
    }

    // Over random sequences of every cash operation and reversals: the journal balances, the trial
    // balance agrees with it, each ledger closes on its trial balance, the balance sheet balances and
    // its cash is the cash balance.
    void statementsAgree_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {5u, 77u, 4242u})
            QTest::newRow(QByteArray::number(seed)) << seed;
    }
    void statementsAgree()
    {
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        CashFixture f;
        f.openWith(QStringLiteral("5000"));
        QList<Operation> ops = allOperations();
        QList<qint64> posted;
        for (int step = 0; step < 60; ++step) {
            // About one step in four reverses an earlier posting, provided there is one left.
            if (!posted.isEmpty() && random.bounded(4) == 0) {
                // takeAt removes the number from the list, so no posting is picked for reversal
                // twice.
                const qint64 aut = posted.takeAt(random.bounded(int(posted.size())));
                reverse(f.db(), CashFixture::reversal(ReversalSource::Movement, aut, QStringLiteral("x")), f.booker());
                continue;
            }
            const Operation operation = ops.at(random.bounded(int(ops.size())));
            // Amounts run from 0.01 to 899.99, written with two decimals and no exponent.
            const QString amount = QString::number(random.bounded(1, 90000) / 100.0, 'f', 2);
            // Adding 0 to 16 days to 15 September keeps each posting inside kYear, so the period
            // leaves none of them out. The dates do not follow the order of posting.
            const Outcome outcome =
                ledger::post(f.db(), dated(f, operation, amount, kYear.from.addDays(random.bounded(17))), f.booker());
            // A posting that was not done leaves no movement to reverse, so its number is not
            // kept.
            if (outcome.done())
                posted.append(outcome.aut);
        }
        // The statements are built together in one call and then compared with one another, as
        // random sequences have no figures worked by hand.
        const Statements s = statementsOf(f.context->year(), ExactNumber(30), kYear);
        const TrialBalance &t = s.trialBalance;
        QCOMPARE(t.journal.debit, t.journal.credit);
        QCOMPARE(t.debit(), t.journal.debit);
        QCOMPARE(t.credit(), t.journal.credit);
        QCOMPARE(t.debitBalances(), t.creditBalances());
        for (const AccountTotals &account : t.accounts) {
            const AccountLedger ledger = accountLedger(f.context->year(), account.caption, kYear);
            // The ledger's balance counts credit as positive: the worked cash box, 7500 against
            // 7550, would give 50.
            QCOMPARE(ledger.balance(), account.credit - account.debit);
        }
        const BalanceSheet &b = s.balanceSheet;
        QCOMPARE(b.liabilitiesAndEquity, b.assets);
        // The cash is held to the running counter and not to the journal, where the opening stands
        // on both sides of the cash box and cancels itself.
        QCOMPARE(b.cash.toText(), readCounters(f.db()).cca);
    }
};

QALVOR_TEST(StatementsTest)
#include "statements_test.moc"
