#include "platform/reportstorage.h"

#include "core/bulkreader.h"
#include "core/database.h"
#include "core/schema.h"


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
    BulkReader reader(db, sql, values);
    const int columns = reader.columnCount();
    for (int column = 0; column < columns; ++column)
        rows.fields << reader.columnName(column);
    // A long report repeats many cells from row to row (its period, totals, dates, operator): a cell
    // equal to the one above shares its text, which keeps a hundred thousand rows small.
    QStringList above;
    QString cell;
    while (reader.next()) {
        QStringList row;
        row.reserve(columns);
        for (int column = 0; column < columns; ++column) {
            reader.readDriverText(column, cell);
            if (!above.isEmpty() && above.at(column) == cell)
                row << above.at(column);
            else
                row << QString(cell.constData(), cell.size());
        }
        rows.values << row;
        above = row;
    }
    return rows;
}

} // namespace qalvor::reports
