#include "platform/reportstorage.h"

#include "core/database.h"
#include "core/schema.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qalvor::reports {

Rows readRows(const Database &db, const QString &table, const Filter &filter)
{
    // The table name comes from the registry and is checked against the schema; only the filter's
    // value is data, and it is bound.
    const schema::Table *known = schema::findTable(schema::Kind::Cards, table);
    if (!known)
        throw DatabaseError(QStringLiteral("no report table ") + table);
    QString sql = QStringLiteral("SELECT %1 FROM cards.%2").arg(schema::columnList(*known), table);
    QVariantList values;
    if (const auto field = filter.field()) {
        sql += QStringLiteral(" WHERE %1 = ?").arg(columnOf(*field));
        values << filter.value();
    }
    sql += schema::readingOrder(*known);

    Rows rows;
    QSqlQuery query = db.run(sql, values);
    const QSqlRecord record = query.record();
    for (int column = 0; column < record.count(); ++column)
        rows.fields << record.fieldName(column);
    while (query.next()) {
        QStringList row;
        for (int column = 0; column < record.count(); ++column)
            row << query.value(column).toString();
        rows.values << row;
    }
    return rows;
}

} // namespace qalvor::reports
