/*
 * Times saving a deposit, deleting one and reading the bank history. The saves leave their keys in
 * a shared list and the deletion line takes the latest key from it, so deposits made by one line
 * feed the next. Every outcome is checked and a refusal throws, which ends the measurement. The
 * history is read last and must hold at least one deposit.
 */
#include "banklines.h"

#include "benchstorage.h"
#include "plainsqlite.h"
#include "schoolgenerator.h"

#include "bank/bankdesk.h"
#include "core/appcontext.h"
#include "core/yeardatabase.h"
#include "ledger/ledgertexts.h"

#include <stdexcept>

namespace qalvor::bench {
namespace {

void require(bool ok, const QString &what)
{
    if (!ok)
        throw std::runtime_error("bank: " + what.toStdString());
}

} // namespace

void measureBank(AppContext &context, floor::PlainConnection &plain, Lines &lines, const Measured &commit,
                 const std::function<void()> &beforeCold)
{
    // The booking time is read once, so the operations of one call share it.
    const ledger::Booker booker{kSchoolUser, context.now()};
    QList<qint64> saved;
    const auto deposit = [&] {
        const bank::BankEntry entry{QStringLiteral("52"), QStringLiteral("ايداع"), QStringLiteral("25"),
                                    ledger::texts::kDeposit, schoolToday()};
        const ledger::Outcome outcome = bank::saveBankOperation(context.year(), entry, booker);
        require(outcome.done(), outcome.message);
        saved.append(outcome.aut);
    };
    lines.measure(QStringLiteral("bank: one operation"), [&] { return timedMs(deposit); }, commit, Goal{0, 2});
    lines.measure(
        QStringLiteral("bank: one deletion"),
        [&] {
            // When the save line was filtered out, or the saved keys have run out, a deposit is
            // made first, before the clock starts.
            if (saved.isEmpty())
                deposit();
            return timedMs([&] {
                const ledger::Outcome outcome = bank::deleteBankOperation(context.year(), bank::BankGrid::Deposits,
                                                                          saved.takeLast(), booker);
                require(outcome.done(), outcome.message);
            });
        },
        commit, Goal{0, 2});
    lines.measure(
        QStringLiteral("bank: the whole history"),
        [&] { return timedMs([&] { require(!bank::bankHistory(context.year()).deposits.isEmpty(), QStringLiteral("no deposit")); }); },
        [&] {
            return timedMs([&] {
                plain.connection().readAll(QStringLiteral("SELECT aut, dec, Mod, mon, dat, heu, ger, act FROM Tbank ORDER BY rowid"));
            });
        },
        Goal{100, 0}, beforeCold);
}

} // namespace qalvor::bench
