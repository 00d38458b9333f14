#pragma once

#include "fees/feesaccount.h"

namespace qalvor::fees {

inline const QString kHistoryFile = QStringLiteral("Historique de compte.xlsx");

struct HistoryHeading {
    QString institution;
    QString year;
    QString name;
    QString cla;
};

// The account history sheet: the heading values in D3, A3, D5 and A5; from row 7 the grid of paid
// lines (its header row first) with its columns right to left from F to A, the due, paid and remaining
// amounts as numbers; then "المجموع" and the totals of those three columns as numbers. Throws SpreadsheetError; the previous file
// stays when the new one cannot be written.
void writeHistory(const QString &path, const HistoryHeading &heading, const QList<AccountLine> &lines);

} // namespace qalvor::fees
