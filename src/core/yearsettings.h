#pragma once

#include "core/settingsstorage.h"

#include <QList>

namespace qalvor {

class YearDatabase;

// The working year's settings row and calendar, for the pages that show them.
SettingsRow yearSettings(YearDatabase &year);
QList<CalendarYear> yearCalendar(YearDatabase &year);

} // namespace qalvor
