/*
 * Takes the figures of the marks rows as text before and after a recomputation and compares them
 * pair by pair. Both readings are in rowid order and the sizes are checked first, so one index
 * reaches both versions of a row. What differs without excuse comes back as readable lines, which
 * leaves it to the caller to fail.
 */
#include "recomputationcheck.h"

#include "core/database.h"
#include "students/marksrule.h"
#include "students/recomputation.h"

#include <QSqlQuery>

namespace qalvor::crashtest {
namespace {

// Field positions of a marks row as read below.
enum Field { Rowid, Cla, Num, Mat, Md, Mm, Cof, Tot, FieldCount };

QList<QStringList> marksFigures(const Database &db)
{
    QList<QStringList> rows;
    // The columns stand in the order of Field, whose values index the query and the rows.
    QSqlQuery query = db.run(QStringLiteral("SELECT rowid, cla, num, mat, md, mm, cof, tot FROM Tnotes ORDER BY rowid"));
    while (query.next()) {
        QStringList row;
        for (int field = 0; field < FieldCount; ++field)
            row << query.value(field).toString();
        rows << row;
    }
    return rows;
}

// The total a mark entry stores for the row's subject average and coefficient.
QString enteredTotal(const QStringList &row)
{
    return students::shownNumber(students::numberOrZero(row.at(Mm)) * students::numberOrZero(row.at(Cof)));
}

} // namespace

QStringList recomputationChanges(const Database &db)
{
    QStringList changes;
    // Nothing commits this, so the recomputed figures are dropped on either return.
    const Transaction untouched(db);
    const QList<QStringList> before = marksFigures(db);
    const students::RecomputationCount count = students::recomputeAverages(db);
    if (count.reportCardsChanged != 0)
        changes << QStringLiteral("%1 report cards changed").arg(count.reportCardsChanged);
    const QList<QStringList> after = marksFigures(db);
    if (after.size() != before.size())
        return changes << QStringLiteral("marks rows added or removed");
    for (qsizetype i = 0; i < before.size(); ++i) {
        const QStringList &was = before.at(i);
        const QStringList &now = after.at(i);
        // Everything from rowid to coefficient must be equal for a total to be excused. With
        // average 12.33 and coefficient 3, a stored 36.99 may become 37, while a stored 40 that
        // changes is reported.
        const bool totalOnly = was.mid(0, Tot) == now.mid(0, Tot);
        if (was == now || (totalOnly && was.at(Tot) == enteredTotal(was)))
            continue;
        changes << QStringList(was.mid(Cla, 3)).join(u'|') + QStringLiteral(": md, mm, cof, tot ")
                + QStringList(was.mid(Md)).join(u' ') + QStringLiteral(" became ") + QStringList(now.mid(Md)).join(u' ');
    }
    return changes;
}

} // namespace qalvor::crashtest
