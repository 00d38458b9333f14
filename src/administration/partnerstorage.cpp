#include "administration/partnerstorage.h"

#include "core/database.h"
#include "core/schema.h"

#include <QSqlQuery>

namespace qalvor::administration {

QList<PartnerRecord> listPartners(const Database &db)
{
    QList<PartnerRecord> partners;
    QSqlQuery query = db.run(QStringLiteral("SELECT aut, nom, pou, tel FROM Tpartenaires")
                             + schema::readingOrder(schema::Kind::Year, QStringLiteral("Tpartenaires")));
    while (query.next()) {
        partners.append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                         query.value(3).toString()});
    }
    return partners;
}

} // namespace qalvor::administration
