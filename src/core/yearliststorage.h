#pragma once

#include <QList>
#include <QString>

namespace qalvor {

class Database;

// A row of the year list ANNEES.mdb.
struct YearListRow {
    QString year;   // ann
    QString inUse;  // act: "1" on the year in use
    QString erased; // sup: "1" on an erased year
};

// The year list's rows in stored order. Throws DatabaseError when the file is missing or not ours.
QList<YearListRow> readYearList(const QString &folder);
// Adds a year that is in use and not erased to an open year list.
void addYearInUse(const Database &db, const QString &year);

} // namespace qalvor
