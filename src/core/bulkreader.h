#pragma once

#include <QString>
#include <QVariantList>

#include <string_view>

struct sqlite3_stmt;

namespace qalvor {

class Database;

// Reads the rows of one query through SQLite's own interface on a Database's connection: a cell is
// taken as SQLite's UTF-8 text, with no QVariant per cell as the Qt driver makes. For storage files
// that pass over many rows; nothing may be written on the connection while a reader is open.
class BulkReader {
public:
    // Binds texts, whole numbers and nulls. Throws DatabaseError when the query cannot be run.
    BulkReader(const Database &db, const QString &sql, const QVariantList &values = {});
    ~BulkReader();
    BulkReader(const BulkReader &) = delete;
    BulkReader &operator=(const BulkReader &) = delete;

    // Steps to the next row; false after the last. Throws DatabaseError when a row cannot be read.
    bool next();
    // A cell of the current row as text; a stored Null reads as the empty text.
    QString text(int column) const;
    // The same into a text that keeps its buffer from row to row.
    void readText(int column, QString &into) const;
    // A cell as the Qt driver's value reads as text: the same as readText but for a stored real number,
    // which is written in its shortest form where SQLite's own text may round it.
    void readDriverText(int column, QString &into) const;
    // A cell as SQLite holds it, UTF-8 with no copy: valid until the next step; a stored Null is empty.
    std::string_view utf8(int column) const;
    int columnCount() const;
    QString columnName(int column) const;
    qint64 integer(int column) const;

private:
    const Database &m_db;
    QString m_sql;
    sqlite3_stmt *m_statement = nullptr;
};

} // namespace qalvor
