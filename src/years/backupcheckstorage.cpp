#include "years/backupcheckstorage.h"

#include "core/database.h"

#include <QSqlQuery>

namespace qalvor::years {

bool passesQuickCheck(const Database &db)
{
    QSqlQuery query = db.run(QStringLiteral("PRAGMA quick_check"));
    return query.next() && query.value(0).toString() == QLatin1String("ok") && !query.next();
}

int triggersAndViews(const Database &db)
{
    return db.value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('trigger', 'view') "
                                   "OR (type = 'table' AND sql LIKE 'CREATE VIRTUAL%')"))
        .toInt();
}

QStringList tableNames(const Database &db)
{
    QStringList names;
    QSqlQuery query = db.run(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                            "AND name NOT LIKE 'sqlite!_%' ESCAPE '!' ORDER BY name"));
    while (query.next())
        names << query.value(0).toString();
    return names;
}

} // namespace qalvor::years
