/*
 * Runs the read-only queries behind the student search. The two list searches share one SELECT and
 * its filter and differ only in the condition they append, while the detail lookup has its own
 * query without that filter.
 */
#include "students/studentsearchstorage.h"

#include "core/database.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qalvor::students::search {
namespace {

// Deleted students (numbers of 1000000 and more) and students of disabled classes are never listed.
const QString kListed = QStringLiteral("SELECT num, cla, nom, ser FROM Tetudiants WHERE CAST(num AS INTEGER) < 1000000 "
                                       "AND CAST(act AS INTEGER) = 1 AND ");

// A column name cannot be bound as a parameter, so it is put into the SQL text and comes only from
// these fixed names.
QString columnOf(Field field)
{
    switch (field) {
    case Field::Name:
        return QStringLiteral("nom");
    case Field::Number:
        return QStringLiteral("num");
    case Field::Serial:
        return QStringLiteral("ser");
    case Field::Phone:
        return QStringLiteral("tel");
    }
    return QStringLiteral("nom");
}

// The values fill Result by position, so the columns selected in kListed must keep the order of
// its members.
QList<Result> resultsOf(QSqlQuery query)
{
    QList<Result> results;
    while (query.next()) {
        results.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                        query.value(3).toString()});
    }
    return results;
}

} // namespace

// The pattern is bound as given: the caller adds the percent signs and escapes wildcards with a
// backslash.
QList<Result> studentsWhereFieldLike(const Database &db, Field field, const QString &pattern)
{
    // Numbers are matched on their stored text.
    return resultsOf(db.run(kListed + QStringLiteral("CAST(%1 AS TEXT) LIKE ? ESCAPE '\\'").arg(columnOf(field)),
                            {pattern}));
}

QList<Result> studentsEnrolledOn(const Database &db, const QString &isoDate)
{
    return resultsOf(db.run(kListed + QStringLiteral("dat = ?"), {isoDate}));
}

std::optional<Detail> studentByClassAndNumber(const Database &db, const QString &cla, const QString &num)
{
    // Deleted and disabled students are found here too. Should several rows share class and
    // number, the lowest rowid wins.
    const auto row = db.firstRow(QStringLiteral("SELECT cla, num, nom, ser, tel, pho FROM Tetudiants "
                                                "WHERE cla = ? AND num = ? ORDER BY rowid LIMIT 1"),
                                 {cla, num});
    if (!row)
        return std::nullopt;
    return Detail{row->value(0).toString(), row->value(1).toString(), row->value(2).toString(),
                  row->value(3).toString(), row->value(4).toString(), row->value(5).toByteArray()};
}

} // namespace qalvor::students::search
