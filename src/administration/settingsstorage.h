#pragma once

#include <QString>

#include <optional>

namespace qalvor {
class Database;
struct CalendarYear;
} // namespace qalvor

// The settings row Tseries and the school-year calendar Tannees, as the institution tab uses them.
namespace qalvor::administration {

// The first calendar row of that name.
std::optional<CalendarYear> calendarYearNamed(const Database &db, const QString &ann);

struct InstitutionSettings {
    QString eco;
    QString ann;
    QString pou;
    QString dat; // ISO text
    QString dtf; // ISO text
};
// Updates the settings row; throws DatabaseError when the row is missing or the write fails.
void writeInstitutionSettings(const Database &db, const InstitutionSettings &settings);

} // namespace qalvor::administration
