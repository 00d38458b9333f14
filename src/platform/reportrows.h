#pragma once

#include <QList>
#include <QStringList>

#include <functional>
#include <vector>

// The rows a report is printed from, read from its table of the cards database.
namespace qalvor::reports {

// The rows a report reads, all values as text, in the table's reading order.
struct Rows {
    QStringList fields;
    QList<QStringList> values;

    int count() const { return int(values.size()); }
    // The value of a field in a row; empty when the table has no such field.
    QString at(int row, const QString &field) const
    {
        const qsizetype column = fields.indexOf(field);
        return column < 0 ? QString() : values.value(row).value(column);
    }
};

// A run of a table's rows in reading order, each with its key (its rowid), so that the next run
// starts after the last key.
struct RowPiece {
    Rows rows;
    std::vector<qint64> keys;
};

// At most `count` rows after the row whose key is `after` (0: from the first row). Throws
// DatabaseError when they cannot be read.
using ReadRows = std::function<RowPiece(qint64 after, int count)>;

// The cells a table prints for one of its rows, from the row's values.
using RowCells = std::function<void(const QStringList &values, QStringList &cells)>;

} // namespace qalvor::reports
