#include "accounting/accountledger.h"
#include "accounting/journallisting.h"
#include "bank/bankbooking.h"
#include "cashdesk/cashfixture.h"
#include "ledger/chartofaccounts.h"
#include "ledger/journalstorage.h"
#include "ledger/yearopening.h"
#include "support/testregistry.h"

#include <QSqlQuery>
#include <QTest>

using namespace qalvor;
using namespace qalvor::accounting;
using namespace qalvor::ledger;
using qalvor::test::CashFixture;

Q_DECLARE_METATYPE(qalvor::ledger::Operation)

namespace {

const Period kYear{QDate(2012, 9, 15), QDate(2013, 9, 14)};

QStringList chartNames()
{
    QStringList names;
    for (const ChartAccount &account : chartOfAccounts())
        names << account.name;
    return names;
}

QStringList storedAccounts(CashFixture &f)
{
    QStringList accounts;
    QSqlQuery query = f.db().run(QStringLiteral("SELECT DISTINCT com FROM Tjournal ORDER BY com"));
    while (query.next())
        accounts << query.value(0).toString();
    return accounts;
}

} // namespace

class ChartOfAccountsTest : public QObject {
    Q_OBJECT
private slots:
    // Every account a posting rule names is an account of the chart.
    void postingRulesNameChartAccounts()
    {
        const QStringList chart = chartNames();
        for (const Operation operation : allOperations()) {
            for (const EntryLine &line : operationRule(operation).lines)
                QVERIFY2(chart.contains(line.account), qPrintable(line.account));
        }
    }

    // What the program stores lands in the chart too: a new year's opening entries, a staff pay, then
    // an operation and its reversal. The trial balance's rows then sum every line of the journal.
    void bookedAccountsAreInTheChart_data()
    {
        QTest::addColumn<Operation>("operation");
        for (const Operation operation : allOperations())
            QTest::addRow("operation %d", int(operation)) << operation;
    }
    void bookedAccountsAreInTheChart()
    {
        QFETCH(Operation, operation);
        CashFixture f;
        bank::bookOpening(f.db(), {QStringLiteral("2011-2012"), kYear.from, QStringLiteral("08:00:00"), Money::fromCents(300000),
                                   Money::fromCents(200000), Money::fromCents(500000)});
        // A staff member's pay, which a salary settlement needs before it.
        QVERIFY(f.post(Operation::StaffPayment, QStringLiteral("100")).done());
        const Outcome posted = f.post(operation, QStringLiteral("100"));
        QVERIFY2(posted.done(), qPrintable(posted.message));
        const Outcome reversed = reverse(f.db(), CashFixture::reversal(ReversalSource::Movement, posted.aut), f.booker());
        QVERIFY2(reversed.done(), qPrintable(reversed.message));
        const QStringList chart = chartNames();
        for (const QString &account : storedAccounts(f))
            QVERIFY2(chart.contains(account), qPrintable(account));
        const TrialBalance t = trialBalance(f.db(), kYear);
        QCOMPARE(t.debit(), t.journal.debit);
        QCOMPARE(t.credit(), t.journal.credit);
    }

    // The statements show the chart whole: the trial balance a row per account in the chart's order, the
    // ledger's list every account once; a line under any word an account counts lands in that row alone.
    void statementsCoverTheChart_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("row");
        const QList<ChartAccount> &chart = chartOfAccounts();
        for (int row = 0; row < chart.size(); ++row) {
            for (const QString &word : chart.at(row).counted)
                QTest::newRow(qPrintable(word)) << word << row;
        }
    }
    void statementsCoverTheChart()
    {
        QFETCH(QString, word);
        QFETCH(int, row);
        CashFixture f;
        JournalEntry entry;
        entry.ord = 9;
        entry.date = QStringLiteral("2012-10-01");
        entry.lines = {{Side::Debit, word, Money::fromCents(700)}};
        addEntry(f.db(), entry);

        const TrialBalance t = trialBalance(f.db(), kYear);
        QStringList captions;
        for (const AccountTotals &account : t.accounts) {
            captions << account.caption;
            QCOMPARE(account.debit, captions.size() == row + 1 ? Money::fromCents(700) : Money());
        }
        QCOMPARE(captions, chartNames());
        QStringList listed = ledgerListAccounts();
        QCOMPARE(listed.size(), captions.size());
        listed.sort();
        captions.sort();
        QCOMPARE(listed, captions);
        const QString account = chartOfAccounts().at(row).name;
        const AccountLedger ledger = accountLedger(f.context->year(), account, kYear);
        QCOMPARE(ledger.debitTotal, word == account ? Money::fromCents(700) : Money());
    }
};

QALVOR_TEST(ChartOfAccountsTest)
#include "chartofaccounts_test.moc"
