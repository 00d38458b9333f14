/*
 * Sorts stored bank rows into withdrawals and deposits, adding up each side as it goes, and lays
 * the result out as rows for printing. The printed totals are the figures passed in, not sums made
 * again here.
 */
#include "bank/bankhistory.h"

#include "core/yeardatabase.h"

#include "ledger/amounts.h"
#include "ledger/ledgertexts.h"

namespace qalvor::bank {

using namespace ledger::texts;

BankHistory bankHistory(YearDatabase &year, const std::optional<Period> &period)
{
    const Database &db = year.cont1();
    BankHistory history;
    const QList<BankRow> rows = period ? storedBankRows(db, period->from, period->to) : storedBankRows(db);
    for (const BankRow &row : rows) {
        // Capital counts as a deposit, and rows of other modes enter neither list. A deposit of
        // 500 and capital of 200 make deposited 700.
        if (row.mod == kWithdrawal) {
            history.withdrawals.append(row);
            history.withdrawn = history.withdrawn + ledger::storedAmount(row.mon);
        } else if (row.mod == kDeposit || row.mod == kCapital) {
            history.deposits.append(row);
            history.deposited = history.deposited + ledger::storedAmount(row.mon);
        }
    }
    return history;
}

// "2024-03-05" becomes "05/03/2024"; text that is not an ISO date, empty text included, comes back
// unchanged.
QString shownDay(const QString &iso)
{
    const QDate date = QDate::fromString(iso, Qt::ISODate);
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : iso;
}

QList<BankPrintRow> bankPrintRows(const BankHistory &history, const Period &period, const ShownFigures &figures)
{
    QList<BankPrintRow> rows;
    // Period and figures repeat on each row, so an empty history yields no row to carry them.
    const BankPrintRow common{period.from, period.to, figures.deposited, figures.withdrawn, figures.balance,
                              {}, {}, {}, {}, {}, {}};
    for (const BankRow &line : history.deposits) {
        BankPrintRow row = common;
        row.ded = line.dec;
        // In a print row mod takes the amount, whereas in BankRow it holds the operation.
        row.mod = line.mon;
        row.dad = line.dat;
        rows.append(row);
    }
    for (const BankRow &line : history.withdrawals) {
        BankPrintRow row = common;
        row.der = line.dec;
        row.mor = line.mon;
        row.dar = line.dat;
        rows.append(row);
    }
    return rows;
}

} // namespace qalvor::bank
