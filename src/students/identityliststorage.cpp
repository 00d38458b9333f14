/*
 * Reads the identity rows of one class from the attached cards database, ordered by aut.
 */
#include "students/identityliststorage.h"

#include "core/database.h"

#include <QSqlQuery>

namespace qalvor::students::storage {

QList<IdentityListRow> identityListOf(const Database &db, const QString &cla)
{
    QList<IdentityListRow> rows;
    QSqlQuery query = db.run(
        QStringLiteral("SELECT num, nom, nni, dat, liu, tel FROM cards.Tnni WHERE cla = ? ORDER BY aut"), {cla});
    while (query.next()) {
        // The selected columns must stay in the order of the struct's fields: dat fills birthDate
        // and liu fills birthPlace.
        rows.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                     query.value(3).toString(), query.value(4).toString(), query.value(5).toString()});
    }
    return rows;
}

} // namespace qalvor::students::storage
