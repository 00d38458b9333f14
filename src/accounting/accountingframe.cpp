/*
 * Builds the opening state of the accounting page from the active class names and one settings
 * row, read through the same connection. Settings dates that do not parse are replaced by defaults
 * counted from today.
 */
#include "accounting/accountingframe.h"

#include "classes/classstorage.h"
#include "core/settingsstorage.h"
#include "core/yeardatabase.h"
#include "teacherpay/classremainder.h"

namespace qalvor::accounting {

FrameStart frameStart(YearDatabase &year, const QDate &today)
{
    const Database &db = year.cont1();
    FrameStart start;
    start.period = {today.addDays(-30), today};
    start.classes = classes::activeClassNames(db);
    const SettingsRow settings = readSettings(db);
    start.percent = classremainder::institutionPercent(settings.pou);
    const QDate first = QDate::fromString(settings.dat, Qt::ISODate);
    const QDate last = QDate::fromString(settings.dtf, Qt::ISODate);
    // An unset start wins even when both dates parse; with either date unreadable, the thirty days
    // set above stand.
    if (!settings.startDateSet())
        start.period = {today, today};
    else if (first.isValid() && last.isValid())
        start.period = {first, last};
    // Each year falls back to today's on its own, whatever period was chosen.
    start.firstYear = (first.isValid() ? first : today).year();
    start.secondYear = (last.isValid() ? last : today).year();
    return start;
}

} // namespace qalvor::accounting
