/*
 * Reads and writes the register lines with SQL on one table. Values travel as bound parameters in
 * the order of their question marks, while column names come from fixed texts in the code. Reads
 * copy their rows into lists before returning, so a caller may change the table while walking
 * through a result. No function here opens a transaction; a caller that needs several calls to
 * succeed or fail together has to hold one around them.
 */
#include "teachers/registerstorage.h"

#include "core/bulkreader.h"
#include "core/database.h"
#include "core/keyedrows.h"
#include "core/schema.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace qalvor::teachers::registers::storage {
namespace {

// linesFrom and linesByKey read by position: aut at 0, the thirteen texts at 1 to 13, mois at 14.
// A column added or moved here has to be added or moved in both.
const QString kColumns = QStringLiteral("aut, ser, nom, cas, he1, he2, nbr, cla, mon, tot, dat, moi, prm, rtr, mois");
// A key that no line has: a new line leaves no line out of the checks.
constexpr qint64 kNoLine = -1;

// Qt binds a null QString as SQL NULL, and "= NULL" matches no row. Passing both written and
// compared texts through here makes an unset field an empty text that a later comparison can find.
QString stored(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// ISO dates sort as text in calendar order, "2024-09-30" before "2024-10-01", which is what lets
// the period queries compare dat with >= and <=.
QString isoDate(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

// Callers join this straight onto the end of a condition, so the text must bring its own leading
// space.
QString readingOrder()
{
    return schema::readingOrder(schema::Kind::Year, QStringLiteral("Tpresences"));
}

QList<LineRow> linesFrom(QSqlQuery &query)
{
    QList<LineRow> lines;
    while (query.next()) {
        LineRow row;
        row.aut = query.value(0).toLongLong();
        QString *texts[] = {&row.ser, &row.nom, &row.cas, &row.he1, &row.he2, &row.nbr, &row.cla,
                            &row.mon, &row.tot, &row.dat, &row.moi, &row.prm, &row.rtr};
        int column = 1;
        for (QString *text : texts)
            *text = query.value(column++).toString();
        row.mois = query.value(column).toLongLong();
        lines << row;
    }
    return lines;
}

// Fourteen values in the column order shared by the INSERT and the UPDATE; aut is not among them.
// rewriteLine appends its three WHERE values after these.
QVariantList valuesOf(const LineValues &v)
{
    return {stored(v.ser), stored(v.nom), stored(v.cas), stored(v.he1), stored(v.he2), stored(v.nbr),
            stored(v.cla), stored(v.mon), stored(v.tot), isoDate(v.dat),  stored(v.moi), stored(v.prm),
            stored(v.rtr), v.mois};
}

QString columnName(Column column)
{
    switch (column) {
    case Column::Date:
        return QStringLiteral("dat");
    case Column::Class:
        return QStringLiteral("cla");
    case Column::Amount:
        return QStringLiteral("mon");
    case Column::Hours:
        break;
    }
    // Hours leaves the switch to arrive here, so the function returns a name on every path.
    return QStringLiteral("nbr");
}

QVariant boundValue(const Selection &selection)
{
    // The date must become the same ISO text that a save writes to dat, or the equality would not
    // find the lines.
    if (selection.column == Column::Date)
        return isoDate(selection.value.toDate());
    return stored(selection.value.toString());
}

QString selectionCondition(const Selection &selection)
{
    // A column name cannot be a bound parameter, so it is put into the text from columnName's
    // fixed set. The values must be bound as ser, cas, then the selected value.
    return QStringLiteral("ser = ? AND cas = ? AND ") + columnName(selection.column) + QStringLiteral(" = ?");
}

} // namespace

namespace {

QString placeholders(qsizetype count)
{
    // A count of 3 gives "?,?,?".
    return QStringList(count, QStringLiteral("?")).join(u',');
}

// The condition on classes (every class when none) and month numbers (every month when none).
QString classAndMonths(const QStringList &classes, const QList<int> &months, QVariantList &values)
{
    // Conditions and values grow in step, classes before months. Two classes with months 10 and 11
    // give " WHERE cla IN (?,?) AND +mois IN (?,?)" and four values in that order; no class and no
    // month give an empty text and so the whole table.
    QStringList conditions;
    if (!classes.isEmpty()) {
        conditions << QStringLiteral("cla IN (%1)").arg(placeholders(classes.size()));
        for (const QString &cla : classes)
            values << cla;
    }
    if (!months.isEmpty()) {
        // The classes' lines are found by an index led by the class; the months only filter them ("+"
        // keeps the month index, which would read every class's lines of the month, out of the choice).
        conditions << QStringLiteral("%1mois IN (%2)")
                          .arg(classes.isEmpty() ? QString() : QStringLiteral("+"), placeholders(months.size()));
        for (const int month : months)
            values << month;
    }
    return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

QList<ClassLine> classLinesOf(BulkReader &rows, bool counted)
{
    QList<ClassLine> lines;
    while (rows.next()) {
        ClassLine line;
        rows.readText(0, line.cla);
        line.mois = rows.integer(1);
        // These six texts stand at positions 2 to 7 of kClassLineFields, after the class and the
        // month number.
        QString *texts[] = {&line.moi, &line.cas, &line.tot, &line.prm, &line.rtr, &line.nbr};
        int column = 2;
        for (QString *text : texts)
            rows.readText(column++, *text);
        // After the loop column is 8, where only the gathered query has its COUNT(*). Otherwise
        // count keeps its default of 1.
        if (counted)
            line.count = rows.integer(column);
        lines << line;
    }
    return lines;
}

// Serves as both the select list and the GROUP BY list, so lines are gathered only when all eight
// fields agree: three equal lines become one with count 3, while a line differing only in prm
// stays apart.
const QString kClassLineFields = QStringLiteral("cla, mois, moi, cas, tot, prm, rtr, nbr");

} // namespace

QList<ClassLine> classLines(const Database &db, const QStringList &classes, const QList<int> &months)
{
    QVariantList values;
    const QString where = classAndMonths(classes, months, values);
    BulkReader rows(db, QStringLiteral("SELECT ") + kClassLineFields + QStringLiteral(" FROM Tpresences") + where + readingOrder(),
                    values);
    return classLinesOf(rows, false);
}

QList<ClassLine> classLinesGathered(const Database &db, const QStringList &classes, const QList<int> &months)
{
    QVariantList values;
    const QString where = classAndMonths(classes, months, values);
    // The registers' reading order (month, then as added) taken by the first line of each group.
    BulkReader rows(db,
                    QStringLiteral("SELECT ") + kClassLineFields + QStringLiteral(", COUNT(*) FROM Tpresences") + where
                        + QStringLiteral(" GROUP BY ") + kClassLineFields + QStringLiteral(" ORDER BY mois, MIN(rowid)"),
                    values);
    return classLinesOf(rows, true);
}

QList<DatedPay> payDatedIn(const Database &db, const QDate &from, const QDate &to)
{
    BulkReader rows(db,
                    QStringLiteral("SELECT ser, tot, prm, rtr FROM Tpresences WHERE dat >= ? AND dat <= ?") + readingOrder(),
                    {isoDate(from), isoDate(to)});
    QList<DatedPay> lines;
    while (rows.next()) {
        DatedPay line;
        rows.readText(0, line.ser);
        rows.readText(1, line.tot);
        rows.readText(2, line.prm);
        rows.readText(3, line.rtr);
        lines << line;
    }
    return lines;
}

QList<int> percentageMonthsNamed(const Database &db, const QString &moi)
{
    // One number for each matching line, so a month repeats as often as lines bear the name.
    BulkReader rows(db, QStringLiteral("SELECT mois FROM Tpresences WHERE cas = 'p' AND moi = ?") + readingOrder(), {moi});
    QList<int> months;
    while (rows.next())
        months << int(rows.integer(0));
    return months;
}

QList<LineRow> linesOf(const Database &db, const QString &ser)
{
    QSqlQuery query = db.run(QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM Tpresences WHERE ser = ?")
                                 + readingOrder(),
                             {stored(ser)});
    return linesFrom(query);
}

QList<LineRow> linesInPeriod(const Database &db, const QString &ser, const QString &cas, const QDate &from,
                             const QDate &to)
{
    QSqlQuery query = db.run(QStringLiteral("SELECT ") + kColumns
                                 + QStringLiteral(" FROM Tpresences WHERE ser = ? AND cas = ? AND dat >= ? AND dat <= ?")
                                 + readingOrder(),
                             {stored(ser), stored(cas), isoDate(from), isoDate(to)});
    return linesFrom(query);
}

QList<DueAmounts> duesInPeriod(const Database &db, const QDate &from, const QDate &to)
{
    // IS NOT also keeps a line whose cas is NULL, which <> would leave out.
    BulkReader rows(db,
                    QStringLiteral("SELECT aut, tot, prm, rtr FROM Tpresences WHERE cas IS NOT 'p' AND dat >= ? AND dat <= ?")
                        + readingOrder(),
                    {isoDate(from), isoDate(to)});
    // Read as the Qt driver read them, so that the sum is the one the lines always gave.
    QList<DueAmounts> dues;
    while (rows.next())
        dues.append({rows.integer(0), shownText(rows, 1), shownText(rows, 2), shownText(rows, 3)});
    return dues;
}

QList<LineRow> linesByKey(const Database &db, const QList<qint64> &auts)
{
    QList<LineRow> lines;
    // The %1 is left in the statement for readByKeys to fill with the keys.
    readByKeys(db, QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM Tpresences WHERE aut IN (%1)"), auts,
               [&lines](const BulkReader &row) {
                   LineRow line;
                   line.aut = row.integer(0);
                   // Same order of fields as in linesFrom, since both follow kColumns.
                   QString *texts[] = {&line.ser, &line.nom, &line.cas, &line.he1, &line.he2, &line.nbr, &line.cla,
                                       &line.mon, &line.tot, &line.dat, &line.moi, &line.prm, &line.rtr};
                   int column = 1;
                   for (QString *text : texts)
                       row.readDriverText(column++, *text);
                   line.mois = row.integer(column);
                   lines.append(line);
               });
    return lines;
}

qint64 insertLine(const Database &db, const LineValues &values)
{
    return db.insert(QStringLiteral("INSERT INTO Tpresences (ser, nom, cas, he1, he2, nbr, cla, mon, tot, dat, moi, prm, "
                                    "rtr, mois) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     valuesOf(values));
}

bool rewriteLine(const Database &db, qint64 aut, const QString &ser, const QString &cas, const LineValues &values)
{
    // The first fourteen values are the new contents; the last three name the line as it is stored
    // now. SQLite counts matched rows even when no value differs, so saving an unchanged line
    // still gives true, and false means that the key, teacher and kind no longer meet in one line.
    return db.run(QStringLiteral("UPDATE Tpresences SET ser = ?, nom = ?, cas = ?, he1 = ?, he2 = ?, nbr = ?, cla = ?, "
                                 "mon = ?, tot = ?, dat = ?, moi = ?, prm = ?, rtr = ?, mois = ? "
                                 "WHERE aut = ? AND ser = ? AND cas = ?"),
                  valuesOf(values) << aut << stored(ser) << stored(cas))
               .numRowsAffected()
        == 1;
}

bool deleteLine(const Database &db, qint64 aut, const QString &ser, const QString &cas)
{
    return db.run(QStringLiteral("DELETE FROM Tpresences WHERE aut = ? AND ser = ? AND cas = ?"),
                  {aut, stored(ser), stored(cas)})
               .numRowsAffected()
        == 1;
}

QList<Selected> selectedLines(const Database &db, const QString &ser, const QString &cas, const Selection &selection)
{
    QSqlQuery query = db.run(QStringLiteral("SELECT aut, nbr FROM Tpresences WHERE ") + selectionCondition(selection)
                                 + readingOrder(),
                             {stored(ser), stored(cas), boundValue(selection)});
    // The hours come along with the key because a new rate has to be multiplied by each line's own
    // hours.
    QList<Selected> lines;
    while (query.next())
        lines << Selected{query.value(0).toLongLong(), query.value(1).toString()};
    return lines;
}

void deleteSelected(const Database &db, const QString &ser, const QString &cas, const Selection &selection)
{
    // The number of deleted lines is not reported, so a selection that matches nothing passes
    // silently.
    db.run(QStringLiteral("DELETE FROM Tpresences WHERE ") + selectionCondition(selection),
           {stored(ser), stored(cas), boundValue(selection)});
}

void changeLine(const Database &db, qint64 aut, const QString &ser, const QString &cas, const FieldChanges &changes)
{
    QStringList assignments;
    QVariantList values;
    // Adds the assignment and its value together, which keeps the question marks and the bound
    // values in step. A new date and month number give "dat = ?, mois = ?" with two values, before
    // the three of the WHERE part.
    const auto change = [&](const char *column, const QVariant &value) {
        assignments << QLatin1String(column) + QStringLiteral(" = ?");
        values << value;
    };
    if (changes.dat)
        change("dat", isoDate(*changes.dat));
    if (changes.mois)
        change("mois", *changes.mois);
    if (changes.cla)
        change("cla", stored(*changes.cla));
    if (changes.mon)
        change("mon", stored(*changes.mon));
    if (changes.tot)
        change("tot", stored(*changes.tot));
    if (changes.nbr)
        change("nbr", stored(*changes.nbr));
    // With no field to change the statement would have an empty SET list, which is not valid SQL.
    if (assignments.isEmpty())
        return;
    db.run(QStringLiteral("UPDATE Tpresences SET ") + assignments.join(QStringLiteral(", "))
               + QStringLiteral(" WHERE aut = ? AND ser = ? AND cas = ?"),
           values << aut << stored(ser) << stored(cas));
}

Clash firstClash(const Database &db, const HourSlot &slot, std::optional<qint64> except)
{
    // The teacher's serial is bound twice, once for the selected expression and once for the
    // condition. The hours are compared for equality, so monthly and percentage lines, saved with
    // empty hours, do not match an hourly slot. Without an excepted line kNoLine is bound, because
    // "aut <> NULL" would be true for no row.
    const auto row = db.firstRow(QStringLiteral("SELECT cas = 'h' AND ser = ? FROM Tpresences WHERE dat = ? AND he1 = ? "
                                                "AND he2 = ? AND aut <> ? AND ((cas = 'h' AND ser = ?) OR cla = ?)")
                                     + readingOrder() + QStringLiteral(" LIMIT 1"),
                                 {stored(slot.ser), isoDate(slot.dat), stored(slot.he1), stored(slot.he2),
                                  except.value_or(kNoLine), stored(slot.ser), stored(slot.cla)});
    if (!row)
        return Clash::None;
    // The expression is 1 only for an hourly line of this teacher, so a line that is both the
    // teacher's and the class's counts as SameTeacher.
    return row->value(0).toInt() == 1 ? Clash::SameTeacher : Clash::SameClass;
}

bool monthTaken(const Database &db, const QString &ser, const QString &cas, const QString &cla, const QString &moi,
                std::optional<qint64> except)
{
    // Only existence matters, so no reading order is asked for and one row is enough. The month is
    // matched by its name in moi, not by its number in mois.
    return db.firstRow(QStringLiteral("SELECT 1 FROM Tpresences WHERE ser = ? AND cas = ? AND moi = ? AND cla = ? "
                                      "AND aut <> ? LIMIT 1"),
                       {stored(ser), stored(cas), stored(moi), stored(cla), except.value_or(kNoLine)})
        .has_value();
}

} // namespace qalvor::teachers::registers::storage
