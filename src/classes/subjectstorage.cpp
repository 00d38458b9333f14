/*
 * Reads and writes Tmatiers, where each row holds a subject together with its class's name, class
 * number and subject count. A subject's position is not stored but derived from the keys. Checks
 * such as a taken name are separate functions, and the caller runs them before writing and opens
 * the transaction when several calls belong together.
 */
#include "classes/subjectstorage.h"

#include "core/database.h"
#include "core/schema.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qalvor::classes {
namespace {

const QString kColumns = QStringLiteral("SELECT aut, cla, mat, cof, nbr, nme FROM Tmatiers");

QString inReadingOrder(const QString &sql)
{
    return sql + schema::readingOrder(schema::Kind::Year, QStringLiteral("Tmatiers"));
}

// Field order follows kColumns; coefficient, count and class number are read as text.
SubjectRow rowOf(const QSqlRecord &record)
{
    return {record.value(0).toLongLong(), record.value(1).toString(), record.value(2).toString(),
            record.value(3).toString(), record.value(4).toString(), record.value(5).toString()};
}

} // namespace

QList<SubjectRow> subjectsOfClass(const Database &db, const QString &className)
{
    QList<SubjectRow> rows;
    QSqlQuery query = db.run(inReadingOrder(kColumns + QStringLiteral(" WHERE cla = ?")), {className});
    while (query.next())
        rows.append(rowOf(query.record()));
    return rows;
}

QList<SubjectRow> allSubjects(const Database &db)
{
    QList<SubjectRow> rows;
    QSqlQuery query = db.run(inReadingOrder(kColumns));
    while (query.next())
        rows.append(rowOf(query.record()));
    return rows;
}

int subjectCount(const Database &db, const QString &className)
{
    return db.value(QStringLiteral("SELECT count(*) FROM Tmatiers WHERE cla = ?"), {className}).toInt();
}

std::optional<SubjectRow> subjectByKey(const Database &db, qint64 aut)
{
    const auto record = db.firstRow(kColumns + QStringLiteral(" WHERE aut = ?"), {aut});
    return record ? std::optional<SubjectRow>(rowOf(*record)) : std::nullopt;
}

bool subjectNameTaken(const Database &db, const QString &className, const QString &name, qint64 exceptAut)
{
    // A subject being changed passes its own key, so that keeping its name is not reported as
    // taken.
    return db.firstRow(QStringLiteral("SELECT aut FROM Tmatiers WHERE cla = ? AND mat = ? AND aut <> ? LIMIT 1"),
                       {className, name, exceptAut})
        .has_value();
}

int subjectPosition(const Database &db, const SubjectRow &subject)
{
    // Gaps left by deletions do not matter: with keys 4, 9 and 12 in the class, key 9 has one
    // smaller key before it and stands at position 2.
    return 1
        + db.value(QStringLiteral("SELECT count(*) FROM Tmatiers WHERE cla = ? AND aut < ?"),
                   {subject.className, subject.key})
              .toInt();
}

void insertSubject(const Database &db, const QString &className, const QString &mat, const QString &cof, int nbr,
                   qint64 classNumber)
{
    db.run(QStringLiteral("INSERT INTO Tmatiers (cla, mat, cof, nbr, nme) VALUES (?, ?, ?, ?, ?)"),
           {className, mat, cof, nbr, classNumber});
}

void updateSubject(const Database &db, qint64 aut, const QString &mat, const QString &cof, int nbr)
{
    db.run(QStringLiteral("UPDATE Tmatiers SET mat = ?, cof = ?, nbr = ? WHERE aut = ?"), {mat, cof, nbr, aut});
}

void removeSubject(const Database &db, qint64 aut)
{
    // Later subjects of the class move up one position at once, since positions are counted from
    // the remaining rows.
    db.run(QStringLiteral("DELETE FROM Tmatiers WHERE aut = ?"), {aut});
}

void setClassSubjectCount(const Database &db, const QString &className, int nbr)
{
    // The count is kept on the subject rows, so a class without subjects has no row here to hold
    // one.
    db.run(QStringLiteral("UPDATE Tmatiers SET nbr = ? WHERE cla = ?"), {nbr, className});
}

} // namespace qalvor::classes
