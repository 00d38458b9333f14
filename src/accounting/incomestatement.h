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
    // The rows of each detail grid, three cells a row.
    QList<QStringList> receipts; // amount as stored, "rec : mois", date
    QList<QStringList> dues;     // tot + prm + rtr, "ser : nom", date
    QList<QStringList> expenses; // amount as stored, statement, date
    QList<QStringList> partners; // name, percent as stored, share
    ExactNumber received;     // R: every receipt of the period
    ExactNumber teachers;     // T: the dues listed
    ExactNumber spent;        // E: the expenses listed
    ExactNumber registration; // F: the registration payments of the period
    // B: the registration plus the institution's percent of what remains of the receipts once the
    // teachers and the registration are taken out, less the expenses.
    ExactNumber base;
};

// `percent` is the institution's percent as the page holds it; a partner's share is the base times
// his percent, to one decimal, halves to the even digit.
IncomeStatement incomeStatement(const Database &db, const QString &percent, const Period &period);

} // namespace qalvor::accounting
