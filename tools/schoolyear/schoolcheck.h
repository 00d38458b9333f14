#pragma once

#include <QString>

// The cross-checks run over a school folder's year, for the benchmark: the disagreements printed.
namespace qalvor::schoolyear {

// Prints how many disagreements the checks found over the folder's year (every check of a year, and
// the partners' profit against the income statement's), and the first of them; gives their number.
int printSchoolCheck(const QString &folder);

} // namespace qalvor::schoolyear
