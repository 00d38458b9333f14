/*
 * Reads and writes Tcontrolerecu through bound parameters: two lookups by number, the writes, and
 * the listing of a period. The lookups let a caller choose between inserting, changing and
 * refusing; the writes repeat none of these tests, so a lookup and the write resting on it belong
 * in one transaction of the caller.
 */
#include "accounting/receiptcheckstorage.h"

#include "core/bulkreader.h"
#include "core/database.h"

#include <QSqlRecord>

namespace qalvor::accounting::storage {
namespace {

// The mark of a check typed from a paper receipt or corrected in the list.
const QString kTyped = QStringLiteral("1");

// Zero-padded year, month and day, so that comparing two such texts compares their days:
// "2024-09-30" comes before "2024-10-01".
QString isoDate(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

} // namespace

std::optional<qint64> checkOf(const Database &db, const QString &rec)
{
    // Should two rows hold the number, the order on aut picks the lowest key on each call.
    if (const auto row = db.firstRow(QStringLiteral("SELECT aut FROM Tcontrolerecu WHERE rec = ? ORDER BY aut LIMIT 1"),
                                     {rec}))
        return row->value(0).toLongLong();
    return std::nullopt;
}

bool numberHeldByOther(const Database &db, const QString &rec, qint64 aut)
{
    // Leaving out `aut` itself lets a check keep its own number when that number is typed again.
    return db.firstRow(QStringLiteral("SELECT 1 FROM Tcontrolerecu WHERE rec = ? AND aut <> ? LIMIT 1"), {rec, aut})
        .has_value();
}

qint64 insertCheck(const Database &db, const QString &rec, const QString &mon, const QString &dat, const QString &act)
{
    return db.insert(QStringLiteral("INSERT INTO Tcontrolerecu (rec, mon, dat, act) VALUES (?, ?, ?, ?)"),
                     {rec, mon, dat, act});
}

// `dat` is stored as given, so it has to be an ISO date for checksOfPeriod to place the row.
void updateCheck(const Database &db, qint64 aut, const QString &rec, const QString &mon, const QString &dat,
                 const QString &act)
{
    db.run(QStringLiteral("UPDATE Tcontrolerecu SET rec = ?, mon = ?, dat = ?, act = ? WHERE aut = ?"),
           {rec, mon, dat, act, aut});
}

void correctNumber(const Database &db, qint64 aut, const QString &rec, const QDate &day)
{
    // `mon` keeps its value, while the mark replaces whatever `act` held.
    db.run(QStringLiteral("UPDATE Tcontrolerecu SET rec = ?, dat = ?, act = ? WHERE aut = ?"),
           {rec, isoDate(day), kTyped, aut});
}

void correctAmount(const Database &db, qint64 aut, const QString &mon, const QDate &day)
{
    db.run(QStringLiteral("UPDATE Tcontrolerecu SET mon = ?, dat = ?, act = ? WHERE aut = ?"),
           {mon, isoDate(day), kTyped, aut});
}

QList<ReceiptCheck> checksOfPeriod(const Database &db, const QDate &from, const QDate &to)
{
    QList<ReceiptCheck> checks;
    BulkReader reader(db, QStringLiteral("SELECT aut, rec, act FROM Tcontrolerecu WHERE dat >= ? AND dat <= ? ORDER BY aut"),
                      {isoDate(from), isoDate(to)});
    while (reader.next())
        checks.append({reader.integer(0), reader.text(1), reader.text(2)});
    return checks;
}

} // namespace qalvor::accounting::storage
