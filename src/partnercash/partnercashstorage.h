#pragma once

#include "core/amountgroups.h"

#include <QDate>
#include <QList>
#include <QString>

namespace qalvor {
class Database;
}

// The partners' cash movements Tpaypartenaires, each carrying its cash line's aut.
namespace qalvor::partnercash {

struct PartnerPayRow {
    qint64 aut = 0;
    QString mtr;
    QString nom;
    QString mon;
    QString mod; // the payer
    QString dat;
    QString heu;
};

void addPartnerPay(const Database &db, const PartnerPayRow &row);
void removePartnerPay(const Database &db, qint64 aut);
// The rows dated from `from` to `to`, both days included, grouped by Mod (who paid) and amount.
QList<AmountGroup> partnerPayGroups(const Database &db, const QDate &from, const QDate &to);
// The movements of one partner dated from `from` to `to`, both days included, in stored order.
QList<PartnerPayRow> partnerPaysBetween(const Database &db, qint64 mtr, const QDate &from, const QDate &to);

// A movement of a partner as his account lists it.
struct PartnerMovement {
    qint64 aut = 0;
    QString mod;
    QString dat;
    QString mon;
};

// The partner's movements in the table's reading order; with a range, only those dated from `from` to
// `to`, both days included.
QList<PartnerMovement> partnerMovements(const Database &db, qint64 mtr);
QList<PartnerMovement> partnerMovements(const Database &db, qint64 mtr, const QDate &from, const QDate &to);
// True while a movement carries that cash line's aut.
bool partnerPayStored(const Database &db, qint64 aut);

// A row of the printed partner account: a received line fills dtr/mor, a paid-in line dtp/mop; the
// partner, the period, both totals and the balance are repeated on every row.
struct PartnerPrintRow {
    QString nom;
    QString tel;
    QString dat1;
    QString dat2;
    QString mpay;
    QString mrec;
    QString dtr;
    QString mor;
    QString dtp;
    QString mop;
    QString cas;
    QString cre;
};

// Empties the print table of the cards database and fills it with the rows in order.
void stagePartnerPrint(const Database &db, const QList<PartnerPrintRow> &rows);

} // namespace qalvor::partnercash
