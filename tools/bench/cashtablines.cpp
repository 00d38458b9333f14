/*
 * Times one posting and one deletion for expenses and for partner movements, then the full listing
 * of each through its real tab widget. Postings and deletions are compared with a commit measured
 * earlier by the caller, listings with a plain SELECT on the shared connection. The records left
 * by the posting runs are what the deletion runs use up, so posting is measured first. A failed
 * operation or an empty listing throws, which ends the whole call.
 */
#include "cashtablines.h"

#include "benchstorage.h"
#include "plainsqlite.h"
#include "schoolgenerator.h"

#include "core/appcontext.h"
#include "core/yeardatabase.h"
#include "expenses/expenseledger.h"
#include "expenses/widgets/expensestab.h"
#include "ledger/ledgertexts.h"
#include "ledger/reversal.h"
#include "partnercash/partneraccount.h"
#include "partnercash/widgets/partnercashtab.h"

#include <QTableWidget>

#include <stdexcept>

namespace qalvor::bench {
namespace {

void require(bool ok, const QString &what)
{
    if (!ok)
        throw std::runtime_error("cash tabs: " + what.toStdString());
}

// The rows a grid of the tab shows.
int rows(const QWidget &tab, const char *name)
{
    // The grid is looked up by object name, and asking for QTableView also finds a QTableWidget,
    // which derives from it. The model's row count includes rows scrolled out of view.
    const auto *found = tab.findChild<QTableView *>(QString::fromLatin1(name));
    require(found != nullptr, QStringLiteral("no grid ") + QString::fromLatin1(name));
    return found->model()->rowCount();
}

// Records with `save` and takes back with `remove`, each timed against the bare commit.
void measurePair(Lines &lines, const QString &name, const std::function<qint64()> &save,
                 const std::function<void(qint64)> &remove, const Measured &commit)
{
    // Both measurements share this list: each posting adds its key and each deletion takes the
    // latest one.
    QList<qint64> saved;
    lines.measure(name + QStringLiteral(": one posting"), [&] { return timedMs([&] { saved.append(save()); }); }, commit,
                  Goal{0, 2});
    lines.measure(
        name + QStringLiteral(": one deletion"),
        [&] {
            // When no posting is left, because there were more deletion runs than postings, a
            // record is made here before the timer starts, so only the removal is timed.
            if (saved.isEmpty())
                saved.append(save());
            const qint64 aut = saved.takeLast();
            return timedMs([&] { remove(aut); });
        },
        commit, Goal{0, 2});
}

} // namespace

void measureCashTabs(AppContext &context, floor::PlainConnection &plain, Lines &lines, const Measured &commit,
                     const std::function<void()> &beforeCold)
{
    // The time is taken once, so every posting and deletion below carries the same booker and
    // moment.
    const ledger::Booker booker{kSchoolUser, context.now()};
    // The deletion passes the same text as the posting, so both must keep using this one constant.
    const QString statement = QStringLiteral("مصروف");
    measurePair(
        lines, QStringLiteral("expenses"),
        [&] {
            const ledger::Outcome outcome =
                expenses::recordExpense(context.year(), {QStringLiteral("31"), statement, QStringLiteral("25"), schoolToday()}, booker);
            require(outcome.done(), outcome.message);
            // The key goes back to measurePair(), which hands it to the deletion.
            return outcome.aut;
        },
        [&](qint64 aut) {
            const ledger::Outcome outcome = expenses::deleteExpense(context.year(), aut, statement, booker);
            require(outcome.done(), outcome.message);
        },
        commit);

    const QList<partnercash::PartnerContact> partners = partnercash::partnerContacts(context.year());
    // first() may not be called on an empty list, so this check has to come before it.
    require(!partners.isEmpty(), QStringLiteral("the school has no partner"));
    const partnercash::PartnerContact partner = partners.first();
    measurePair(
        lines, QStringLiteral("partners"),
        [&] {
            const ledger::Outcome outcome = partnercash::recordMovement(
                context.year(), {partner.mtr, partner.nom, QStringLiteral("41"), QStringLiteral("30"), ledger::texts::kPayerPartner, schoolToday()},
                booker);
            require(outcome.done(), outcome.message);
            return outcome.aut;
        },
        [&](qint64 aut) {
            // The posting above names the partner as payer, and the reversal source here is the
            // matching paid-in side. Changing the direction of one means changing the other.
            const ledger::Outcome outcome =
                partnercash::deleteMovement(context.year(), ledger::ReversalSource::PartnerPaidIn, aut, partner.nom, booker);
            require(outcome.done(), outcome.message);
        },
        commit);

    // The tab is built once, outside the timer, so a run measures load() alone and not the making
    // of the widgets.
    expenses::ExpensesTab expensesTab(context, nullptr);
    lines.measure(
        QStringLiteral("expenses: the full listing"),
        [&] {
            return timedMs([&] {
                expensesTab.load();
                require(rows(expensesTab, "grd19") > 0, QStringLiteral("no expense listed"));
            });
        },
        [&] {
            return timedMs([&] {
                plain.connection().readAll(QStringLiteral("SELECT aut, dec, mon, com, dat, heu FROM Tdepenses ORDER BY rowid"));
            });
        },
        Goal{100, 0}, beforeCold);

    partnercash::PartnerCashTab partnersTab(context, nullptr);
    // The contact grid needs its rows before the click below can name row 0, and this load is not
    // part of the timing.
    partnersTab.load();
    auto *contacts = partnersTab.findChild<QTableWidget *>(QStringLiteral("grd16"));
    require(contacts != nullptr && contacts->rowCount() > 0, QStringLiteral("no partner listed"));
    lines.measure(
        QStringLiteral("partners: a partner's full listing"),
        [&] {
            return timedMs([&] {
                // Emitting the signal stands in for a mouse click on the first partner. Slots
                // connected directly run before emit returns, which is why the grids can be
                // counted on the next line.
                emit contacts->cellClicked(0, 1);
                // Movements are spread over two grids and one of them may be empty: 0 + 3 passes,
                // while 0 + 0 throws.
                require(rows(partnersTab, "grd17") + rows(partnersTab, "grd18") > 0,
                        QStringLiteral("no movement listed"));
            });
        },
        [&] {
            // The plain side reads the first entry of partnerContacts() while the tab side clicks
            // row 0 of the grid, so the two cover the same partner only as long as both lists
            // start with the same one.
            return timedMs([&] {
                plain.connection().readAll(
                    QStringLiteral("SELECT aut, Mod, dat, mon FROM Tpaypartenaires WHERE mtr = ? ORDER BY rowid"),
                    {partner.mtr.toLongLong()});
            });
        },
        Goal{100, 0}, beforeCold);
}

} // namespace qalvor::bench
