/*
 * Hands the year's cont1() to the settings storage to read settings and calendar.
 */
#include "core/yearsettings.h"

#include "core/yeardatabase.h"

namespace qalvor {

SettingsRow yearSettings(YearDatabase &year)
{
    return readSettings(year.cont1());
}

QList<CalendarYear> yearCalendar(YearDatabase &year)
{
    return readCalendar(year.cont1());
}

} // namespace qalvor
