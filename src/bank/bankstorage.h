#pragma once

#include "core/amountgroups.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

namespace qalvor {
class Database;
}

// The bank account's rows Tbank, each carrying its cash line's aut; act is "1" on the year's opening
// row.
namespace qalvor::bank {

struct BankRow {
    qint64 aut = 0;
    QString dec;
    QString mod; // the operation: withdrawal, deposit or capital
    QString mon;
    QString dat;
    QString heu;
    QString ger;
    QString act;
};

// A line of the bank's printed list, as the print staging table Tbanks holds it: the period, the totals
// and balance as shown, and a deposit (ded, Mod, dad) or a withdrawal (der, mor, dar).
struct BankPrintRow {
    QDate dat1;
    QDate dat2;
    QString dep;
    QString ret;
    QString cre;
    QString ded;
    QString mod; // a deposit's amount
    QString dad;
    QString der;
    QString mor;
    QString dar;
};

void addBankRow(const Database &db, const BankRow &row);
// Every bank row in reading order; with dates, those dated from `from` to `to`, both included.
QList<BankRow> storedBankRows(const Database &db);
QList<BankRow> storedBankRows(const Database &db, const QDate &from, const QDate &to);
bool hasBankRow(const Database &db, qint64 aut);
// Empties Tbanks and writes the rows in the order given.
void stageBankPrint(const Database &db, const QList<BankPrintRow> &rows);
// Mod and mon of every bank row.
QList<QPair<QString, QString>> bankMovements(const Database &db);
// The bank row of that cash line is the year's opening.
bool openingBankRow(const Database &db, qint64 aut);
void removeBankRows(const Database &db, qint64 aut);
// The rows dated from `from` to `to`, both days included, grouped by Mod and amount.
QList<AmountGroup> bankGroups(const Database &db, const QDate &from, const QDate &to);

} // namespace qalvor::bank
