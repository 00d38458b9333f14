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

void addBankRow(const Database &db, const BankRow &row);
// Mod and mon of every bank row.
QList<QPair<QString, QString>> bankMovements(const Database &db);
// The bank row of that cash line is the year's opening.
bool openingBankRow(const Database &db, qint64 aut);
void removeBankRows(const Database &db, qint64 aut);
// The rows dated from `from` to `to`, both days included, grouped by Mod and amount.
QList<AmountGroup> bankGroups(const Database &db, const QDate &from, const QDate &to);

} // namespace qalvor::bank
