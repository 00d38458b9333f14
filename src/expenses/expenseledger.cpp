/*
 * Connects the expense page to the ledger and the expense storage. Recording and deleting go
 * through ledger::post and ledger::reverse with the rows from expensebooking, while a listing is
 * read straight from storage and can then be staged for printing.
 */
#include "expenses/expenseledger.h"

#include "core/database.h"
#include "core/numberreading.h"
#include "expenses/expensebooking.h"
#include "ledger/amounts.h"

#include <QHash>

namespace qalvor::expenses {
namespace {

using ledger::Field;

// The total counts each distinct amount once, times the lines that hold it: a year's expenses repeat
// a few amounts.
ExpenseListing listingOf(QList<ExpenseLine> lines)
{
    // Lines of 50, 50 and 20 give the counts 50: 2 and 20: 1, so two amounts are converted instead
    // of three and the total is 120. The keys are stored texts: one value written in two ways is
    // converted twice, but the total stays right.
    QHash<QString, long long> counts;
    for (const ExpenseLine &line : lines)
        ++counts[line.mon];
    ExpenseListing listing;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        listing.total = listing.total + ledger::storedAmount(it.key()).times(it.value());
    listing.lines = std::move(lines);
    return listing;
}

} // namespace

ledger::Outcome recordExpense(const Database &db, const ExpenseForm &form, const ledger::Booker &booker)
{
    ledger::PostingRequest request;
    request.form = ledger::Form::Expense;
    request.date = form.date;
    // Only the amount is trimmed and has its digits converted; code and statement are passed on as
    // typed.
    request.fields = {{Field::Code, form.code},
                      {Field::Statement, form.statement},
                      {Field::Amount, latinDigits(form.amount.trimmed())}};
    request.pages = expenseWork();
    return ledger::post(db, request, booker);
}

ExpenseListing listExpenses(const Database &db)
{
    return listingOf(expenseLines(db));
}

ExpenseListing listExpenses(const Database &db, const QDate &from, const QDate &to)
{
    return listingOf(expenseLines(db, from, to));
}

void stageExpenses(const Database &db, const ExpenseListing &listing, const QDate &from, const QDate &to)
{
    // Period and total are repeated on each print row. An empty listing gives no rows, so they are
    // then not stored at all.
    const QString dat1 = from.toString(Qt::ISODate);
    const QString dat2 = to.toString(Qt::ISODate);
    const QString total = listing.total.toText();
    QList<ExpensePrintRow> rows;
    rows.reserve(listing.lines.size());
    for (const ExpenseLine &line : listing.lines)
        rows.append({dat1, dat2, total, line.dec, line.mon, line.com, line.dat});
    // Opened only once the rows are ready, so the transaction covers just the refill.
    Transaction transaction(db);
    stageExpensePrint(db, rows);
    transaction.commit();
}

ledger::Outcome deleteExpense(const Database &db, qint64 aut, const QString &statement, const ledger::Booker &booker)
{
    return ledger::reverse(db, {ledger::ReversalSource::Expense, aut, statement, expenseRows()}, booker);
}

} // namespace qalvor::expenses
