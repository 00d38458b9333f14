#pragma once

#include "core/schemadefinition.h"

#include <QString>

namespace qalvor {
class Database;
}

namespace qalvor::schema {

enum class Kind { Year, Cards, YearList };

// Version written into every file of the kind this program creates; opening an older file upgrades it.
int currentVersion(Kind kind);

const std::vector<Table> &tablesOf(Kind kind);
const Table *findTable(Kind kind, const QString &name);

// Creates every table (and its indexes) of the kind in the given schema of the connection
// ("main" or an attached alias) and records the version.
void create(const Database &db, Kind kind, const QString &schemaName = QStringLiteral("main"));
// Brings a file to the current version, one step at a time, each in its own transaction that raises
// the file's version, then checks that every table is there. Throws DatabaseError when the file was
// written by a newer program, is not one of ours, a step fails (the file keeps the version of the
// last step that succeeded) or a table is missing.
void upgrade(const Database &db, Kind kind, const QString &schemaName = QStringLiteral("main"));

// " ORDER BY <field>" for the ordered tables, " ORDER BY rowid" for the others: the reading order
// every scan of the table follows.
QString readingOrder(const Table &table);
QString readingOrder(Kind kind, const QString &tableName);

// Comma-separated column names in file order.
QString columnList(const Table &table);

} // namespace qalvor::schema
