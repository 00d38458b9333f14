#pragma once

#include <QString>

namespace qalvor::bench {

class Lines;

// Bringing students from an archived year (a copy of the year in use, its serials changed so that the
// year in use holds none of them) into the year in use: the list of a source class, and every student
// of the past year brought in one confirm, through the functions the bring tab calls.
void measureBring(const QString &folder, Lines &lines);

} // namespace qalvor::bench
