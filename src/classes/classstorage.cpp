/*
 * Reads and writes Tclasses. The readers that give whole rows share one column list, one ordering
 * and one record conversion, and the lookups by key or name go through firstClass, which gives an
 * empty optional when nothing matches. No function here opens a transaction; that is left to the
 * caller.
 */
#include "classes/classstorage.h"

#include "core/database.h"
#include "core/schema.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qalvor::classes {
namespace {

const QString kColumns = QStringLiteral("SELECT aut, cla, num, act FROM Tclasses");

QString inReadingOrder(const QString &sql)
{
    return sql + schema::readingOrder(schema::Kind::Year, QStringLiteral("Tclasses"));
}

// Reads by position, so the indexes 0 to 3 must follow the column order in kColumns.
ClassRow rowOf(const QSqlRecord &record)
{
    return {record.value(0).toLongLong(), record.value(1).toString(), record.value(2).toLongLong(),
            record.value(3).toString()};
}

std::optional<ClassRow> firstClass(const Database &db, const QString &where, const QVariantList &values)
{
    // SQL wants the ordering after the WHERE clause and LIMIT last. The where text begins with a
    // blank because it is appended directly to the table name.
    const auto record = db.firstRow(inReadingOrder(kColumns + where) + QStringLiteral(" LIMIT 1"), values);
    return record ? std::optional<ClassRow>(rowOf(*record)) : std::nullopt;
}

} // namespace

QList<ClassRow> allClasses(const Database &db)
{
    QList<ClassRow> rows;
    QSqlQuery query = db.run(inReadingOrder(kColumns));
    while (query.next())
        rows.append(rowOf(query.record()));
    return rows;
}

QStringList activeClassNames(const Database &db)
{
    QStringList names;
    QSqlQuery query = db.run(inReadingOrder(QStringLiteral("SELECT cla FROM Tclasses WHERE act = '1'")));
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}

std::optional<ClassRow> classByKey(const Database &db, qint64 aut)
{
    return firstClass(db, QStringLiteral(" WHERE aut = ?"), {aut});
}

std::optional<ClassRow> classByName(const Database &db, const QString &name)
{
    return firstClass(db, QStringLiteral(" WHERE cla = ?"), {name});
}

bool classNameTakenByOther(const Database &db, const QString &name, qint64 aut)
{
    return firstClass(db, QStringLiteral(" WHERE cla = ? AND aut <> ?"), {name, aut}).has_value();
}

qint64 insertClass(const Database &db, const QString &name)
{
    // The automatic number exists once the row is inserted, so num takes a second statement: a row
    // given aut 17 then gets num 17. Both belong in one transaction, or a failure between them
    // leaves num unset.
    const qint64 aut = db.insert(QStringLiteral("INSERT INTO Tclasses (cla, act) VALUES (?, '1')"), {name});
    db.run(QStringLiteral("UPDATE Tclasses SET num = aut WHERE aut = ?"), {aut});
    return aut;
}

void setClassName(const Database &db, qint64 aut, const QString &name)
{
    db.run(QStringLiteral("UPDATE Tclasses SET cla = ? WHERE aut = ?"), {name, aut});
}

void setClassState(const Database &db, qint64 aut, const QString &act)
{
    db.run(QStringLiteral("UPDATE Tclasses SET act = ? WHERE aut = ?"), {act, aut});
}

} // namespace qalvor::classes
