#include "core/schema.h"

#include "core/database.h"

#include <QStringList>

namespace qalvor::schema {
namespace {

QString columnSql(const Column &column)
{
    const QString name = QString::fromLatin1(column.name);
    switch (column.type) {
    case ColumnType::AutoNumber:
        return name + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    case ColumnType::Integer:
        return name + QStringLiteral(" INTEGER");
    case ColumnType::Blob:
        return name + QStringLiteral(" BLOB");
    case ColumnType::Text:
    case ColumnType::Decimal:
    case ColumnType::Date:
        return name + QStringLiteral(" TEXT");
    }
    return name;
}

} // namespace

const std::vector<Table> &tablesOf(Kind kind)
{
    switch (kind) {
    case Kind::Year:
        return yearTables();
    case Kind::Cards:
        return cardsTables();
    case Kind::YearList:
        break;
    }
    return yearListTables();
}

const Table *findTable(Kind kind, const QString &name)
{
    for (const Table &table : tablesOf(kind)) {
        if (name == QLatin1String(table.name))
            return &table;
    }
    return nullptr;
}

QString columnList(const Table &table)
{
    QStringList names;
    for (const Column &column : table.columns)
        names << QString::fromLatin1(column.name);
    return names.join(u',');
}

void create(const Database &db, Kind kind, const QString &schemaName)
{
    for (const Table &table : tablesOf(kind)) {
        QStringList columns;
        for (const Column &column : table.columns)
            columns << columnSql(column);
        const QString name = QString::fromLatin1(table.name);
        db.run(QStringLiteral("CREATE TABLE %1.%2 (%3)").arg(schemaName, name, columns.join(QStringLiteral(", "))));
        int n = 0;
        for (const Index &index : table.indexes) {
            QStringList fields;
            for (const char *field : index.columns)
                fields << QString::fromLatin1(field);
            db.run(QStringLiteral("CREATE INDEX %1.%2_i%3 ON %2 (%4)")
                       .arg(schemaName, name, QString::number(++n), fields.join(u',')));
        }
    }
    db.setUserVersion(kVersion, schemaName);
}

void upgrade(const Database &db, Kind kind, const QString &schemaName)
{
    const int version = db.userVersion(schemaName);
    if (version > kVersion)
        throw DatabaseError(QStringLiteral("file written by a newer version of the program: ") + db.path());
    for (const Table &table : tablesOf(kind)) {
        if (!db.hasTable(QString::fromLatin1(table.name), schemaName))
            throw DatabaseError(QStringLiteral("table missing: ") + QString::fromLatin1(table.name));
    }
    // Later versions add their steps here, each in its own transaction.
    if (version < kVersion)
        db.setUserVersion(kVersion, schemaName);
}

QString readingOrder(const Table &table)
{
    return table.orderBy ? QStringLiteral(" ORDER BY %1, rowid").arg(QString::fromLatin1(table.orderBy))
                         : QStringLiteral(" ORDER BY rowid");
}

QString readingOrder(Kind kind, const QString &tableName)
{
    const Table *table = findTable(kind, tableName);
    return table ? readingOrder(*table) : QStringLiteral(" ORDER BY rowid");
}

std::vector<Reference> references(Names what)
{
    std::vector<Reference> found;
    for (const Kind kind : {Kind::Year, Kind::Cards}) {
        for (const Table &table : tablesOf(kind)) {
            Reference reference{kind, QString::fromLatin1(table.name), {}, {}};
            for (const Column &column : table.columns) {
                if (column.names == what)
                    reference.columns << QString::fromLatin1(column.name);
                else if (column.names == Names::Class && reference.classColumn.isEmpty())
                    reference.classColumn = QString::fromLatin1(column.name);
            }
            if (!reference.columns.isEmpty() && (what == Names::Class || !reference.classColumn.isEmpty()))
                found.push_back(reference);
        }
    }
    return found;
}

QString qualifiedName(const Reference &reference)
{
    return reference.kind == Kind::Cards ? QStringLiteral("cards.") + reference.table : reference.table;
}

} // namespace qalvor::schema
