#include "students/roster.h"

#include "core/gridsort.h"

#include <algorithm>

namespace qalvor::students {

QList<storage::ListedStudent> rosterOf(const Database &db, const QString &cla)
{
    QList<storage::ListedStudent> students = storage::liveStudentsOf(db, cla);
    // The grids' generic ascending order on the number; equal numbers keep their table order.
    std::stable_sort(students.begin(), students.end(),
                     [](const auto &a, const auto &b) { return gridsort::lessThan(a.num, b.num); });
    return students;
}

} // namespace qalvor::students
