#pragma once

#include "core/schemadefinition.h"

#include <QString>

namespace qalvor {
class Database;
}

namespace qalvor::schema {

// Version written into every file this program creates; opening an older file upgrades it.
constexpr int kVersion = 1;

enum class Kind { Year, Cards, YearList };

const std::vector<Table> &tablesOf(Kind kind);
const Table *findTable(Kind kind, const QString &name);

// Creates every table (and its indexes) of the kind in the given schema of the connection
// ("main" or an attached alias) and records the version.
void create(const Database &db, Kind kind, const QString &schemaName = QStringLiteral("main"));
// Brings a file to the current version; throws DatabaseError when a table is missing or the file was
// written by a newer program.
void upgrade(const Database &db, Kind kind, const QString &schemaName = QStringLiteral("main"));

// " ORDER BY <field>" for the ordered tables, " ORDER BY rowid" for the others: the reading order
// every scan of the table follows.
QString readingOrder(const Table &table);
QString readingOrder(Kind kind, const QString &tableName);

// Comma-separated column names in file order.
QString columnList(const Table &table);

} // namespace qalvor::schema
