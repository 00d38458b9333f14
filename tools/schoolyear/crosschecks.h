#pragma once

#include "accounting/classrevenue.h"
#include "years/newyear.h"

#include <QString>
#include <QStringList>

namespace qalvor {
class AppContext;
class YearDatabase;
}

// Checks that the program's subsystems agree with one another on a year's books. Each gives the
// disagreements it found, every one with the figures on both sides; an empty list means they agree.
namespace qalvor::schoolyear {

// What a year's checks look at: its whole period, the institution's percent (as the pages read the
// stored one) and the calendar years its school months fall in (October to December in the first).
struct YearView {
    accounting::Period period;
    ExactNumber percent;
    int firstYear = 0;
    int secondYear = 0;
};

// The journal balances, operation by operation and in all; the trial balance equals the journal; each
// account's ledger closes at its trial-balance figures; the balance sheet's two halves are equal; its cash equals the
// settings' cash balance and the cash-box movement's closing balance.
QStringList booksAgree(YearDatabase &opened, const YearView &year);

// For every student and month, the account the payment corner shows equals the fee rows of the class;
// each receipt's amount equals its rows; the year's receipts sum to the student account's balance in
// the journal; each class's payment sheet's paid total equals its fee rows.
QStringList feesAgree(YearDatabase &opened, const YearView &year);

// The four accounting views, the partners' month accounts and the teachers' pay corner give the rows
// the class remainder gives for their scopes over the fee rows and register lines; R = S - T and
// I + Q = R on every row.
QStringList remainderAgrees(YearDatabase &opened, const YearView &year);

// The partners page's profit over the twelve school months equals the income statement's over the days
// they cover, at the percent the year stores and at an empty one. The partners' accounts take the
// institution's share month by month, whole on a month without a percentage teacher and rounded to the
// unit; the income statement takes it once over the year, at the percent whenever the class has a
// percentage teacher in any month. So they agree only on a year whose classes have a percentage
// teacher in every month or in none, and whose monthly shares are whole: the generated school, not a
// played one.
QStringList profitAgrees(YearDatabase &opened, const YearView &year);

// The follow-up's paid equals each teacher's payments, and all of them the teacher account's balance
// in the journal.
QStringList teachersAgree(YearDatabase &opened, const YearView &year);

// Every check above.
QStringList yearAgrees(YearDatabase &opened, const YearView &year);

// The carried capital, bank and cash equal the past year's balance sheet over its whole year, and the
// next year's balance sheet over its first day gives them back.
QStringList carriedAgree(YearDatabase &pastOpened, const YearView &pastYear, YearDatabase &nextOpened, const QDate &firstDay,
                         const years::CarriedBalances &carried);

// Whether the user logs into the context's working year with that password; a disagreement otherwise.
QStringList userLogsIn(AppContext &context, const QString &user, const QString &password);

// Every figure the checks compare, one per line, to tell that a copy of the books gives the same.
QStringList yearFigures(YearDatabase &opened, const YearView &year);

} // namespace qalvor::schoolyear
