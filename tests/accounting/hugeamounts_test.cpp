#include "cashdesk/cashfixture.h"
#include "revenuefixture.h"

#include "accounting/classrevenue.h"
#include "accounting/journallisting.h"
#include "bank/bankhistory.h"
#include "cashdesk/cashmovement.h"
#include "core/exactnumber.h"
#include "core/schema.h"
#include "core/schoolmonths.h"
#include "expenses/expenseledger.h"
#include "partnercash/partneraccount.h"
#include "partners/profitaccount.h"
#include "support/testregistry.h"
#include "teacherpay/teacherdues.h"

#include <QTest>

#include <functional>
#include <stdexcept>

using namespace qalvor;

// Amounts are bounded where they are typed, but an older file or an import may hold larger ones. Every
// page that sums money gives the exact figure or stops with an error (which the event guard shows with
// the shared failure message); none prints a wrong total.
namespace {

const QString kLargestTyped = QStringLiteral("999999999.99");
// The largest amount money holds: two of them overflow a sum.
const QString kLargestMoney = QStringLiteral("92233720368547758.07");
// A number beyond the range of money altogether.
const QString kBeyondMoney = QStringLiteral("100000000000000000000");
const QString kStops = QStringLiteral("stops");

using Figure = std::function<QString(const Database &)>;

const accounting::Period kCashYear{QDate(2012, 9, 15), QDate(2013, 9, 14)};

// Every stored amount of the year that is not zero becomes `amount`, as an older file might hold it.
void storeEverywhere(const Database &db, const QString &amount)
{
    for (const schema::Table &table : schema::tablesOf(schema::Kind::Year)) {
        for (const schema::Column &column : table.columns) {
            if (column.type == schema::ColumnType::Decimal)
                db.run(QStringLiteral("UPDATE %1 SET %2 = ? WHERE CAST(%2 AS REAL) <> 0")
                           .arg(QLatin1String(table.name), QLatin1String(column.name)),
                       {amount});
        }
    }
}

QString figureOrStop(const Figure &figure, const Database &db)
{
    try {
        return figure(db);
    } catch (const std::overflow_error &) {
        return kStops;
    }
}

} // namespace

Q_DECLARE_METATYPE(Figure)

class HugeAmountsTest : public QObject {
    Q_OBJECT
private slots:
    // The cash desk's pages sum in money: three partner payments in, two expenses and a deposit out,
    // each of the largest typed amount; then the same rows as a file might hold them beyond.
    void cashPagesGiveTheExactSumOrStop_data()
    {
        QTest::addColumn<Figure>("figure");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        const Figure movement = [](const Database &db) {
            return cashdesk::movementOf(db, kCashYear.from, kCashYear.to).totalIn.toText();
        };
        const Figure expenses = [](const Database &db) { return expenses::listExpenses(db).total.toText(); };
        const Figure bank = [](const Database &db) { return bank::bankHistory(db).deposited.toText(); };
        const Figure partner = [](const Database &db) {
            const partnercash::PartnerAccount account = partnercash::partnerAccount(db, QStringLiteral("1"));
            return (account.receivedSum + account.paidSum).toText();
        };
        const Figure journal = [](const Database &db) { return accounting::journalListing(db, kCashYear).debit.toText(); };
        const Figure trial = [](const Database &db) { return accounting::trialBalance(db, kCashYear).debit().toText(); };
        const struct {
            const char *page;
            Figure figure;
            QString typed;
            QString largest;
        } pages[] = {
            {"cash movement", movement, "2999999999.97", kStops},
            {"expenses", expenses, "1999999999.98", kStops},
            {"bank", bank, "999999999.99", kLargestMoney},
            {"partner cash", partner, "2999999999.97", kStops},
            {"journal", journal, "5999999999.94", kStops},
            {"trial balance", trial, "5999999999.94", kStops},
        };
        for (const auto &page : pages) {
            QTest::addRow("%s, largest typed", page.page) << page.figure << QString() << page.typed;
            QTest::addRow("%s, largest money", page.page) << page.figure << kLargestMoney << page.largest;
            QTest::addRow("%s, beyond money", page.page) << page.figure << kBeyondMoney << kStops;
        }
    }
    void cashPagesGiveTheExactSumOrStop()
    {
        QFETCH(Figure, figure);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        test::CashFixture fixture;
        using ledger::Operation;
        for (const Operation operation : {Operation::PartnerPaysIn, Operation::PartnerPaysIn, Operation::PartnerPaysIn,
                                          Operation::Expense, Operation::Expense, Operation::BankDeposit}) {
            const ledger::Outcome outcome = fixture.post(operation, kLargestTyped);
            QVERIFY2(outcome.done(), qPrintable(outcome.message));
        }
        if (!stored.isEmpty())
            storeEverywhere(fixture.db(), stored);
        QCOMPARE(figureOrStop(figure, fixture.db()), expected);
    }

    // The pages that sum payments, registers and expenses in exact numbers give the whole figure however
    // large the stored amounts: two payments, two register lines and two expenses of each amount.
    void exactPagesGiveTheWholeFigure_data()
    {
        QTest::addColumn<Figure>("figure");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        const Figure revenue = [](const Database &db) {
            const accounting::RevenueTable table =
                accounting::allClassesOverYear(db, 30, {QDate(2012, 10, 1), QDate(2013, 9, 30)});
            return QStringList{table.students.toText(), table.teachers.toText(), table.expenses.value_or(ExactNumber()).toText()}
                .join(u' ');
        };
        const Figure partners = [](const Database &db) {
            const partners::Figures figures = partners::monthAccount(db, 30, 11, {2012, 2013}).figures;
            return QStringList{figures.students.toText(), figures.teachers.toText(), figures.expenses.toText()}.join(u' ');
        };
        const Figure teacherPay = [](const Database &db) {
            return teacherpay::duesOf(db, QStringLiteral("0000001"), 30).total().toText();
        };
        QTest::newRow("class revenue, largest money") << revenue << kLargestMoney
                                                      << "184467440737095516.14 184467440737095516.14 184467440737095516.14";
        QTest::newRow("class revenue, beyond money")
            << revenue << kBeyondMoney << "200000000000000000000 200000000000000000000 200000000000000000000";
        QTest::newRow("partners page, largest money") << partners << kLargestMoney
                                                      << "184467440737095516.14 184467440737095516.14 184467440737095516.14";
        QTest::newRow("partners page, beyond money")
            << partners << kBeyondMoney << "200000000000000000000 200000000000000000000 200000000000000000000";
        QTest::newRow("teacher pay, largest money") << teacherPay << kLargestMoney << "184467440737095516.14";
        QTest::newRow("teacher pay, beyond money") << teacherPay << kBeyondMoney << "200000000000000000000";
    }
    void exactPagesGiveTheWholeFigure()
    {
        QFETCH(Figure, figure);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        const test::accounting::Year year;
        for (int i = 0; i < 2; ++i) {
            year.payment(QStringLiteral("A"), 11, schoolmonths::nameOf(11), stored, QDate(2012, 11, 3));
            year.line(QStringLiteral("A"), QStringLiteral("h"), 11, stored);
            year.expense(stored, QDate(2012, 11, 5));
        }
        QCOMPARE(figure(year.db), expected);
    }
};

QALVOR_TEST(HugeAmountsTest)
#include "hugeamounts_test.moc"
