/*
 * Posts cash operations to a ledger database and checks the journal rows, table rows and counters
 * they leave behind. One test mixes random postings with reversals, one books under a rule given
 * an extra debit line, and one follows typed amounts through a posting and its reversal. Each test
 * run opens its own CashFixture with a starting amount before it books. Where a journal entry is
 * looked up by ord, the counter is read just before the booking, because that value becomes the
 * ord of the entry written next.
 */
#include "cashfixture.h"

#include "cashdesk/cashtexts.h"
#include "ledger/journalstorage.h"
#include "support/testregistry.h"

#include <QRandomGenerator>
#include <QTest>

using namespace qalvor;
using namespace qalvor::ledger;
using qalvor::test::CashFixture;

// QFETCH reads Operation back out of a QVariant by type, so the enum is declared here at global
// scope under its full name.
Q_DECLARE_METATYPE(qalvor::ledger::Operation)

namespace {

// Operations without a case of their own fall back to Movement, the source the random test also
// tries for every operation. Expense shares its source with SalarySettlement, and BankDeposit with
// Capital.
ReversalSource ownGrid(Operation operation)
{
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
    case Operation::BankDeposit:
    case Operation::Capital:
        return ReversalSource::BankDeposit;
    default:
        return ReversalSource::Movement;
    }
}

// Keeps the order of the lines, so two entries compare equal only if their lines also come in the
// same order. A debit of 12.5 reads as "D", the account, then "12.5".
QString linesText(const QList<JournalLine> &lines)
{
    QStringList parts;
    for (const JournalLine &line : lines)
        parts << QStringLiteral("%1 %2 %3").arg(line.side == Side::Debit ? 'D' : 'C').arg(line.account, line.amount.toText());
    return parts.join(QStringLiteral(" | "));
}

} // namespace

class LedgerEntriesTest : public QObject {
    Q_OBJECT
private slots:
    // Over random sequences, every reversal books exactly the stored entry of the operation it takes
    // back with its sides swapped, whichever grid it comes from.
    void reversalSwapsItsStoredEntry_data()
    {
        QTest::addColumn<quint32>("seed");
        // Fixed seeds make a failing sequence repeatable, and the row name tells which seed to
        // rerun.
        for (quint32 seed : {3u, 11u, 2024u})
            QTest::newRow(QByteArray::number(seed)) << seed;
    }
    void reversalSwapsItsStoredEntry()
    {
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        CashFixture f;
        f.openWith(QStringLiteral("5000"));
        // This posting is not added to posted, so the loop never picks it for reversal.
        QVERIFY(f.post(Operation::Capital, QStringLiteral("3000")).done());
        QList<Operation> ops = allOperations();
        QList<QPair<qint64, Operation>> posted;
        int receipt = 1;
        int reversals = 0;
        for (int step = 0; step < 50; ++step) {
            if (!posted.isEmpty() && random.bounded(3) == 0) {
                // takeAt removes the posting, so it is tried for reversal at most once, even when
                // the reversal is refused.
                const auto [aut, operation] = posted.takeAt(random.bounded(int(posted.size())));
                const auto booked = entryOfLine(f.db(), aut);
                QVERIFY(booked);
                const long long ord = readCounters(f.db()).ord;
                const ReversalSource source = random.bounded(2) == 0 ? ReversalSource::Movement : ownGrid(operation);
                const Outcome outcome = reverse(f.db(), CashFixture::reversal(source, aut, QStringLiteral("x")), f.booker());
                // A refused reversal is no failure here; the count checked after the loop ensures
                // that at least one went through.
                if (!outcome.done())
                    continue;
                ++reversals;
                const JournalEntry reversal = entryOf(f.db(), ord);
                QCOMPARE(linesText(reversal.lines), linesText(booked->swappedLines()));
                QCOMPARE(reversal.aut, qint64(0));
                QVERIFY(reversal.balances());
            } else {
                const Operation operation = ops.at(random.bounded(int(ops.size())));
                // The upper bound is exclusive, so amounts run from 0.01 to 89.99. Fifty of them
                // come to 4499.50 at most, below the opening 5000.
                PostingRequest request = f.request(operation, QString::number(random.bounded(1, 9000) / 100.0, 'f', 2));
                request.fields[Field::Receipt] = QString::number(receipt++);
                const Outcome outcome = post(f.db(), request, f.booker());
                if (outcome.done())
                    posted.append({outcome.aut, operation});
            }
        }
        QVERIFY(reversals > 0);
    }

