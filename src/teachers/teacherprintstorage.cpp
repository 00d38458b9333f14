/*
 * Replaces the contents of the teacher list and register print tables. Each refill opens a
 * transaction, deletes the old rows, inserts the new ones through one prepared statement and
 * commits last, so a failure on the way keeps the previous print. For registers the SQL is built
 * per kind: registerColumns names the columns and registerValues supplies the values, and the two
 * must agree in number and order.
 */
#include "teachers/teacherprintstorage.h"

#include "core/database.h"

#include <QStringList>

namespace qalvor::teachers::print::storage {
namespace {

// Qt binds a null QString as SQL NULL; this turns it into an empty text so that the column holds
// text.
QString stored(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// The columns of a register's print table, in file order.
QStringList registerColumns(registers::Kind kind)
{
    switch (kind) {
    case registers::Kind::Hourly:
        return {"nom", "ser", "dat1", "dat2", "dat", "cla", "de", "a", "nbr", "mon", "tot", "prm", "rtr", "tos"};
    case registers::Kind::Monthly:
        return {"nom", "ser", "dat1", "dat2", "dat", "cla", "moi", "mon", "tot", "prm", "rtr", "tos"};
    case registers::Kind::Percentage:
        break;
    }
    return {"nom", "ser", "dat1", "dat2", "dat", "cla", "moi", "nbr", "prm", "rtr", "tos"};
}

// Gives the values in the order of registerColumns. A monthly row has the 6 shared values and 6 of
// its own, matching its 12 column names.
QVariantList registerValues(registers::Kind kind, const RegisterHead &head, const RegisterRow &row)
{
    // These six match "nom", "ser", "dat1", "dat2", "dat" and "cla", which open the column list of
    // all three kinds.
    const QVariantList first{stored(head.nom), stored(head.ser), head.from.toString(Qt::ISODate),
                             head.to.toString(Qt::ISODate), row.dat.toString(Qt::ISODate), stored(row.cla)};
    switch (kind) {
    case registers::Kind::Hourly:
        return first + QVariantList{stored(row.de),  stored(row.a),   stored(row.nbr), stored(row.mon),
                                    stored(row.tot), stored(row.prm), stored(row.rtr), stored(head.total)};
    case registers::Kind::Monthly:
        return first + QVariantList{stored(row.moi), stored(row.mon), stored(row.tot), stored(row.prm),
                                    stored(row.rtr), stored(head.total)};
    case registers::Kind::Percentage:
        break;
    }
    return first + QVariantList{stored(row.moi), stored(row.nbr), stored(row.prm), stored(row.rtr), stored(head.total)};
}

// One mark per column: a count of 3 gives "?, ?, ?".
QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype n = 0; n < count; ++n)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

} // namespace

void refillTeacherList(const Database &db, const QList<ListRow> &rows)
{
    // Opened before the delete, so the emptied table is never kept without its new rows.
    Transaction transaction(db);
    db.run(QStringLiteral("DELETE FROM cards.Tprofesseurs"));
    Statement insert(db, QStringLiteral("INSERT INTO cards.Tprofesseurs (ser, nom, tel, mat, dat, adr) VALUES (?, ?, ?, ?, ?, ?)"));
    for (const ListRow &row : rows)
        insert.run({stored(row.ser), stored(row.nom), stored(row.tel), stored(row.mat), stored(row.dat), stored(row.adr)});
    transaction.commit();
}

void refillRegister(const Database &db, registers::Kind kind, const RegisterHead &head, const QList<RegisterRow> &rows)
{
    // SQL cannot bind a table name as a value, so it is joined into the text; it comes from the
    // fixed names of registerTable.
    const QString table = QStringLiteral("cards.") + registerTable(kind);
    const QStringList columns = registerColumns(kind);
    Transaction transaction(db);
    db.run(QStringLiteral("DELETE FROM ") + table);
    // The marks are counted from the column list itself, so a new column needs a change in
    // registerColumns and registerValues but not here.
    Statement insert(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(table, columns.join(QStringLiteral(", ")), placeholders(columns.size())));
    // With no rows the loop does nothing and the commit leaves the table empty, so an earlier
    // print does not linger.
    for (const RegisterRow &row : rows)
        insert.run(registerValues(kind, head, row));
    transaction.commit();
}

QString listTable()
{
    return QStringLiteral("Tprofesseurs");
}

// These names also serve as the report names through reportOf, so changing one changes both.
QString registerTable(registers::Kind kind)
{
    switch (kind) {
    case registers::Kind::Hourly:
        return QStringLiteral("Tpresencesh");
    case registers::Kind::Monthly:
        return QStringLiteral("Tpresencesm");
    case registers::Kind::Percentage:
        break;
    }
    return QStringLiteral("Tpresencesp");
}

} // namespace qalvor::teachers::print::storage
