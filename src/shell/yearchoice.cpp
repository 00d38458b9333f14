/*
 * Turns the stored year list into what the start panel can offer, and gets the record count of the
 * year chosen. Database errors are caught here: the two readings for the panel return them as a
 * text for the user, the background count returns nothing, and the count kept at the program's end
 * only logs a warning. A count comes from the caller, from the one kept in the file, or from a
 * fresh count that is then kept.
 */
#include "shell/yearchoice.h"

#include "core/appcontext.h"
#include "core/database.h"
#include "core/displaytext.h"
#include "core/keptcount.h"
#include "core/schema.h"
#include "core/yeardatabase.h"
#include "core/yearfiles.h"
#include "shell/shelltexts.h"

namespace qalvor::shell {

YearChoice chooseYear(const QList<YearListRow> &rows)
{
    YearChoice choice;
    for (const YearListRow &row : rows) {
        // Only the exact text "0" marks a live year; an empty or other value leaves the row out.
        if (row.erased != QLatin1String("0"))
            continue;
        choice.years << row.year;
        if (row.inUse == QLatin1String("1"))
            choice.inUse = row.year;
    }
    return choice;
}

// Erased rows are not skipped here, so an erased year still has a kind, unlike in chooseYear.
std::optional<QString> yearKind(const QList<YearListRow> &rows, const QString &year)
{
    for (const YearListRow &row : rows) {
        if (row.year == year)
            return row.inUse == QLatin1String("1") ? kYearKindInUse : kYearKindArchive;
    }
    return std::nullopt;
}

YearListReading readYearChoice(const QString &folder)
{
    YearListReading reading;
    try {
        reading.rows = readYearList(folder);
        // Reached only when the list was read. A list without a year in use therefore has `opened`
        // true and a problem as well.
        reading.opened = true;
    } catch (const DatabaseError &error) {
        qWarning("year list: %s", error.what());
        reading.problem = texts::kYearListUnreadable
                              .arg(yearfiles::kYearList, leftToRightPath(folder), error.userText());
        return reading;
    }
    reading.choice = chooseYear(reading.rows);
    if (reading.choice.inUse.isEmpty())
        reading.problem = texts::kNoYearInUse
                              .arg(yearfiles::kYearList);
    return reading;
}

YearCount countWorkingYear(AppContext &context, const QString &year, std::optional<qint64> counted)
{
    YearCount count;
    // The session keeps this year even when the database then fails to open; the total stays 0 in
    // that case.
    context.session().setStartYear(year);
    try {
        const Database &db = context.year().cont1();
        count.total = counted ? *counted : keptcount::countAndKeep(db);
    } catch (const DatabaseError &error) {
        qWarning("year count: %s", error.what());
        count.problem = texts::kYearUnreadable
                            .arg(leftToRight(year), userMessage(error, texts::kFileUnreadable));
    }
    return count;
}

std::optional<qint64> countYearFileAsItStands(const QString &yearFile)
{
    try {
        const auto db = Database::open(yearFile);
        // A newer version is turned away like an older one, before any count is read or written.
        if (db->userVersion() != schema::currentVersion(schema::Kind::Year))
            return std::nullopt;
        if (const std::optional<long long> kept = keptcount::keptFor(*db))
            return *kept;
        return keptcount::countAndKeep(*db);
    } catch (const DatabaseError &error) {
        qWarning("year count: %s", error.what());
        return std::nullopt;
    }
}

void keepCountForNextStart(AppContext &context)
{
    if (!context.year().isOpen())
        return;
    try {
        const Database &db = context.year().cont1();
        // A count that still holds is left alone, which saves counting the tables again.
        if (!keptcount::keptFor(db))
            keptcount::countAndKeep(db);
    } catch (const DatabaseError &error) {
        qWarning("record count not kept: %s", error.what());
    }
}

} // namespace qalvor::shell
