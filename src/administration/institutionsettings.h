#pragma once

#include "core/settingsstorage.h"

#include <QDate>
#include <QString>

#include <optional>

namespace qalvor {
class Database;
class YearDatabase;
}

// The institution tab's rules: the settings lock, the two share boxes, the proposed last day and the
// checks of the save.
namespace qalvor::administration {

// Once the counted tables hold more than this many rows the year and its dates can no longer change.
constexpr int kSettingsLockLimit = 31;
bool settingsLocked(const Database &db);

// What the tab shows when it opens: the calendar's school years, the settings row, the lock, and the
// first and last day: the stored ones, or those a cleared year had until its dates are saved again
// (invalid where there is none: the box keeps what it shows).
struct InstitutionShown {
    QList<CalendarYear> calendar;
    SettingsRow settings;
    bool locked = false;
    QDate start;
    QDate end;
};
InstitutionShown institutionShown(YearDatabase &year);
// The calendar's school year of that name, with its two calendar years.
std::optional<CalendarYear> calendarYear(YearDatabase &year, const QString &name);

// What the two share boxes show after the office changed one of them to `typed` while the other
// showed `otherBefore`: `own` for the changed box, `other` for its complement (100 minus the value).
// A value above 100 counts as 100, below 0 as 0. When the complement changes, the changed box is
// written back in the shortest number form ("08" becomes "8"); otherwise it keeps what was typed, so
// that "8." can go on to "8.04".
struct SharePair {
    QString own;
    QString other;
};
SharePair shareComplement(const QString &typed, const QString &otherBefore);

// The last day proposed for a school year that starts on `start`.
QDate proposedEndDate(const QDate &start);
// The same day and month in another year; the 29th of February becomes the 28th in a common year.
QDate withYear(const QDate &date, int year);

struct InstitutionForm {
    QString name;                     // trimmed
    std::optional<CalendarYear> year; // the chosen school year with its two calendar years
    QString share;                    // the institution's percent as typed
    QDate start;
    QDate end;
};

struct SettingsRefusal {
    enum class Field { None, Name, Share };
    QString message;
    Field focus = Field::None;
    // The school year the message ends with, when it names one.
    QString year;
    QString text() const { return message + year; }
};

// The save's checks in their order; the first that fails.
std::optional<SettingsRefusal> checkInstitution(const InstitutionForm &form);

// Writes name, year, percent and the two days into the settings row, in one transaction. The form must
// have passed checkInstitution. Throws DatabaseError with nothing written.
void saveInstitution(YearDatabase &year, const InstitutionForm &form);

} // namespace qalvor::administration
