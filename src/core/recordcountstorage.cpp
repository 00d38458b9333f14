/*
 * Builds one SELECT that adds up a count subquery for each table marked countsAsRecords.
 */
#include "core/recordcountstorage.h"

#include "core/database.h"
#include "core/schema.h"

#include <QStringList>

namespace qalvor {

long long countYearRecords(const Database &db, int capPerTable)
{
    QStringList parts;
    for (const schema::Table &table : schema::yearTables()) {
        if (!table.countsAsRecords)
            continue;
        const QString name = QString::fromLatin1(table.name);
        // The inner LIMIT ends the scan early: with a cap of 50, a table of 9000 rows adds 50.
        // Zero or less counts in full.
        parts << (capPerTable > 0
                      ? QStringLiteral("(SELECT count(*) FROM (SELECT 1 FROM %1 LIMIT %2))").arg(name).arg(capPerTable)
                      : QStringLiteral("(SELECT count(*) FROM %1)").arg(name));
    }
    return db.value(QStringLiteral("SELECT ") + parts.join(QStringLiteral(" + "))).toLongLong();
}

} // namespace qalvor
