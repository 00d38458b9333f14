#include "administration/partnerstorage.h"

#include "core/database.h"
#include "core/schema.h"

#include <QSqlQuery>

namespace qalvor::administration {

QList<PartnerRecord> listPartners(const Database &db)
{
    QList<PartnerRecord> partners;
    QSqlQuery query = db.run(QStringLiteral("SELECT aut, nom, pou, tel, mtr FROM Tpartenaires")
                             + schema::readingOrder(schema::Kind::Year, QStringLiteral("Tpartenaires")));
    while (query.next()) {
        partners.append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                         query.value(3).toString(), query.value(4).toLongLong()});
    }
    return partners;
}

qint64 addPartner(const Database &db, const QString &nom, const QString &pou, const QString &tel)
{
    const qint64 aut = db.insert(QStringLiteral("INSERT INTO Tpartenaires (nom, pou, tel, act) VALUES (?, ?, ?, '0')"),
                                 {nom, pou, tel});
    db.run(QStringLiteral("UPDATE Tpartenaires SET mtr = aut WHERE aut = ?"), {aut});
    return aut;
}

bool updatePartner(const Database &db, qint64 aut, const QString &nom, const QString &pou, const QString &tel)
{
    return db.run(QStringLiteral("UPDATE Tpartenaires SET nom = ?, pou = ?, tel = ? WHERE aut = ?"), {nom, pou, tel, aut})
               .numRowsAffected()
        > 0;
}

} // namespace qalvor::administration
