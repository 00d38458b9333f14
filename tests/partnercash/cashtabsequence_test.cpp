/*
 * Runs a seeded series of random expenses, partner payments and deletions against one cash box and
 * checks the books after each attempted operation. broken() reads the journal, the cash lines, the
 * tab tables and the partners' accounts, works out what each should say from the others and
 * returns the first disagreement as text, or an empty string. The test stops at the first such
 * text and names the step, so the seed and the step number are enough to repeat a failure.
 */
#include "cashdesk/cashfixture.h"

#include "administration/partnerstorage.h"
#include "expenses/expenseledger.h"
#include "ledger/amounts.h"
#include "ledger/journalstorage.h"
#include "partnercash/partneraccount.h"
#include "partnercash/partnercashtexts.h"
#include "support/testregistry.h"

#include <QRandomGenerator>
#include <QTest>

using namespace qalvor;
using qalvor::ledger::Outcome;
using qalvor::test::CashFixture;

namespace {

// What the books must say after any step: every operation balances, the cash balance is what the
// cash lines moved, every cash line but the opening has its tab row, and the partners' accounts
// agree with the cash lines booked under their category.
QString broken(CashFixture &f, const QStringList &partners)
{
    const Database &db = f.db();
    // ord is the next number to be given out, so the operations to check run from 1 to ord - 1.
    const long long next = ledger::readCounters(db).ord;
    for (long long ord = 1; ord < next; ++ord) {
        if (!ledger::entryOf(db, ord).balances())
            return QStringLiteral("operation %1 does not balance").arg(ord);
    }
    Money cash;
    Money partnersCash;
    QSqlQuery lines = db.run(QStringLiteral("SELECT cas, mon, com FROM Tcaisse"));
    while (lines.next()) {
        const Money amount = ledger::storedAmount(lines.value(1).toString());
        // Amounts are stored without a sign and cas gives the direction; a line that is not marked
        // as cash in is taken as money going out.
        const Money move = lines.value(0).toString() == ledger::texts::kCashIn ? amount : -amount;
        cash = cash + move;
        if (lines.value(2).toString() == ledger::texts::kPartners)
            partnersCash = partnersCash + move;
    }
    // Also requires that the cash box never falls below zero, which is what the refusals have to
    // prevent.
    if (ledger::storedAmount(f.cca()) != cash || cash.isNegative())
        return QStringLiteral("the balance %1 is not the lines' %2").arg(f.cca(), cash.toText());
    // A deletion must remove the cash line together with its tab row. If it added an opposite cash
    // line instead, this count would no longer match.
    if (f.count(QStringLiteral("Tcaisse"))
        != test::kOpeningCashLines + f.count(QStringLiteral("Tdepenses")) + f.count(QStringLiteral("Tpaypartenaires")))
        return QStringLiteral("a cash line without its tab row, or the reverse");
    Money accounts;
    // A partner's balance is what they paid in less what they received, the same sign as the cash
    // moves, so the sum over the partners can be compared directly with the cash booked under
    // their category.
    for (const QString &mtr : partners)
        accounts = accounts + partnercash::partnerAccount(f.context->year(), mtr).balance();
    if (accounts != partnersCash)
        return QStringLiteral("the partners' balances %1 are not their cash %2").arg(accounts.toText(), partnersCash.toText());
    return QString();
}

} // namespace

class CashTabSequenceTest : public QObject {
    Q_OBJECT
private slots:
    // A seeded run of expenses and partner movements recorded and taken back, refusals included.
    void randomSequenceKeepsTheBooks()
    {
        CashFixture f;
        f.openWith(QStringLiteral("300"));
        const QStringList partners = {
            QString::number(administration::addPartner(f.db(), QStringLiteral("سعيد"), QStringLiteral("40"), QString())),
            QString::number(administration::addPartner(f.db(), QStringLiteral("محمد"), QStringLiteral("60"), QString()))};
        QRandomGenerator random(31);
        int done = 0;
        int refused = 0;
        for (int step = 0; step < 160; ++step) {
            // From 1 to 199, half of them with .5 added, against an opening of 300: large enough
            // for the cash to run short at times, and with fractions so that rounding would show.
            const QString amount = QString::number(random.bounded(1, 200)) + (random.bounded(2) ? QStringLiteral(".5") : QString());
            const QString mtr = partners.at(random.bounded(2));
            Outcome outcome;
            switch (random.bounded(4)) {
            case 0:
                outcome = expenses::recordExpense(f.context->year(), {QStringLiteral("31"), QStringLiteral("مصروف"), amount, QDate(2012, 10, 1)},
                                                  f.booker());
                break;
            case 1:
                outcome = partnercash::recordMovement(f.context->year(), {mtr, QStringLiteral("شريك"), QStringLiteral("41"), amount,
                                                               random.bounded(2) ? partnercash::texts::kPayerCash
                                                                                 : partnercash::texts::kPayerPartner,
                                                               QDate(2012, 10, 1)},
                                                      f.booker());
                break;
            case 2: {
                const auto lines = expenses::listExpenses(f.context->year()).lines;
                // Leaves the whole step, not just the switch: with nothing to delete there is no
                // outcome to count and the books have not changed.
                if (lines.isEmpty())
                    continue;
                const auto &line = lines.at(random.bounded(int(lines.size())));
                outcome = expenses::deleteExpense(f.context->year(), line.aut, line.dec, f.booker());
                break;
            }
            default: {
                const partnercash::PartnerAccount account = partnercash::partnerAccount(f.context->year(), mtr);
                const bool paidIn = random.bounded(2);
                const auto &movements = paidIn ? account.paidIn : account.received;
                if (movements.isEmpty())
                    continue;
                // The source has to match the list the movement was taken from, since it decides
                // which way the money goes back.
                const auto source = paidIn ? ledger::ReversalSource::PartnerPaidIn : ledger::ReversalSource::PartnerPaid;
                outcome = partnercash::deleteMovement(f.context->year(), source, movements.at(random.bounded(int(movements.size()))).aut,
                                                      QStringLiteral("شريك"), f.booker());
            }
            }
            // An outcome that is not done counts as refused, and the books are checked in both
            // cases.
            outcome.done() ? ++done : ++refused;
            const QString fault = broken(f, partners);
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("step %1: ").arg(step) + fault));
        }
        // The run went both ways.
        QVERIFY(done > 40);
        QVERIFY(refused > 0);
    }
};

QALVOR_TEST(CashTabSequenceTest)
#include "cashtabsequence_test.moc"
