#include "platform/reportstorage.h"

#include "core/bulkreader.h"
#include "core/database.h"
#include "core/schema.h"

namespace qalvor::reports {
namespace {

// The table as the registry names it, checked against the schema: only the filter's value and the
// keys are data, and they are bound.
const schema::Table &knownTable(const QString &table)
{
    const schema::Table *known = schema::findTable(schema::Kind::Cards, table);
    if (!known)
        throw DatabaseError(QStringLiteral("no report table ") + table);
    return *known;
}

QString filterCondition(const Filter &filter, QVariantList &values)
{
    const auto field = filter.field();
    if (!field)
        return {};
    values << filter.value();
    return QStringLiteral("%1 = ?").arg(columnOf(*field));
}

// Reads the rows of a query whose columns from `first` on are the table's; the columns before it
// are left to the caller. A long report repeats many cells from row to row (its period, totals, dates,
// operator): a cell equal to the one above shares its text, which keeps a hundred thousand rows small.
void readInto(BulkReader &reader, int first, Rows &rows, std::vector<qint64> *keys)
{
    const int columns = reader.columnCount();
    for (int column = first; column < columns; ++column)
        rows.fields << reader.columnName(column);
    QStringList above;
    QString cell;
    while (reader.next()) {
        if (keys)
            keys->push_back(reader.integer(0));
        QStringList row;
        row.reserve(columns - first);
        for (int column = first; column < columns; ++column) {
            reader.readDriverText(column, cell);
            const int at = column - first;
            if (!above.isEmpty() && above.at(at) == cell)
                row << above.at(at);
            else
                row << QString(cell.constData(), cell.size());
        }
        rows.values << row;
        above = row;
    }
}

} // namespace

Rows readRows(const Database &db, const QString &table, const Filter &filter)
{
    const schema::Table &known = knownTable(table);
    QVariantList values;
    QString sql = QStringLiteral("SELECT %1 FROM cards.%2").arg(schema::columnList(known), table);
    if (const QString condition = filterCondition(filter, values); !condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    sql += schema::readingOrder(known);

    Rows rows;
    BulkReader reader(db, sql, values);
    readInto(reader, 0, rows, nullptr);
    return rows;
}

RowPiece readRowsAfter(const Database &db, const QString &table, const Filter &filter, qint64 after, int count)
{
    const schema::Table &known = knownTable(table);
    // Runs follow each other by key: a table read in another order would skip or repeat rows.
    if (known.orderBy)
        throw DatabaseError(QStringLiteral("report table read by page out of rowid order: ") + table);
    QVariantList values{after};
    QString sql = QStringLiteral("SELECT rowid, %1 FROM cards.%2 WHERE rowid > ?").arg(schema::columnList(known), table);
    if (const QString condition = filterCondition(filter, values); !condition.isEmpty())
        sql += QStringLiteral(" AND ") + condition;
    sql += QStringLiteral(" ORDER BY rowid LIMIT ?");
    values << count;

    RowPiece piece;
    BulkReader reader(db, sql, values);
    readInto(reader, 1, piece.rows, &piece.keys);
    return piece;
}

} // namespace qalvor::reports
