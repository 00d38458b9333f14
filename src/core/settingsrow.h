#pragma once

#include <QList>
#include <QString>

namespace qalvor {

class Database;

// The settings and counters row of a year database.
struct SettingsRow {
    QString eco;
    QString ann;
    QString dat; // "Rien" until the start date is saved
    QString dtf;
    QString pou;
    long long num = 0;
    long long mtr = 0;
    long long nes = 0;
    QString cca;
    long long ord = 0;
    long long rec = 0;
    long long cdc = 0;

    bool startDateSet() const { return dat != QLatin1String("Rien"); }
};

// One school year of the calendar.
struct CalendarYear {
    QString ann;
    int an1 = 0;
    int an2 = 0;
};

// Throws DatabaseError when the row is missing.
SettingsRow readSettings(const Database &db);
// The calendar in stored order.
QList<CalendarYear> readCalendar(const Database &db);

} // namespace qalvor
