#include "students/roster.h"

#include "core/gridsort.h"
#include "core/yeardatabase.h"

#include <algorithm>

namespace qalvor::students {

QList<storage::ListedStudent> rosterOf(YearDatabase &year, const QString &cla)
{
    QList<storage::ListedStudent> students = storage::liveStudentsOf(year.cont1(), cla);
    // The grids' generic ascending order on the number; equal numbers keep their table order.
    std::stable_sort(students.begin(), students.end(),
                     [](const auto &a, const auto &b) { return gridsort::lessThan(a.num, b.num); });
    return students;
}

} // namespace qalvor::students
