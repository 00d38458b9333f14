#pragma once

namespace qalvor {

class Database;

// Rows of the working year's shared tables together, staff and staff pay left out: the figure the
// start panel words and the settings lock compares. With a cap, each table counts at most that many
// rows, so that a large year is not read through just to compare with a small limit. Throws
// DatabaseError when a table cannot be read.
long long countYearRecords(const Database &db, int capPerTable = 0);

} // namespace qalvor
