/*
 * Holds the SQL for the teachers table. The reading functions select the same column list and
 * build rows through teacherFrom, and the writing functions bind the values prepared by valuesOf,
 * so column order is the contract between them. Deleting and restoring only switch act between '0'
 * and '1'. No transaction is opened here; a caller that needs several steps to hold together must
 * open one.
 */
#include "teachers/teacherstorage.h"

#include "core/database.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qalvor::teachers::storage {
namespace {

// teacherFrom reads these columns by index, 0 for aut to 7 for act, so a change of order here must
// be made there too.
const QString kColumns = QStringLiteral("aut, ser, nom, tel, mat, dat, adr, act");

// Typed texts are stored as texts, an empty box as the empty text.
QString stored(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

TeacherRow teacherFrom(const QSqlQuery &query)
{
    return {query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
            query.value(3).toString(),   query.value(4).toString(), query.value(5).toString(),
            query.value(6).toString(),   query.value(7).toString()};
}

// The order is that of the SQL in insertTeacher and updateTeacher (dat, tel, nom, mat, adr), not
// that of the struct. Both append their remaining values after these five.
QVariantList valuesOf(const TeacherValues &values)
{
    return {values.dat.toString(Qt::ISODate), stored(values.tel), stored(values.nom), stored(values.mat),
            stored(values.adr)};
}

// The condition is pasted in as it is, so it must be empty or start with a blank and WHERE.
// Ordering by rowid is what gives table order.
QList<TeacherRow> teachersWhere(const Database &db, const QString &where)
{
    QSqlQuery query = db.run(QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM Tprofesseurs") + where
                             + QStringLiteral(" ORDER BY rowid"));
    QList<TeacherRow> rows;
    while (query.next())
        rows << teacherFrom(query);
    return rows;
}

} // namespace

std::optional<TeacherRow> firstActiveBySerial(const Database &db, const QString &typed, std::optional<qint64> value)
{
    // CAST(ser AS INTEGER) is the expression of the serial index.
    const QString byValue = value ? QStringLiteral(" OR CAST(ser AS INTEGER) = ?") : QString();
    // The bound values must match the question marks: one for the text, and a second only when the
    // typed text has a numeric value.
    QVariantList bound{typed};
    if (value)
        bound << *value;
    // The brackets keep act = '1' in force for both alternatives. Typed "12" with value 12 finds a
    // serial stored as "12" or "0000012", whichever comes first in the table.
    QSqlQuery query = db.run(QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM Tprofesseurs WHERE act = '1' AND (ser = ?")
                                 + byValue + QStringLiteral(") ORDER BY rowid LIMIT 1"),
                             bound);
    if (!query.next())
        return std::nullopt;
    return teacherFrom(query);
}

std::optional<TeacherRow> firstActiveByPhone(const Database &db, const QString &phone)
{
    QSqlQuery query = db.run(QStringLiteral("SELECT ") + kColumns
                                 + QStringLiteral(" FROM Tprofesseurs WHERE act = '1' AND tel = ? ORDER BY rowid LIMIT 1"),
                             {phone});
    if (!query.next())
        return std::nullopt;
    return teacherFrom(query);
}

QList<TeacherRow> activeTeachers(const Database &db)
{
    return teachersWhere(db, QStringLiteral(" WHERE act = '1'"));
}

bool serialTaken(const Database &db, qint64 serial)
{
    // There is no test of act, so a deleted teacher's serial still counts as taken and is not
    // given out again.
    return db.firstRow(QStringLiteral("SELECT 1 FROM Tprofesseurs WHERE CAST(ser AS INTEGER) = ? LIMIT 1"), {serial})
        .has_value();
}

qint64 insertTeacher(const Database &db, const QString &ser, const TeacherValues &values)
{
    return db.insert(QStringLiteral("INSERT INTO Tprofesseurs (dat, tel, nom, mat, adr, ser, act) VALUES (?, ?, ?, ?, ?, ?, '1')"),
                     valuesOf(values) << stored(ser));
}

bool updateTeacher(const Database &db, qint64 aut, const QString &ser, const TeacherValues &values)
{
    // The serial in the condition guards against a key that now belongs to another record. SQLite
    // counts matched rows even when the values are unchanged, so saving without edits still
    // succeeds.
    return db.run(QStringLiteral("UPDATE Tprofesseurs SET dat = ?, tel = ?, nom = ?, mat = ?, adr = ? WHERE aut = ? AND ser = ?"),
                  valuesOf(values) << aut << stored(ser))
               .numRowsAffected()
        == 1;
}

bool markDeleted(const Database &db, qint64 aut)
{
    // The current state is not tested, so marking a teacher who is already deleted also gives
    // true.
    return db.run(QStringLiteral("UPDATE Tprofesseurs SET act = '0' WHERE aut = ?"), {aut}).numRowsAffected() == 1;
}

QList<TeacherRow> allTeachers(const Database &db)
{
    return teachersWhere(db, QString());
}

QList<TeacherRow> deletedTeachers(const Database &db)
{
    // A row whose act is neither '0' nor '1' appears here no more than among the active teachers;
    // allTeachers still lists it.
    return teachersWhere(db, QStringLiteral(" WHERE act = '0'"));
}

bool markRestored(const Database &db, qint64 aut)
{
    // Requiring act = '0' makes restoring an active teacher give false, unlike a repeated
    // markDeleted.
    return db.run(QStringLiteral("UPDATE Tprofesseurs SET act = '1' WHERE aut = ? AND act = '0'"), {aut}).numRowsAffected()
        == 1;
}

} // namespace qalvor::teachers::storage
