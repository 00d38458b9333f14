#include "accounting/accountingframe.h"

#include "classes/classstorage.h"
#include "core/settingsstorage.h"

namespace qalvor::accounting {

FrameStart frameStart(const Database &db, const QDate &today)
{
    FrameStart start;
    start.period = {today.addDays(-30), today};
    start.classes = classes::activeClassNames(db);
    const SettingsRow settings = readSettings(db);
    start.percent = settings.pou;
    const QDate first = QDate::fromString(settings.dat, Qt::ISODate);
    const QDate last = QDate::fromString(settings.dtf, Qt::ISODate);
    if (!settings.startDateSet())
        start.period = {today, today};
    else if (first.isValid() && last.isValid())
        start.period = {first, last};
    start.firstYear = (first.isValid() ? first : today).year();
    start.secondYear = (last.isValid() ? last : today).year();
    return start;
}

ExactNumber percentOf(const QString &text)
{
    return ExactNumber::readLeading(text);
}

} // namespace qalvor::accounting
