#pragma once

#include "students/studentstorage.h"

namespace qalvor {
class YearDatabase;
}

// The list of one class's students on the one-student tab.
namespace qalvor::students {

// The live students whose class is exactly `cla`, by number in class (numbers compared by value).
QList<storage::ListedStudent> rosterOf(YearDatabase &year, const QString &cla);

} // namespace qalvor::students
