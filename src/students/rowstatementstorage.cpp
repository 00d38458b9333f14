/*
 * Holds the SQL pieces the storage code shares, above all an update of many rows by one statement.
 * The caller runs openRow(), appendField() once per column and adds the closing bracket for each
 * row, then runJson() binds the collected text as a single parameter.
 */
#include "students/rowstatementstorage.h"

#include "core/database.h"

namespace qalvor::students::rowstatement {
namespace {

// One bound value in place of one per field, which is what costs most.
void appendJson(QString &out, const QString &text)
{
    out += u'"';
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\') {
            out += u'\\';
            out += c;
        } else if (c.unicode() < 0x20) {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
        } else {
            out += c;
        }
    }
    out += u'"';
}

// "a = j.value ->> 1, b = j.value ->> 2, …" for the columns after the key.
QString fromJson(const QStringList &columns)
{
    QStringList assignments;
    for (int i = 0; i < columns.size(); ++i)
        assignments << QStringLiteral("%1 = j.value ->> %2").arg(columns.at(i)).arg(i + 1);
    return assignments.join(QStringLiteral(", "));
}

} // namespace

QString classFilter(const QString &className)
{
    // Must test the name just as classValues() does, or placeholders and values no longer match.
    return className.isNull() ? QString() : QStringLiteral(" WHERE cla = ?");
}

QVariantList classValues(const QString &className)
{
    return className.isNull() ? QVariantList() : QVariantList{className};
}

QVariant stored(const QString &text)
{
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

QString assignments(const QStringList &columns)
{
    return columns.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ?");
}

QString placeholders(qsizetype count)
{
    // For 3 gives "?,?,?"; count must be at least 1.
    return QStringLiteral("?,").repeated(count).chopped(1);
}

void openRow(QString &rows, qint64 key)
{
    // The first row also opens the outer array.
    rows += rows.isEmpty() ? QStringLiteral("[[") : QStringLiteral(",[");
    rows += QString::number(key);
}

void appendField(QString &rows, const QString &text)
{
    rows += u',';
    appendJson(rows, text);
}

void runJson(const Database &db, const QString &table, const QString &key, const QStringList &columns, QString &rows)
{
    if (rows.isEmpty())
        return;
    // Key 5 with one field "a" ends as [[5,"a"]].
    rows += u']';
    // Queue each key once: with two entries for one key, SQLite applies an arbitrary one.
    db.runPrepared(QStringLiteral("UPDATE %1 SET %2 FROM json_each(?) AS j WHERE %1.%3 = j.value ->> 0")
                       .arg(table, fromJson(columns), key),
                   {rows});
    rows.clear();
}

} // namespace qalvor::students::rowstatement
