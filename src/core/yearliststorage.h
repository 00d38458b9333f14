#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace qalvor {

class Database;

// A row of the year list ANNEES.mdb.
struct YearListRow {
    QString year;   // ann
    QString inUse;  // act: "1" on the year in use
    QString erased; // sup: "1" on an erased year
};

// A row of the erased years Tannesssuprimees.
struct ErasureRow {
    qint64 number = 0; // num
    QString year;      // ann
    QString name;      // nom: the year, "_" and the number; also the erased file's name
    QString date;      // dat, ISO text
    QString time;      // heu, hh:mm:ss
};

// The year list's tables Tannees and Tannesssuprimees are read and written only here.

// The year list of the folder, opened and brought to the current version. Throws DatabaseError when
// the file is missing or not ours.
std::unique_ptr<Database> openYearList(const QString &folder);
// The year list's rows in stored order. Throws DatabaseError when the file is missing or not ours.
QList<YearListRow> readYearList(const QString &folder);
QList<YearListRow> yearListRows(const Database &db);
// Adds a year that is in use and not erased to an open year list.
void addYearInUse(const Database &db, const QString &year);
// Adds an archived year (not in use, not erased).
void addArchivedYear(const Database &db, const QString &year);

// The erasures in stored order.
QList<ErasureRow> erasures(const Database &db);
std::optional<ErasureRow> erasureNamed(const Database &db, const QString &name);
// The automatic number the next erasure gets.
qint64 nextErasureNumber(const Database &db);
// Marks the year's live archived row erased and adds the erasure's row.
void recordErasure(const Database &db, const ErasureRow &erasure);
// Brings an erased year back under `year`: the first erased row of that name is live again, else a
// live archived row is added; the erasure's row goes.
void recordRestoration(const Database &db, const QString &erasure, const QString &year);
// The name of the year's last erasure in stored order (its erased file's name); empty when none.
QString lastErasureOf(const Database &db, const QString &year);
// Makes `year` the year in use and the past year an archived year: the year's first erased row is
// brought back, else a row is added, and the year's first erasure row goes.
void recordNewYear(const Database &db, const QString &past, const QString &year);
// Whether the year's row is the year in use (a new year's list was written).
bool isYearInUse(const Database &db, const QString &year);

} // namespace qalvor
