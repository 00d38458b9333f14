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

} // namespace qalvor
