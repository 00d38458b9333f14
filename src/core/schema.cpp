/*
 * Turns the table definitions into SQL and into lists for building queries, and moves existing
 * files up to the current version. A new file gets its tables, then its version number; an
 * existing one has its version checked first, then runs the upgrade steps above that number. Both
 * rely on the last upgrade step for the current version, so adding a step also changes what new
 * files are stamped with.
 */
#include "core/schema.h"

#include "core/database.h"
#include "core/onlinebackup.h"
#include "core/schemaupgrade.h"
#include "core/yearfiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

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
    // Decimals and dates are stored as text, so SQLite keeps the characters as written and does
    // not turn an amount into a floating-point number.
    case ColumnType::Text:
    case ColumnType::Decimal:
    case ColumnType::Date:
        return name + QStringLiteral(" TEXT");
    }
    return name;
}

// Keeps a copy of the file beside it under a name of its own, never over another file; the path of
// the copy.
QString keepCopy(const Database &db, const QString &schemaName, const QString &file)
{
    const QFileInfo info(file);
    const QString stamp = yearfiles::clearStamp(QDateTime::currentDateTime());
    // Only a name already taken leads to another try: the plain stamp first, then -2 up to -9. Any
    // other failure, or nine taken names, throws before the step deletes anything.
    for (int attempt = 1;; ++attempt) {
        const QString suffix = attempt == 1 ? QString() : QStringLiteral("-%1").arg(attempt);
        const QString target = info.dir().filePath(yearfiles::upgradeCopyName(info.fileName(), stamp + suffix));
        const filesteps::Result copied = onlinebackup::copyInUse(db, schemaName, target);
        if (copied.ok())
            return target;
        if (copied.status != filesteps::Result::Status::Exists || attempt == 9)
            throw DatabaseError::aboutFile(DatabaseError::Reason::Failed, file,
                                           QStringLiteral("no copy kept before the upgrade: ") + copied.detail);
    }
}

} // namespace

int currentVersion(Kind kind)
{
    // The steps must be listed in ascending version order, since the last one counts as the
    // newest.
    const std::vector<UpgradeStep> &steps = upgradeSteps(kind);
    return steps.empty() ? 1 : steps.back().version;
}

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

void createTable(const Database &db, const Table &table, const QString &schemaName)
{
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
        const QString what = index.unique ? QStringLiteral("UNIQUE INDEX") : QStringLiteral("INDEX");
        // The number is the index's place in the table's list, so the third of the year's
        // Tetudiants is Tetudiants_i3, and reordering the list would give existing names to other
        // columns. SQLite takes the schema before the index name, not after ON.
        db.run(QStringLiteral("CREATE %1 %2.%3_i%4 ON %3 (%5)")
                   .arg(what, schemaName, name, QString::number(++n), fields.join(u',')));
    }
}

void create(const Database &db, Kind kind, const QString &schemaName)
{
    for (const Table &table : tablesOf(kind))
        createTable(db, table, schemaName);
    // Stamped last, so a creation that fails part way does not bear the current version.
    db.setUserVersion(currentVersion(kind), schemaName);
}

int checkedVersion(const Database &db, Kind kind, const QString &schemaName)
{
    using Reason = DatabaseError::Reason;
    const QString file = db.fileOf(schemaName);
    const int version = db.userVersion(schemaName);
    if (version > currentVersion(kind))
        throw DatabaseError::aboutFile(Reason::Newer, file, QStringLiteral("written by a newer version of the program"));
    if (version < 1)
        throw DatabaseError::aboutFile(Reason::NotOurs, file, QStringLiteral("no schema version"));
    return version;
}

UpgradeReport upgrade(const Database &db, Kind kind, const QString &schemaName)
{
    using Reason = DatabaseError::Reason;
    const QString file = db.fileOf(schemaName);
    const int version = checkedVersion(db, kind, schemaName);
    UpgradeReport report{file, {}, {}};
    for (const UpgradeStep &step : upgradeSteps(kind)) {
        // A file at version 2 skips the steps numbered 2 or lower and runs 3, then 4.
        if (step.version <= version)
            continue;
        try {
            const std::vector<RepeatedRows> repeated = step.repeats ? step.repeats(db, schemaName) : std::vector<RepeatedRows>{};
            const bool deletes = std::any_of(repeated.begin(), repeated.end(), [](const RepeatedRows &rows) { return rows.setAside > 0; });
            // The copy is made before the transaction that deletes the rows. One copy serves the
            // whole run: taken at the first deleting step, it still holds the rows that later
            // steps delete.
            if (deletes && report.copy.isEmpty())
                report.copy = keepCopy(db, schemaName, file);
            Transaction transaction(db);
            step.apply(db, schemaName);
            // Raised in the same transaction as the step, so a failed step leaves the old version
            // and the next run tries it again.
            db.setUserVersion(step.version, schemaName);
            transaction.commit();
            report.repeated.insert(report.repeated.end(), repeated.begin(), repeated.end());
        } catch (const DatabaseError &error) {
            // Locked is passed on so that a caller can tell a busy file from a failed upgrade;
            // every other reason becomes Failed.
            const Reason reason = error.reason() == Reason::Locked ? Reason::Locked : Reason::Failed;
            throw DatabaseError::aboutFile(reason, file,
                                           QStringLiteral("upgrade to version %1 failed: %2").arg(QString::number(step.version), error.text()));
        }
    }
    // Runs even when no step was due, so a file already at the current version is refused too if
    // it lacks a table.
    for (const Table &table : tablesOf(kind)) {
        if (!db.hasTable(QString::fromLatin1(table.name), schemaName))
            throw DatabaseError::aboutFile(Reason::Incomplete, file,
                                           QStringLiteral("table missing: ") + QString::fromLatin1(table.name));
    }
    return report;
}

QString readingOrder(const Table &table)
{
    // The rowid settles ties between equal keys: Tclasses is read by cla, then rowid.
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
            // For subjects, Tbulletin yields mat1 to mat20 with cla as its class column. For
            // classes, the first branch above takes every class column, so classColumn stays empty
            // and is not required.
            if (!reference.columns.isEmpty() && (what == Names::Class || !reference.classColumn.isEmpty()))
                found.push_back(reference);
        }
    }
    return found;
}

QString qualifiedName(const Reference &reference)
{
    // Trecus, among others, exists in both databases, and SQLite searches main before attached
    // ones, so the bare name would reach the year's table.
    return reference.kind == Kind::Cards ? QStringLiteral("cards.") + reference.table : reference.table;
}

} // namespace qalvor::schema
