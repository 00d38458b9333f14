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

// At most `count` of those rows after the row whose key (rowid) is `after`, 0 for the first, for a
// table read in the order of its rowid. Throws DatabaseError when the table cannot be read or is read
// in another order.
RowPiece readRowsAfter(const Database &db, const QString &table, const Filter &filter, qint64 after, int count);

} // namespace qalvor::reports
