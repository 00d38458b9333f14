#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace qalvor {
class YearDatabase;
}

// The weekly timetable: seven days of four two-hour slots for every class. Its grid has the day
// and slot rows 1 to 28 (row 0 names the classes), the day and slot labels in columns 0 and 1 and
// one column per class after them.
namespace qalvor::classes::timetable {

inline constexpr int kDays = 7;
inline constexpr int kSlots = 4;
inline constexpr int kRows = kDays * kSlots;
// Columns before the first class column: the day, then the slot.
inline constexpr int kLabelColumns = 2;

// The three writings of a grid row r (1 to 28): day d = (r - 1) / 4 + 1 from Monday and slot
// s = (r - 1) % 4 + 1.
// The day's label on its first row, a ditto mark on the three others.
QString dayText(int row);
// "08-10", "10-12", "12-14" or "14-16".
QString slotText(int row);
// The stored field of the row: "col", the day digit, the slot digit ("col11" … "col74").
QString cellField(int row);
// The colour that marks the row's slot in the slot column and in every class cell.
QColor slotColour(int row);

// One class's week: the texts of rows 1 to 28 in order, an empty text for an empty cell.
struct ClassWeek {
    QString cla;
    QStringList cells;
};

// The cells of each named class column, from the stored rows in their stored order: a row fills the
// first column bearing exactly its class name, a later row for the same class replaces an earlier
// one, a row naming no column is passed over, a column without a row stays empty.
QList<QStringList> cellsOfColumns(const QStringList &classNames, const QList<ClassWeek> &stored);

// Makes the stored timetable equal to the given weeks, one row per week in order, all or nothing.
// Throws DatabaseError; nothing is changed then.
void saveTimetable(YearDatabase &year, const QList<ClassWeek> &weeks);

} // namespace qalvor::classes::timetable
