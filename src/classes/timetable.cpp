/*
 * Maps the rows of a timetable grid to days and time slots, and replaces the stored timetable on
 * saving. Rows count from 1 and run through the slots of one day before the next; labels, colours
 * and field names are derived from dayOf and slotOf.
 */
#include "classes/timetable.h"

#include "classes/timetablestorage.h"
#include "core/database.h"
#include "core/yeardatabase.h"

namespace qalvor::classes::timetable {
namespace {

int dayOf(int row)
{
    // With four slots a day, row 6 gives 5 / 4 + 1 = day 2 and, in slotOf, 5 % 4 + 1 = slot 2. Row
    // 0 would give slot 0, which is outside the tables below.
    return (row - 1) / kSlots + 1;
}

int slotOf(int row)
{
    return (row - 1) % kSlots + 1;
}

} // namespace

QString dayText(int row)
{
    static const QStringList days{QStringLiteral("Lundi"),    QStringLiteral("Mardi"),  QStringLiteral("Mercredi"),
                                  QStringLiteral("Jeudi"),    QStringLiteral("Vendredi"), QStringLiteral("Samedi"),
                                  QStringLiteral("Dimanche")};
    return slotOf(row) == 1 ? days.at(dayOf(row) - 1) : QStringLiteral("\"");
}

QString slotText(int row)
{
    static const QStringList slotNames{QStringLiteral("08-10"), QStringLiteral("10-12"), QStringLiteral("12-14"),
                                   QStringLiteral("14-16")};
    return slotNames.at(slotOf(row) - 1);
}

QString cellField(int row)
{
    // Day first, then slot: row 6 gives "col22".
    return QStringLiteral("col%1%2").arg(dayOf(row)).arg(slotOf(row));
}

QColor slotColour(int row)
{
    static const QColor colours[kSlots] = {QColor(255, 128, 0), QColor(0, 192, 0), QColor(255, 128, 255),
                                           QColor(0, 192, 0)};
    return colours[slotOf(row) - 1];
}

QList<QStringList> cellsOfColumns(const QStringList &classNames, const QList<ClassWeek> &stored)
{
    // Columns start with kRows empty cells, so a class with no stored week stays blank; a stored
    // week whose class is not among the columns is dropped.
    QList<QStringList> columns(classNames.size(), QStringList(kRows));
    for (const ClassWeek &week : stored) {
        const qsizetype column = classNames.indexOf(week.cla);
        if (column >= 0)
            columns[column] = week.cells;
    }
    return columns;
}

void saveTimetable(YearDatabase &year, const QList<ClassWeek> &weeks)
{
    const Database &db = year.cont1();
    Transaction transaction(db);
    // Weeks left out of the list lose their stored timetable. Deleting and inserting in one
    // transaction keeps the old timetable if an insert fails.
    removeAllWeeks(db);
    for (const ClassWeek &week : weeks)
        insertWeek(db, week);
    transaction.commit();
}

} // namespace qalvor::classes::timetable
