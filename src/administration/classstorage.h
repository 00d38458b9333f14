#pragma once

#include <QStringList>

namespace qalvor {
class Database;
}

// The classes table Tclasses, as the annual report's class list reads it.
namespace qalvor::administration {

// The names of the active classes, in name order.
QStringList activeClassNames(const Database &db);

} // namespace qalvor::administration
