#include "core/yearliststorage.h"

#include "core/database.h"
#include "core/schema.h"
#include "core/yearfiles.h"

#include <QSqlQuery>

namespace qalvor {

QList<YearListRow> readYearList(const QString &folder)
{
    const auto db = Database::open(yearfiles::inFolder(folder, yearfiles::kYearList));
    schema::upgrade(*db, schema::Kind::YearList);
    QList<YearListRow> rows;
    QSqlQuery query = db->run(QStringLiteral("SELECT ann, act, sup FROM Tannees ORDER BY rowid"));
    while (query.next())
        rows.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString()});
    return rows;
}

void addYearInUse(const Database &db, const QString &year)
{
    db.run(QStringLiteral("INSERT INTO Tannees (ann, act, sup) VALUES (?, '1', '0')"), {year});
}

} // namespace qalvor