    // A rule whose lines do not balance never reaches the file: the check before the commit refuses it.
    void unbalancedRuleIsRefused()
    {
        CashFixture f;
        f.openWith(QStringLiteral("100"));
        const Counters before = readCounters(f.db());
        OperationRule rule = operationRule(Operation::Expense);
        // A debit with no matching credit tips the copied rule out of balance.
        rule.lines.append({Side::Debit, texts::kAccountExpenses});
        const Outcome outcome = postUnder(f.db(), rule, f.request(Operation::Expense), f.booker());
        QCOMPARE(outcome.status, Outcome::Status::Failed);
        QCOMPARE(outcome.message, texts::kWriteFailed);
        // The counts must still equal those left by opening, which shows that no part of the
        // refused posting stayed behind.
        QCOMPARE(f.count(QStringLiteral("Tcaisse")), test::kOpeningCashLines);
        QCOMPARE(f.count(QStringLiteral("Tjournal")), test::kOpeningJournalRows);
        QCOMPARE(f.count(QStringLiteral("Tdepenses")), 0LL);
        QCOMPARE(readCounters(f.db()).ord, before.ord);
        QCOMPARE(f.cca(), before.cca);
    }

    // A typed amount is stored in its shortest form everywhere it lands, and its reversal reads the same.
    void amountsStoredShortest_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("table");
        QTest::newRow("leading zeros") << Operation::Expense << "0012.50" << "12.5" << "Tdepenses";
        QTest::newRow("plus sign") << Operation::TeacherPayment << "+12" << "12" << "Tpayprofesseurs";
        QTest::newRow("no whole part") << Operation::StudentPayment << ".5" << "0.5" << "Trecus";
        QTest::newRow("capital moves no cash") << Operation::Capital << "0012.50" << "12.5" << "Tbank";
    }
    void amountsStoredShortest()
    {
        QFETCH(Operation, operation);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, table);
        CashFixture f;
        f.openWith(QStringLiteral("100"));
        const long long ord = readCounters(f.db()).ord;
        const Outcome outcome = f.post(operation, typed);
        QVERIFY2(outcome.done(), qPrintable(outcome.message));
        const auto line = cashLineByAut(f.db(), outcome.aut);
        // Capital leaves 0 on the cash line, while its amount still shows in the text, the journal
        // and Tbank.
        QCOMPARE(line->mon, operation == Operation::Capital ? QStringLiteral("0") : stored);
        // The spaces on both sides force a whole-word match: without them "12" would be found
        // inside "+12", and the typed ".5" inside a correct "0.5".
        QVERIFY2(line->mem.contains(QLatin1Char(' ') + stored + QLatin1Char(' ')), qPrintable(line->mem));
        QVERIFY(!line->mem.contains(QLatin1Char(' ') + typed + QLatin1Char(' ')));
        // A row counts when either its credit or its debit holds the stored text, so the two sides
        // of the entry give 2.
        QCOMPARE(f.count(QStringLiteral("Tjournal"), QStringLiteral("ord = ? AND (cre = ? OR deb = ?)"), {ord, stored, stored}), 2LL);
        QCOMPARE(f.count(table, QStringLiteral("aut = ? AND mon = ?"), {outcome.aut, stored}), 1LL);

        // Read again after the posting, so that the count below covers the reversal's rows and not
        // those of the first entry.
        const long long reversalOrd = readCounters(f.db()).ord;
        QVERIFY(reverse(f.db(), CashFixture::reversal(ReversalSource::Movement, outcome.aut), f.booker()).done());
        QCOMPARE(f.count(QStringLiteral("Tjournal"), QStringLiteral("ord = ? AND (cre = ? OR deb = ?)"), {reversalOrd, stored, stored}),
                 2LL);
    }
};

QALVOR_TEST(LedgerEntriesTest)
#include "ledgerentries_test.moc"
