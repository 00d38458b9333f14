#pragma once

#include "platform/reportregistry.h"

namespace qalvor::reports {

// Every report of the program: the one list, kept above the areas whose layouts it names. The program
// hands it to its application context; pages open reports through the context by name.
const Registry &standardReports();

} // namespace qalvor::reports
