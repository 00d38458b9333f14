#pragma once

#include "core/amountgroups.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

namespace qalvor {
class Database;
}

// The expense page tables: the expenses Tdepenses and the staff pay rows Tpayfonctionnaires (payments
// and salary settlements), each row carrying its cash line's aut.
namespace qalvor::expenses {

struct ExpenseRow {
    qint64 aut = 0;
    QString dec;
    QString mon;
    QString dat;
    QString heu;
    QString ger;
    QString com;
};

struct StaffPayRow {
    QString mtr;
    qint64 aut = 0;
    QString nom;
    QString dat;
    QString heu;
    QString mon;
    QString cas;
    QString moi; // empty for a payment
    QString ger;
};

void addExpense(const Database &db, const ExpenseRow &row);
void addStaffPay(const Database &db, const StaffPayRow &row);

// cas and mon of every pay row of a staff member.
QList<QPair<QString, QString>> staffPayments(const Database &db, const QString &mtr);
bool monthSettled(const Database &db, const QString &mtr, const QString &month);
// The pay rows of a staff member in the order they were booked.
QList<StaffPayRow> staffPayRows(const Database &db, qint64 mtr);

// The amounts of the expenses dated from `from` to `to`, both days included, as stored.
QList<QString> expenseAmounts(const Database &db, const QDate &from, const QDate &to);

// The keys and amounts of the expenses dated from `from` to `to`, both days included, in stored order.
QList<KeyedAmount> expensesInPeriod(const Database &db, const QDate &from, const QDate &to);
// An expense as the income statement lists it, under its place in the table.
struct ListedExpense {
    qint64 key = 0;
    QString dec;
    QString mon;
    QString dat;
};
// The expenses of those keys, in any order; keys no longer stored are left out.
QList<ListedExpense> expensesByKey(const Database &db, const QList<qint64> &keys);
// The staff pay rows dated from `from` to `to`, both days included, grouped by cas and amount.
QList<AmountGroup> staffPayGroups(const Database &db, const QDate &from, const QDate &to);

// Removes the expense and staff pay rows of that cash line.
void removeExpenseRows(const Database &db, qint64 aut);

// An expense as the history lists it.
struct ExpenseLine {
    qint64 aut = 0;
    QString dec;
    QString mon;
    QString com;
    QString dat;
    QString heu;
};

// Every expense in the table's reading order; with a range, only those dated from `from` to `to`,
// both days included.
QList<ExpenseLine> expenseLines(const Database &db);
QList<ExpenseLine> expenseLines(const Database &db, const QDate &from, const QDate &to);
// True while an expense row carries that cash line's aut.
bool expenseStored(const Database &db, qint64 aut);

// A row of the printed expense list: the period and total repeated on every line.
struct ExpensePrintRow {
    QString dat1;
    QString dat2;
    QString tos;
    QString dec;
    QString mon;
    QString com;
    QString dat;
};

// Empties the print table of the cards database and fills it with the rows in order.
void stageExpensePrint(const Database &db, const QList<ExpensePrintRow> &rows);

} // namespace qalvor::expenses
