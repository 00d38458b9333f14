#pragma once

#include <vector>

// The table layouts of the three database kinds, in one place. Column order is part of the file
// format: the new-year opening copies some tables by column position.
namespace qalvor::schema {

enum class ColumnType {
    AutoNumber, // INTEGER PRIMARY KEY AUTOINCREMENT
    Text,       // text as typed
    Integer,    // counters, flags stored as numbers, numbers in class that are numbers
    Decimal,    // exact decimal text in shortest form (money, marks, coefficients)
    Date,       // ISO text YYYY-MM-DD (or a marker text such as "Rien")
    Blob        // bytes (or a marker text such as "01"); no affinity
};

// What a column's value names, where renaming that thing must carry into the column.
enum class Names {
    Nothing,
    Class,  // a class name (Tclasses.cla)
    Subject // a subject of the row's class (Tmatiers.mat)
};

struct Column {
    const char *name;
    ColumnType type;
    Names names = Names::Nothing;
};

struct Index {
    std::vector<const char *> columns;
    bool unique = false;
};

struct Table {
    const char *name;
    std::vector<Column> columns;
    // Field of the table's reading order ("order by ... ASC"); nullptr reads in insertion order.
    const char *orderBy = nullptr;
    std::vector<Index> indexes = {};
    // The staff tables do not make a year hold records: its files may be cleared with them.
    bool countsAsRecords = true;
};

// Year database <year>.mdb: the shared tables, in the order the shared opener opens them.
const std::vector<Table> &yearTables();
// Cards database C<year>.mdb: report cards, identity rows, receipts, cards and print staging tables.
const std::vector<Table> &cardsTables();
// Year list ANNEES.mdb.
const std::vector<Table> &yearListTables();

} // namespace qalvor::schema
