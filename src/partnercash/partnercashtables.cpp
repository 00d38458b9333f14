#include "partnercash/partnercashtables.h"

#include "core/database.h"

namespace qalvor::partnercash {

void addPartnerPay(const Database &db, const PartnerPayRow &row)
{
    db.run(QStringLiteral("INSERT INTO Tpaypartenaires (aut, mtr, nom, mon, Mod, dat, heu) VALUES (?, ?, ?, ?, ?, ?, ?)"),
           {row.aut, row.mtr, row.nom, row.mon, row.mod, row.dat, row.heu});
}

void removePartnerPay(const Database &db, qint64 aut)
{
    db.run(QStringLiteral("DELETE FROM Tpaypartenaires WHERE aut = ?"), {aut});
}

} // namespace qalvor::partnercash
