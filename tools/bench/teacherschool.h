#pragma once

#include <QDate>
#include <QStringList>

namespace qalvor {
class YearDatabase;
}

namespace qalvor::bench {

// Teachers added through the teachers page's own logic, under the serials their counter gives, each
// with about as many register lines of one kind (half the teachers by the hour, a quarter by the month,
// a quarter by percentage) saved as the register tabs save them, dated from `start` to `today`; `lines`
// in all. A percentage teacher's lines cover whole classes, every school month of each.
// Throws std::runtime_error when a save is refused that should not be.
void addTeachersWithRegisters(YearDatabase &year, int teachers, int lines, const QStringList &classes,
                              const QDate &start, const QDate &today);

} // namespace qalvor::bench
