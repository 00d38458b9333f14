/*
 * Runs a caller's query through a BulkReader and gathers its rows in the order SQLite returns
 * them. Cells are taken by position, so the query must select its columns in the expected order;
 * amounts stay text.
 */
#include "core/amountgroups.h"

#include "core/bulkreader.h"

namespace qalvor {

QList<AmountGroup> amountGroups(const Database &db, const QString &sql, const QVariantList &values)
{
    QList<AmountGroup> groups;
    BulkReader rows(db, sql, values);
    while (rows.next())
        groups.append({rows.text(0), rows.text(1), rows.integer(2)});
    return groups;
}

QList<KeyedAmount> keyedAmounts(const Database &db, const QString &sql, const QVariantList &values)
{
    QList<KeyedAmount> rows;
    BulkReader reader(db, sql, values);
    while (reader.next())
        rows.append({reader.integer(0), reader.text(1)});
    return rows;
}

} // namespace qalvor
