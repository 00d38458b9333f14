/*
 * Fetches rows by key in runs of at most 500 bound keys, handing each row found to a callback, and
 * reads a cell of such a row as text.
 */
#include "core/keyedrows.h"

#include "core/bulkreader.h"

namespace qalvor {

void readByKeys(const Database &db, const QString &sql, const QList<qint64> &keys,
                const std::function<void(const BulkReader &row)> &visit)
{
    // Well under SQLite's limit on bound values.
    constexpr qsizetype kKeysPerStatement = 500;
    for (qsizetype first = 0; first < keys.size(); first += kKeysPerStatement) {
        const QList<qint64> part = keys.mid(first, kKeysPerStatement);
        // The last comma is chopped off: three keys give "?,?,?".
        BulkReader rows(db, sql.arg(QStringLiteral("?,").repeated(part.size()).chopped(1)),
                        QVariantList(part.begin(), part.end()));
        while (rows.next())
            visit(rows);
    }
}

QString shownText(const BulkReader &row, int column)
{
    QString text;
    row.readDriverText(column, text);
    return text;
}

} // namespace qalvor
