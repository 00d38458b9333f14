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

} // namespace qalvor::partnercash
