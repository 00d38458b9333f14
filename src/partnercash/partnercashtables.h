#pragma once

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

} // namespace qalvor::partnercash
