#pragma once

#include "accounting/classrevenue.h"
#include "core/exactnumber.h"

#include <QList>
#include <QStringList>

namespace qalvor {
class Database;
}

// The detail of the income statement of a period: the receipts, the hourly and monthly teachers'
// dues, the expenses, and every partner with his share of the partners' base.
namespace qalvor::accounting {

struct IncomeStatement {
    // The keys of the long detail grids' rows in the order shown: a year holds tens of thousands, read
    // a screen at a time by the rows' functions below.
    QList<qint64> receipts; // amount as stored, "rec : mois", date
    QList<qint64> dues;     // tot + prm + rtr, "ser : nom", date
    QList<qint64> expenses; // amount as stored, statement, date
    QList<QStringList> partners; // name, percent as stored, share
    ExactNumber received;     // R: every receipt of the period
    ExactNumber teachers;     // T: the dues listed
    ExactNumber spent;        // E: the expenses listed
    ExactNumber registration; // F: the registration payments of the period
    // B: the registration plus the institution's percent of what remains of the receipts once the
    // teachers and the registration are taken out, less the expenses.
    ExactNumber base;
};

// `percent` is the institution's percent the page read when it opened; a partner's share is the base
// times his percent, to one decimal, halves to the even digit.
IncomeStatement incomeStatement(const Database &db, const ExactNumber &percent, const Period &period);

// A detail grid's row, three cells (the date as on paper), under its key.
struct DetailRow {
    qint64 key = 0;
    QStringList cells;
};

// The rows of those keys of each long detail grid, in any order; keys no longer stored are left out.
QList<DetailRow> receiptRows(const Database &db, const QList<qint64> &keys);
QList<DetailRow> dueRows(const Database &db, const QList<qint64> &keys);
QList<DetailRow> expenseRows(const Database &db, const QList<qint64> &keys);

} // namespace qalvor::accounting
