#pragma once

#include "bank/bankstorage.h"
#include "core/money.h"

#include <QDate>
#include <QList>

#include <optional>

namespace qalvor {
class YearDatabase;
}

// The bank's history as its tab shows it: withdrawals apart, deposits and capital together, each in
// reading order, with both totals and the balance. A row of any other type is neither shown nor
// counted.
namespace qalvor::bank {

struct BankHistory {
    QList<BankRow> withdrawals;
    QList<BankRow> deposits; // capital contributions included
    Money withdrawn;
    Money deposited;

    Money balance() const { return deposited - withdrawn; }
};

struct Period {
    QDate from;
    QDate to;
};

// Every bank row, or those of the period (both days included; none when it ends before it starts).
BankHistory bankHistory(YearDatabase &year, const std::optional<Period> &period = std::nullopt);

// The date of a row as the office reads it.
QString shownDay(const QString &iso);

// The staging rows of the printed list: the deposits first, then the withdrawals, each line with the
// period and the figures the tab shows.
struct ShownFigures {
    QString deposited;
    QString withdrawn;
    QString balance;
};
QList<BankPrintRow> bankPrintRows(const BankHistory &history, const Period &period, const ShownFigures &figures);

} // namespace qalvor::bank
