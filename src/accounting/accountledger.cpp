#include "accounting/accountledger.h"

#include "core/yeardatabase.h"

#include "accounting/statementtexts.h"
#include "ledger/amounts.h"
#include "ledger/journalstorage.h"

#include <optional>

namespace qalvor::accounting {

using namespace statementtexts;
using ledger::storedAmount;
using ledger::StoredJournalLine;

namespace {

bool partners(const StoredJournalLine &line, const std::optional<StoredJournalLine> &other)
{
    return other && other->ord == line.ord && other->side != line.side;
}

enum class Closing { CarriedOver, Total, BroughtDown };

// The side's lines, then its closing rows: the carried-over balance on the smaller side's row N, the
// totals on row N + 1 of both sides, the brought-down balance under the larger side's total.
QList<QStringList> gridOf(const AccountLedger &ledger, bool debitSide)
{
    const qsizetype lines = std::max(ledger.debitSide.size(), ledger.creditSide.size());
    QList<QStringList> rows = debitSide ? ledger.debitSide : ledger.creditSide;
    rows.resize(lines + 3, QStringList(4));
    const Money own = debitSide ? ledger.debitTotal : ledger.creditTotal;
    const Money other = debitSide ? ledger.creditTotal : ledger.debitTotal;
    const Money difference = other - own; // above 0 on the smaller side
    const auto write = [&rows, lines](Closing row, const Money &amount, const QString &caption) {
        QStringList &cells = rows[lines + qsizetype(row)];
        cells[0] = amount.toText();
        cells[1] = caption;
    };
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

QStringList ledgerAccounts()
{
    return {kAccountCapital, kAccountBank,     kAccountCash,     kAccountStudents, kAccountTeachers,
            kAccountStaff,   kAccountExpenses, kAccountPartners, kAccountProfits};
}

AccountLedger accountLedger(YearDatabase &year, const QString &account, const Period &period)
{
    AccountLedger ledger;
    if (period.from > period.to)
        return ledger;
    std::optional<StoredJournalLine> before;
    std::optional<StoredJournalLine> current;
    const auto take = [&](const std::optional<StoredJournalLine> &after) {
        if (!current || current->account != account)
            return;
        const StoredJournalLine &line = *current;
        const std::optional<StoredJournalLine> &other = partners(line, before) ? before : after;
        const QString otherAccount = partners(line, other) ? other->account : QString();
        const Money debit = storedAmount(line.debit);
        const Money credit = storedAmount(line.credit);
        if (debit > Money()) {
            ledger.debitSide.append({line.debit, otherAccount, line.ord, line.date});
            ledger.debitTotal = ledger.debitTotal + debit;
        }
        if (credit > Money()) {
            ledger.creditSide.append({line.credit, otherAccount, line.ord, line.date});
            ledger.creditTotal = ledger.creditTotal + credit;
        }
    };
    ledger::visitJournalLines(year.cont1(), period.from, period.to, [&](const StoredJournalLine &next) {
        take(next);
        before = std::move(current);
        current = next;
    });
    take(std::nullopt);
    return ledger;
}

} // namespace qalvor::accounting
