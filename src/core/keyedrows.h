#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace qalvor {

class BulkReader;
class Database;

// Reads the stored rows of some keys, a few hundred keys a statement: `sql` holds "%1" where the list
// of the keys' places goes ("… WHERE rowid IN (%1)"); `visit` is handed the reader on each row found.
void readByKeys(const Database &db, const QString &sql, const QList<qint64> &keys,
                const std::function<void(const BulkReader &row)> &visit);
// A cell of such a row as the grids showed it when read through the Qt driver: a stored real number in
// its shortest form.
QString shownText(const BulkReader &row, int column);

} // namespace qalvor
