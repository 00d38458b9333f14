#pragma once

#include "core/schemadefinition.h"

#include <QString>
#include <QStringList>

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
// Creates one table and its indexes (named <table>_i1, _i2 … in the table's order).
void createTable(const Database &db, const Table &table, const QString &schemaName);
// Rows of one table an upgrade found repeating a key that a new file keeps unique.
struct RepeatedRows {
    QString table;
    int setAside = 0; // deleted from the file; the copy kept before the upgrade still holds them
    int kept = 0;     // carrying money, so left in place: the key of that table stays without its unique index
};

// What an upgrade did that the office must be told.
struct UpgradeReport {
    QString file;
    QString copy; // the copy of the file kept before rows were set aside; empty when nothing was
    std::vector<RepeatedRows> repeated;

    bool isEmpty() const { return repeated.empty(); }
};

// The file's version; throws DatabaseError when it was written by a newer program or bears no version
// of this program's.
int checkedVersion(const Database &db, Kind kind, const QString &schemaName = QStringLiteral("main"));
// Brings a file to the current version, one step at a time, each in its own transaction that raises
// the file's version, then checks that every table is there. Before a step that deletes rows, a copy
// of the file is kept beside it (never over another file). Throws DatabaseError when the file was
// written by a newer program, is not one of ours, the copy cannot be kept, a step fails (the file
// keeps the version of the last step that succeeded) or a table is missing.
UpgradeReport upgrade(const Database &db, Kind kind, const QString &schemaName = QStringLiteral("main"));

// " ORDER BY <field>" for the ordered tables, " ORDER BY rowid" for the others: the reading order
// every scan of the table follows.
QString readingOrder(const Table &table);
QString readingOrder(Kind kind, const QString &tableName);

// Comma-separated column names in file order.
QString columnList(const Table &table);

// A table whose columns name a class or a subject, read from the marks of the schema, so that a new
// table with a marked column joins every rename.
struct Reference {
    Kind kind;
    QString table;
    QStringList columns; // the marked columns, in file order
    QString classColumn; // subject references: the column naming the class the subject belongs to
};
// Every table of the year and cards databases with columns marked as naming `what` (a class or a
// subject); a subject reference needs a column naming its class.
std::vector<Reference> references(Names what);
// The reference's table as the year connection with the cards database attached as "cards" names it.
QString qualifiedName(const Reference &reference);

} // namespace qalvor::schema
