#pragma once

#include "core/database.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace qalvor::test {

// The rows a query returns, each as its fields joined with "|": what a test compares a table with.
inline QStringList tableRows(const Database &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery query = db.run(sql, values);
    QStringList rows;
    while (query.next()) {
        QStringList fields;
        for (int i = 0; i < query.record().count(); ++i)
            fields << query.value(i).toString();
        rows << fields.join(u'|');
    }
    return rows;
}

} // namespace qalvor::test
