#pragma once

#include "core/money.h"
#include "expenses/expensestorage.h"
#include "ledger/posting.h"

#include <QDate>
#include <QList>
#include <QString>

namespace qalvor {
class YearDatabase;
}

// The expense tab's work: recording an expense, listing the history with its total, staging its
// print and taking an expense back, each through the ledger in one transaction.
namespace qalvor::expenses {

// What the entry panel holds when the office saves.
struct ExpenseForm {
    QString code;      // the picker's text: a code number or a statement
    QString statement;
    QString amount;    // as typed
    QDate date;
};

ledger::Outcome recordExpense(YearDatabase &year, const ExpenseForm &form, const ledger::Booker &booker);

struct ExpenseListing {
    QList<ExpenseLine> lines;
    Money total;
};

ExpenseListing listExpenses(YearDatabase &year);
ExpenseListing listExpenses(YearDatabase &year, const QDate &from, const QDate &to);

// Refills the print table with the lines listed, under the period the pickers hold, in one
// transaction.
void stageExpenses(YearDatabase &year, const ExpenseListing &listing, const QDate &from, const QDate &to);

// Takes back the expense (or salary settlement) of that cash line, quoting its statement. NotFound,
// and nothing written, when its cash line or its expense row is already gone.
ledger::Outcome deleteExpense(YearDatabase &year, qint64 aut, const QString &statement, const ledger::Booker &booker);

} // namespace qalvor::expenses
