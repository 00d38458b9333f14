#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace qalvor {

class Database;

// The settings and counters row of a year database.
struct SettingsRow {
    QString eco;
    QString ann;
    QString dat; // "Rien" until the start date is saved
    QString dtf;
    // rsv: the first day a cleared year had, proposed (with dtf, its last day) until its start date is
    // saved again; read only while dat holds "Rien".
    QString rsv;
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
    QString name;       // ann: "2012-2013"
    int firstYear = 0;  // an1
    int secondYear = 0; // an2
};

// The settings row Tseries and the school-year calendar Tannees of a year database are read and
// written only here.

// Throws DatabaseError when the row is missing.
SettingsRow readSettings(const Database &db);
// The first settings row of a new year: the institution's name, the year, counters at their start.
void insertSettingsRow(const Database &db, const QString &institution, const QString &year);

// What the institution tab writes into the settings row.
struct InstitutionSettings {
    QString institution;      // eco
    QString schoolYear;       // ann
    QString institutionShare; // pou
    QString startDate;        // dat, ISO text
    QString endDate;          // dtf, ISO text
};
// Updates the settings row; throws DatabaseError when the row is missing or the write fails.
void writeInstitutionSettings(const Database &db, const InstitutionSettings &settings);
// The next student serial counter (num), read as a number; none when there is no row.
std::optional<long long> studentSerialCounter(const Database &db);
// Writes the next student serial counter; throws DatabaseError when the row is missing.
void setNextStudentSerial(const Database &db, long long next);
// The next teacher serial counter (mtr), read as a number; none when there is no row.
std::optional<long long> teacherSerialCounter(const Database &db);
// Writes the next teacher serial counter; throws DatabaseError when the row is missing.
void setNextTeacherSerial(const Database &db, long long next);
// Writes the next deleted student number (nes); throws DatabaseError when the row is missing.
void setNextDeletedStudentNumber(const Database &db, long long next);

// Writes the cash balance and the operation and receipt counters of the cash desk.
void writeCashCounters(const Database &db, const QString &cca, long long ord, long long rec);
// Writes how operation codes are picked (cdc).
void setCodeDisplayMode(const Database &db, long long mode);

// Writes the counters that run on across a year's life (the next student serial, teacher serial,
// deleted-student number, receipt number and journal operation number) from the settings row of
// another schema of the connection (an attached year).
void copyCounters(const Database &db, const QString &fromSchema);
// Writes the institution's name and percent and the school year's name from the settings row of another
// schema of the connection (the copy a clear kept of the year): a cleared year goes on as the same year
// of the same institution. Its start date stays "Rien", so the office confirms the dates first; the
// days the year had are kept to be proposed (its first day in rsv, its last in dtf).
void copyYearSettings(const Database &db, const QString &fromSchema);
// Adds the settings row of a new year: the first row of another schema of the connection (the past
// year), copied by position, with the new year's name and its first and last day (ISO text). Throws
// DatabaseError when the past year has no settings row.
void carrySettings(const Database &db, const QString &fromSchema, const QString &year, const QString &dat,
                   const QString &dtf);

// The calendar in stored order.
QList<CalendarYear> readCalendar(const Database &db);
// The first calendar row of that name.
std::optional<CalendarYear> calendarYearNamed(const Database &db, const QString &ann);
// Appends the school year that starts in `firstCalendarYear` to the calendar.
void addCalendarYear(const Database &db, int firstCalendarYear);

} // namespace qalvor
