/*
 * Reads the settings row and the calendar of a year database into plain structs. Both queries
 * order by rowid, so where there are several settings rows the one with the lowest rowid counts.
 */
#include "core/settingsrow.h"

#include "core/database.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qalvor {

SettingsRow readSettings(const Database &db)
{
    const auto row = db.firstRow(QStringLiteral(
        "SELECT eco, ann, dat, dtf, pou, num, mtr, nes, cca, ord, rec, cdc FROM Tseries ORDER BY rowid LIMIT 1"));
    if (!row)
        throw DatabaseError(QStringLiteral("the settings row is missing"));
    SettingsRow s;
    // The indexes follow the SELECT list above, so a column added or moved there must be matched
    // here.
    s.eco = row->value(0).toString();
    s.ann = row->value(1).toString();
    s.dat = row->value(2).toString();
    s.dtf = row->value(3).toString();
    s.pou = row->value(4).toString();
    // A NULL or a text that is no number reads as 0, which cannot be told from a stored 0.
    s.num = row->value(5).toLongLong();
    s.mtr = row->value(6).toLongLong();
    s.nes = row->value(7).toLongLong();
    s.cca = row->value(8).toString();
    s.ord = row->value(9).toLongLong();
    s.rec = row->value(10).toLongLong();
    s.cdc = row->value(11).toLongLong();
    return s;
}

QList<CalendarYear> readCalendar(const Database &db)
{
    QList<CalendarYear> years;
    QSqlQuery query = db.run(QStringLiteral("SELECT ann, an1, an2 FROM Tannees ORDER BY rowid"));
    // An empty calendar gives an empty list, not an error.
    while (query.next())
        years.append({query.value(0).toString(), query.value(1).toInt(), query.value(2).toInt()});
    return years;
}

} // namespace qalvor
