#pragma once

#include <QtGlobal>

namespace qalvor {

class Database;

// Rows of the working year's shared tables together, staff and staff pay left out: the figure the
// start panel words. Throws DatabaseError when a table cannot be read.
qint64 countYearRecords(const Database &db);

} // namespace qalvor
