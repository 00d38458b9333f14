/*
 * Prepares what the institution tab shows and guards what it stores. One group of functions reads
 * the settings and derives dates and shares without writing anything; checkInstitution then judges
 * a filled form, and saveInstitution writes it without repeating those checks.
 */
#include "administration/institutionsettings.h"

#include "administration/administrationtexts.h"
#include "core/database.h"
#include "core/exactnumber.h"
#include "core/recordcountstorage.h"
#include "core/settingsstorage.h"
#include "core/yeardatabase.h"

namespace qalvor::administration {

bool settingsLocked(const Database &db)
{
    // A count of 32 is enough to prove that the limit of 31 is passed, so no higher count is asked
    // for: 31 records leave the settings open, 32 lock them.
    return countYearRecords(db, kSettingsLockLimit + 1) > kSettingsLockLimit;
}

InstitutionShown institutionShown(YearDatabase &year)
{
    const Database &db = year.cont1();
    InstitutionShown shown{readCalendar(db), readSettings(db), settingsLocked(db), {}, {}};
    const SettingsRow &settings = shown.settings;
    const QDate proposed = QDate::fromString(settings.rsv, Qt::ISODate);
    // A stored start date wins over the proposed one in rsv; the end comes from dtf either way.
    // With neither start, both dates stay invalid.
    if (settings.startDateSet() || proposed.isValid()) {
        shown.start = settings.startDateSet() ? QDate::fromString(settings.dat, Qt::ISODate) : proposed;
        shown.end = QDate::fromString(settings.dtf, Qt::ISODate);
    }
    return shown;
}

std::optional<CalendarYear> calendarYear(YearDatabase &year, const QString &name)
{
    return calendarYearNamed(year.cont1(), name);
}

SharePair shareComplement(const QString &typed, const QString &otherBefore)
{
    const QString own = typed.trimmed();
    // Empty or unreadable input stays in its box and empties the complement.
    if (own.isEmpty())
        return {own, QString()};
    std::optional<ExactNumber> value = ExactNumber::read(own);
    if (!value)
        return {own, QString()};
    QString shown = own;
    if (*value > ExactNumber(100)) {
        value = ExactNumber(100);
        shown = value->toText();
    } else if (value->isNegative()) {
        value = ExactNumber(0);
        shown = value->toText();
    }
    // With 8 and 92 showing, typing "8.0" gives 92 again and the typed text stays; "8.04" gives
    // 91.96, so the box is rewritten.
    const QString other = (ExactNumber(100) - *value).toText();
    // The complement's own change writes this box back as the same value in its shortest form.
    if (other != otherBefore)
        shown = value->toText();
    return {shown, other};
}

QDate proposedEndDate(const QDate &start)
{
    // The start counts as the first of 365 days: 2022-09-01 gives 2023-08-31. Across a 29 February
    // the end falls a day earlier: 2023-09-01 gives 2024-08-30.
    return start.addDays(364);
}

QDate withYear(const QDate &date, int year)
{
    // The month's length is taken from its first day, which exists in any year, whereas 29
    // February 2023 would be an invalid date.
    const QDate first(year, date.month(), 1);
    return QDate(year, date.month(), qMin(date.day(), first.daysInMonth()));
}

std::optional<SettingsRefusal> checkInstitution(const InstitutionForm &form)
{
    using Field = SettingsRefusal::Field;
    if (form.name.isEmpty())
        return SettingsRefusal{texts::kEnterInstitutionName, Field::Name, QString()};
    if (!form.year)
        return SettingsRefusal{texts::kChooseSchoolYear, Field::None, QString()};
    if (form.share.trimmed().isEmpty())
        return SettingsRefusal{texts::kEnterInstitutionShare, Field::Share, QString()};
    if (form.start.year() < form.year->firstYear)
        return SettingsRefusal{texts::kStartBeforeYear, Field::None, form.year->name};
    if (form.start.year() > form.year->secondYear)
        return SettingsRefusal{texts::kStartAfterYear, Field::None, form.year->name};
    if (form.start > form.end)
        return SettingsRefusal{texts::kStartAfterEnd, Field::None, QString()};
    return std::nullopt;
}

void saveInstitution(YearDatabase &year, const InstitutionForm &form)
{
    const Database &db = year.cont1();
    Transaction transaction(db);
    // The days are stored as ISO text, the form in which institutionShown parses them.
    writeInstitutionSettings(db, {form.name, form.year ? form.year->name : QString(), numberText(form.share.trimmed()),
                                  form.start.toString(Qt::ISODate), form.end.toString(Qt::ISODate)});
    transaction.commit();
}

} // namespace qalvor::administration
