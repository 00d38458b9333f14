/*
 * Lists the classes whose act equals the text '1', with the clause for their order taken from the
 * schema and not spelled out here.
 */
#include "administration/classstorage.h"

#include "core/database.h"
#include "core/schema.h"

#include <QSqlQuery>

namespace qalvor::administration {

QStringList activeClassNames(const Database &db)
{
    QSqlQuery query = db.run(QStringLiteral("SELECT cla FROM Tclasses WHERE act = '1'")
                             + schema::readingOrder(schema::Kind::Year, QStringLiteral("Tclasses")));
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

} // namespace qalvor::administration
