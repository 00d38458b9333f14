#pragma once

#include "teachers/registerview.h"

#include <QString>

#include <optional>

namespace qalvor::teachers {

// What the teachers page keeps between its panels: the opened teacher, whose lines every register
// tab works on, and the register tab the show button opens.
struct PageState {
    std::optional<qint64> openedKey; // the opened teacher's row, for his deletion
    QString serial;                  // his serial, as the register header shows it
    QString name;                    // his name, written into the lines saved
    registers::Kind tabToOpen = registers::Kind::Hourly;
};

} // namespace qalvor::teachers
