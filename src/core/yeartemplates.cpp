/*
 * Builds the empty databases, each function opening its path, creating one kind of schema and
 * adding the few starting rows inside a single transaction. Both year templates share
 * fillYearTemplate(), so a change there reaches new and cleared years alike.
 */
#include "core/yeartemplates.h"

#include "core/cardsheetstorage.h"
#include "core/coefficientstorage.h"
#include "core/database.h"
#include "core/schema.h"
#include "core/settingsstorage.h"
#include "core/yearliststorage.h"

namespace qalvor::yeartemplates {
namespace {

// Calendar rows before and after the first year. Short on purpose: the settings page locks the
// year once the counted tables hold more than 31 rows.
constexpr int kCalendarYearsBefore = 1;
// Both ends are included: a first year of 2013 gives 2012 to 2021, ten rows.
constexpr int kCalendarYearsAfter = 8;

// Starts no transaction of its own; the caller's covers the tables and the rows together.
void fillYearTemplate(const Database &db, int firstYear)
{
    schema::create(db, schema::Kind::Year);
    for (int y = firstYear - kCalendarYearsBefore; y <= firstYear + kCalendarYearsAfter; ++y)
        addCalendarYear(db, y);
    addDefaultCoefficients(db, Coefficients::Template);
}

} // namespace

void makeYearTemplate(const QString &path, int firstYear)
{
    const auto db = Database::open(path, Database::Mode::CreateIfMissing);
    Transaction transaction(*db);
    fillYearTemplate(*db, firstYear);
    transaction.commit();
}

void makeClearedYearTemplate(const QString &path, int firstYear, const QString &institution, const QString &year)
{
    const auto db = Database::open(path, Database::Mode::CreateIfMissing);
    Transaction transaction(*db);
    fillYearTemplate(*db, firstYear);
    insertSettingsRow(*db, institution, year);
    // Added beside the Template row from fillYearTemplate(), so a cleared year holds both.
    addDefaultCoefficients(*db, Coefficients::Current);
    transaction.commit();
}

void makeCardsTemplate(const QString &path)
{
    const auto db = Database::open(path, Database::Mode::CreateIfMissing);
    Transaction transaction(*db);
    schema::create(*db, schema::Kind::Cards);
    addEmptyCardSheet(*db);
    transaction.commit();
}

void makeYearList(const QString &path, const QString &yearInUse)
{
    const auto db = Database::open(path, Database::Mode::CreateIfMissing);
    Transaction transaction(*db);
    schema::create(*db, schema::Kind::YearList);
    // Writes act '1' and sup '0', so isYearInUse() is true for this year from the start.
    addYearInUse(*db, yearInUse);
    transaction.commit();
}

} // namespace qalvor::yeartemplates
