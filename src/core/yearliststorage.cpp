/*
 * Keeps the year list: one table of years with the text flags act and sup, and one of erasures.
 * Apart from the two functions that open the list from its folder, everything works on the
 * caller's open database. The functions that change several rows start no transaction here, so the
 * caller needs one around them to keep both tables in step. A year name may stand on more than one
 * row, which is why updates and deletions often pick a single rowid, the lowest first.
 */
#include "core/yearliststorage.h"

#include "core/database.h"
#include "core/schema.h"
#include "core/yearfiles.h"

#include <QSqlQuery>

namespace qalvor {
namespace {

ErasureRow erasureOf(const QSqlQuery &query)
{
    // Read by position, so the order here must match kErasureColumns and the fields of ErasureRow.
    return {query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
            query.value(3).toString(), query.value(4).toString()};
}

const QString kErasureColumns = QStringLiteral("SELECT num, ann, nom, dat, heu FROM Tannesssuprimees");

} // namespace

std::unique_ptr<Database> openYearList(const QString &folder)
{
    auto db = Database::open(yearfiles::inFolder(folder, yearfiles::kYearList));
    schema::upgrade(*db, schema::Kind::YearList);
    return db;
}

QList<YearListRow> readYearList(const QString &folder)
{
    // The connection lasts until this statement ends, after the rows are copied out, so reading
    // leaves no connection of its own behind.
    return yearListRows(*openYearList(folder));
}

QList<YearListRow> yearListRows(const Database &db)
{
    QList<YearListRow> rows;
    QSqlQuery query = db.run(QStringLiteral("SELECT ann, act, sup FROM Tannees ORDER BY rowid"));
    while (query.next())
        rows.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString()});
    return rows;
}

void addYearInUse(const Database &db, const QString &year)
{
    // Neither looks for a row of the same name nor clears act on another row; recordNewYear() does
    // both before it calls this.
    db.run(QStringLiteral("INSERT INTO Tannees (ann, act, sup) VALUES (?, '1', '0')"), {year});
}

void addArchivedYear(const Database &db, const QString &year)
{
    db.run(QStringLiteral("INSERT INTO Tannees (ann, act, sup) VALUES (?, '0', '0')"), {year});
}

QList<ErasureRow> erasures(const Database &db)
{
    QList<ErasureRow> rows;
    QSqlQuery query = db.run(kErasureColumns + QStringLiteral(" ORDER BY rowid"));
    while (query.next())
        rows.append(erasureOf(query));
    return rows;
}

std::optional<ErasureRow> erasureNamed(const Database &db, const QString &name)
{
    // Takes the lowest rowid among equal names, the same row that recordRestoration() deletes.
    QSqlQuery query = db.run(kErasureColumns + QStringLiteral(" WHERE nom = ? ORDER BY rowid LIMIT 1"), {name});
    if (!query.next())
        return std::nullopt;
    return erasureOf(query);
}

qint64 nextErasureNumber(const Database &db)
{
    // The automatic number never goes back, even past a deleted last row.
    const qint64 counted = db.value(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'Tannesssuprimees'")).toLongLong();
    const qint64 stored = db.value(QStringLiteral("SELECT max(num) FROM Tannesssuprimees")).toLongLong();
    // With a counter of 5 and 3 as the highest number still stored, the result is 6. Nothing is
    // reserved: until an erasure is recorded, another call gives the same number.
    return std::max(counted, stored) + 1;
}

void recordErasure(const Database &db, const ErasureRow &erasure)
{
    // The conditions pass over the year in use and rows already erased, so an older erased row of
    // the same name stays as it is.
    const QSqlQuery marked = db.run(QStringLiteral("UPDATE Tannees SET sup = '1' WHERE ann = ? AND sup = '0' AND act <> '1'"),
                                    {erasure.year});
    // No match and several matches both throw. With several, the rows are already marked by then,
    // so the caller has to roll back.
    if (marked.numRowsAffected() != 1)
        throw DatabaseError(QStringLiteral("no single archived row for ") + erasure.year);
    // The number is stored explicitly because the erasure's name, and so its file's name, already
    // contains it.
    db.run(QStringLiteral("INSERT INTO Tannesssuprimees (num, ann, nom, dat, heu) VALUES (?, ?, ?, ?, ?)"),
           {erasure.number, erasure.year, erasure.name, erasure.date, erasure.time});
}

void recordRestoration(const Database &db, const QString &erasure, const QString &year)
{
    // Only sup changes: recordErasure() never marks a row whose act is '1', so a row it marked
    // comes back as archived.
    const QSqlQuery reused = db.run(QStringLiteral("UPDATE Tannees SET sup = '0' WHERE rowid = "
                                                   "(SELECT rowid FROM Tannees WHERE ann = ? AND sup = '1' ORDER BY rowid LIMIT 1)"),
                                    {year});
    if (reused.numRowsAffected() == 0)
        addArchivedYear(db, year);
    const QSqlQuery removed = db.run(QStringLiteral("DELETE FROM Tannesssuprimees WHERE rowid = "
                                                    "(SELECT rowid FROM Tannesssuprimees WHERE nom = ? ORDER BY rowid LIMIT 1)"),
                                     {erasure});
    // Thrown after the year's row has changed, so this too relies on the caller's rollback.
    if (removed.numRowsAffected() != 1)
        throw DatabaseError(QStringLiteral("no erasure row named ") + erasure);
}

QString lastErasureOf(const Database &db, const QString &year)
{
    return db.value(QStringLiteral("SELECT nom FROM Tannesssuprimees WHERE ann = ? ORDER BY rowid DESC LIMIT 1"), {year})
        .toString();
}

void recordNewYear(const Database &db, const QString &past, const QString &year)
{
    // Cleared before the new year is set, so the year still ends up in use if both names are the
    // same.
    db.run(QStringLiteral("UPDATE Tannees SET act = '0' WHERE ann = ?"), {past});
    // One live row per name: only the first erased row of the name comes back.
    const QSqlQuery reused = db.run(QStringLiteral("UPDATE Tannees SET act = '1', sup = '0' WHERE rowid = "
                                                   "(SELECT rowid FROM Tannees WHERE ann = ? ORDER BY rowid LIMIT 1)"),
                                    {year});
    // No row changed means that the list has no row of this name at all, erased or live.
    if (reused.numRowsAffected() == 0)
        addYearInUse(db, year);
    // The number of deleted rows is not checked, unlike in recordRestoration(): a year that was
    // never erased has no erasure row.
    db.run(QStringLiteral("DELETE FROM Tannesssuprimees WHERE rowid = "
                          "(SELECT rowid FROM Tannesssuprimees WHERE ann = ? ORDER BY rowid LIMIT 1)"),
           {year});
}

bool isYearInUse(const Database &db, const QString &year)
{
    return db.value(QStringLiteral("SELECT count(*) FROM Tannees WHERE ann = ? AND act = '1' AND sup = '0'"), {year})
               .toLongLong()
        > 0;
}

} // namespace qalvor
