/*
 * Reads and writes the weekly timetable table, one record per class. Both statements take their
 * cell columns from the same generated field list, so a text's place in the week decides its
 * column in either direction. Removing and inserting are separate steps: a caller that replaces
 * the timetable must remove first and hold both in one transaction.
 */
#include "classes/timetablestorage.h"

#include "core/database.h"
#include "core/schema.h"
#include "core/yeardatabase.h"

#include <QSqlQuery>

namespace qalvor::classes::timetable {
namespace {

const QString kTable = QStringLiteral("Templois");

// An empty cell is stored as the empty text, never as a missing value.
QString storedText(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

QStringList cellFields()
{
    QStringList fields;
    for (int row = 1; row <= kRows; ++row)
        fields << cellField(row);
    return fields;
}

} // namespace

QList<ClassWeek> storedWeeks(YearDatabase &year)
{
    static const QString sql = QStringLiteral("SELECT cla, ") + cellFields().join(QStringLiteral(", "))
        + QStringLiteral(" FROM ") + kTable + schema::readingOrder(schema::Kind::Year, kTable);
    QList<ClassWeek> weeks;
    QSqlQuery query = year.cont1().run(sql);
    while (query.next()) {
        // Value 0 is the class name, so grid rows 1 to 28 match the query's value indexes and land
        // at cells 0 to 27.
        ClassWeek week{query.value(0).toString(), {}};
        for (int row = 1; row <= kRows; ++row)
            week.cells << query.value(row).toString();
        weeks.append(week);
    }
    return weeks;
}

void removeAllWeeks(const Database &db)
{
    db.run(QStringLiteral("DELETE FROM ") + kTable);
}

void insertWeek(const Database &db, const ClassWeek &week)
{
    static const QString sql = QStringLiteral("INSERT INTO ") + kTable + QStringLiteral(" (cla, ")
        + cellFields().join(QStringLiteral(", ")) + QStringLiteral(") VALUES (?")
        + QStringLiteral(", ?").repeated(kRows) + u')';
    QVariantList values{storedText(week.cla)};
    // A week of three cells fills col11 to col13 and sends 25 empty texts; cells past the 28th are
    // ignored.
    for (int row = 0; row < kRows; ++row)
        values << storedText(week.cells.value(row));
    db.run(sql, values);
}

} // namespace qalvor::classes::timetable
