#include "accounting/accountledger.h"

#include "core/yeardatabase.h"

#include "accounting/statementtexts.h"
#include "ledger/amounts.h"
#include "ledger/journalstorage.h"

#include <QHash>

#include <algorithm>
#include <optional>

namespace qalvor::accounting {

using namespace statementtexts;
using ledger::storedAmount;
using ledger::StoredJournalLine;

namespace {

// The pairing fields of the line before, copied into buffers kept from line to line.
struct Neighbour {
    bool known = false;
    QString ord;
    QString side;
    QString account;

    void keep(const StoredJournalLine &line)
    {
        known = true;
        copyInto(ord, line.ord);
        copyInto(side, line.side);
        copyInto(account, line.account);
    }

    static void copyInto(QString &into, const QString &from)
    {
        into.resize(from.size());
        std::copy_n(from.constData(), from.size(), into.data());
    }
};

bool partners(const StoredJournalLine &line, const StoredJournalLine &other)
{
    return other.ord == line.ord && other.side != line.side;
}

bool partners(const StoredJournalLine &line, const Neighbour &before)
{
    return before.known && before.ord == line.ord && before.side != line.side;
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

AccountLedger accountLedger(YearDatabase &year, const QString &account, const Period &period)
{
    AccountLedger ledger;
    if (period.from > period.to)
        return ledger;
    // A year's amounts are few distinct texts: each is read once.
    QHash<QString, Money> amounts;
    const auto amountOf = [&amounts](const QString &text) {
        auto found = amounts.constFind(text);
        if (found == amounts.constEnd())
            found = amounts.insert(text, storedAmount(text));
        return *found;
    };
    const auto add = [&](const QString &debitText, const QString &creditText, const QString &otherAccount,
                         const QString &ord, const QString &date) {
        const Money debit = amountOf(debitText);
        const Money credit = amountOf(creditText);
        if (debit > Money()) {
            ledger.debitSide.append({debitText, otherAccount, ord, date});
            ledger.debitTotal = ledger.debitTotal + debit;
        }
        if (credit > Money()) {
            ledger.creditSide.append({creditText, otherAccount, ord, date});
            ledger.creditTotal = ledger.creditTotal + credit;
        }
    };
    // Only the previous line's pairing fields are kept from line to line, and a line of the account
    // whose partner can only be the next line waits for it.
    Neighbour before;
    std::optional<StoredJournalLine> waiting;
    ledger::visitJournalLines(year.cont1(), period.from, period.to, [&](const StoredJournalLine &line) {
        if (waiting) {
            add(waiting->debit, waiting->credit, partners(*waiting, line) ? line.account : QString(), waiting->ord,
                waiting->date);
            waiting.reset();
        }
        if (line.account == account) {
            if (partners(line, before))
                add(line.debit, line.credit, before.account, line.ord, line.date);
            else
                waiting = line;
        }
        before.keep(line);
    });
    if (waiting)
        add(waiting->debit, waiting->credit, QString(), waiting->ord, waiting->date);
    return ledger;
}

} // namespace qalvor::accounting
