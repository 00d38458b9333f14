#pragma once

#include <QString>

namespace qalvor::bench {

class Lines;

// Opening the next school year from the school, through the function the new-year panel calls, with
// the closing figures of the whole past year; the time of each of its phases is printed after the
// line. Each run starts again from the school as it was.
void measureNewYear(const QString &folder, Lines &lines);

} // namespace qalvor::bench
