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

QList<AmountGroup> partnerPayGroups(const Database &db, const QDate &from, const QDate &to)
{
    return amountGroups(db,
                        QStringLiteral("SELECT Mod, mon, count(*) FROM Tpaypartenaires WHERE dat >= ? AND dat <= ? "
                                       "GROUP BY Mod, mon"),
                        {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
}

} // namespace qalvor::partnercash
