/*
 * Collects the lines of one journal account into a debit and a credit side with their totals, then
 * lays each side out as a grid. `accountLedger` only gathers; the closing rows are worked out from
 * the finished totals whenever a grid is asked for. Both grids come from `gridOf`, so they keep
 * equal heights and agree on the closing figures.
 */
#include "accounting/accountledger.h"

#include "core/yeardatabase.h"

#include "accounting/statementtexts.h"
#include "ledger/journalstorage.h"

#include <algorithm>

namespace qalvor::accounting {

using namespace statementtexts;

namespace {

// The values are row offsets after the longer side's last line, so the order of the names fixes
// the order on the page.
enum class Closing { CarriedOver, Total, BroughtDown };

// The side's lines, then its closing rows: the carried-over balance on the smaller side's row N, the
// totals on row N + 1 of both sides, the brought-down balance under the larger side's total.
QList<QStringList> gridOf(const AccountLedger &ledger, bool debitSide)
{
    const qsizetype lines = std::max(ledger.debitSide.size(), ledger.creditSide.size());
    QList<QStringList> rows = debitSide ? ledger.debitSide : ledger.creditSide;
    // Pads the shorter side with rows of four empty cells, so each closing row can be written by
    // index.
    rows.resize(lines + 3, QStringList(4));
    const Money own = debitSide ? ledger.debitTotal : ledger.creditTotal;
    const Money other = debitSide ? ledger.creditTotal : ledger.debitTotal;
    const Money difference = other - own; // above 0 on the smaller side
    const auto write = [&rows, lines](Closing row, const Money &amount, const QString &caption) {
        QStringList &cells = rows[lines + qsizetype(row)];
        cells[0] = amount.toText();
        cells[1] = caption;
    };
    // With debits of 500 and credits of 300, the credit side gets 200 carried over and a total of
    // 500, and the debit side a total of 500 and 200 brought down. Equal sides get the total
    // alone.
    if (difference > Money()) {
        write(Closing::CarriedOver, difference, kCarriedOver);
        write(Closing::Total, difference + own, kTotal);
    } else {
        write(Closing::Total, own, kTotal);
        if (difference < Money())
            write(Closing::BroughtDown, -difference, kBroughtDown);
    }
    return rows;
}

} // namespace

QList<QStringList> AccountLedger::debitGrid() const
{
    return gridOf(*this, true);
}

QList<QStringList> AccountLedger::creditGrid() const
{
    return gridOf(*this, false);
}

AccountLedger accountLedger(YearDatabase &year, const QString &account, const Period &period)
{
    AccountLedger ledger;
    // A reversed period gives an empty ledger with zero totals, whose grids still have three rows.
    if (period.from > period.to)
        return ledger;
    ledger::visitAccountLines(year.cont1(), period.from, period.to, account, [&ledger](const ledger::AccountLine &line) {
        // The two tests are independent: a line with both amounts enters both sides, and one with
        // neither above zero enters none.
        if (line.debitAmount > Money()) {
            ledger.debitSide.append({line.debit, line.otherAccount, line.ord, line.date});
            ledger.debitTotal = ledger.debitTotal + line.debitAmount;
        }
        if (line.creditAmount > Money()) {
            ledger.creditSide.append({line.credit, line.otherAccount, line.ord, line.date});
            ledger.creditTotal = ledger.creditTotal + line.creditAmount;
        }
    });
    return ledger;
}

} // namespace qalvor::accounting
