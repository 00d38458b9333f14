#pragma once

#include "classes/studentupkeep.h"

namespace qalvor::students {

// What the students' records do when classes or subjects change.
classes::StudentUpkeep classUpkeep();

} // namespace qalvor::students
