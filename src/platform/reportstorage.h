#pragma once

#include "platform/reportregistry.h"

namespace qalvor {
class Database;
}

// Reading a report's rows from the cards database.
namespace qalvor::reports {

// The rows of a table of the cards database (attached to `db` as "cards"), filtered when the filter
// is not none, in the table's reading order. Throws DatabaseError when the table cannot be read.
Rows readRows(const Database &db, const QString &table, const Filter &filter);

} // namespace qalvor::reports
