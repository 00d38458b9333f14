/*
 * Looks up a school year by name in Tannees and overwrites the institution's fields in the first
 * row of Tseries. A missing year is an ordinary empty result, but a missing settings row is an
 * error.
 */
#include "administration/settingsstorage.h"

#include "core/database.h"
#include "core/settingsrow.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qalvor::administration {

std::optional<CalendarYear> calendarYearNamed(const Database &db, const QString &ann)
{
    const auto row = db.firstRow(
        QStringLiteral("SELECT ann, an1, an2 FROM Tannees WHERE ann = ? ORDER BY rowid LIMIT 1"), {ann});
    if (!row)
        return std::nullopt;
    // toInt gives 0 for a bound that is null or not a number.
    return CalendarYear{row->value(0).toString(), row->value(1).toInt(), row->value(2).toInt()};
}

void writeInstitutionSettings(const Database &db, const InstitutionSettings &settings)
{
    // The subquery limits the write to the lowest rowid, so further rows would stay unchanged.
    const QSqlQuery query = db.run(
        QStringLiteral("UPDATE Tseries SET eco = ?, ann = ?, pou = ?, dat = ?, dtf = ? "
                       "WHERE rowid = (SELECT rowid FROM Tseries ORDER BY rowid LIMIT 1)"),
        {settings.eco, settings.ann, settings.pou, settings.dat, settings.dtf});
    // An empty table makes the subquery null, which matches no row and gives a count of 0.
    if (query.numRowsAffected() != 1)
        throw DatabaseError(QStringLiteral("the settings row is missing"));
}

} // namespace qalvor::administration
