#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace qalvor {
class Database;
}

// The pieces of statements the marks and report-card storage share over their wide rows: the filter on
// one class, cleared fields, assignment and placeholder lists, and bulk updates that send all their
// rows as one bound JSON text, [[key, value, …], …].
namespace qalvor::students::rowstatement {

// " WHERE cla = ?" and its value for a class; nothing for a null name (every class).
QString classFilter(const QString &className);
QVariantList classValues(const QString &className);

// A cleared field holds the empty text, never Null.
QVariant stored(const QString &text);
// "a = ?, b = ?, …"
QString assignments(const QStringList &columns);
// "?,?,…"
QString placeholders(qsizetype count);

// Opens a row of the JSON text with its key; fields follow with appendField, then a closing ']'.
void openRow(QString &rows, qint64 key);
void appendField(QString &rows, const QString &text);
// Sets the columns of every row of the table whose key is a row's first value, from the row's
// following values, then empties the rows; nothing when there are none.
void runJson(const Database &db, const QString &table, const QString &key, const QStringList &columns, QString &rows);

} // namespace qalvor::students::rowstatement
