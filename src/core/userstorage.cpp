/*
 * Reads and writes the rows of Tutilisateurs, turning the eight right columns into booleans and
 * back. Columns are matched by position, so the column list, the Rights array and the bound values
 * must keep one order. Queries that may meet several rows add the same reading order, which
 * decides who comes first when names repeat. Login differs from the rest: it checks the password
 * hash here and hands the rights on as stored text.
 */
#include "core/userstorage.h"

#include "core/database.h"
#include "core/password.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/yeardatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qalvor {
namespace {

// Used in the SELECTs that feed recordOf and in the INSERT; updateUser spells out the same order
// by hand, so a change here must be made there and in userMatching too.
const QString kRightColumns = QStringLiteral("Dir, par, cla, etu, pro, cai, com, Arc");

// The text is joined directly to the end of a statement, so any clause in it must bring its own
// leading blank.
QString readingOrder()
{
    return schema::readingOrder(schema::Kind::Year, QStringLiteral("Tutilisateurs"));
}

// A right stored as the number 1 reads as the text "1".
UserRecord recordOf(const QSqlQuery &query)
{
    UserRecord user;
    user.key = query.value(0).toLongLong();
    user.name = query.value(1).toString();
    // The query must select aut, uti and then kRightColumns: right i sits in column 2 + i, so the
    // last, Arc, comes from column 9.
    for (int i = 0; i < 8; ++i)
        user.rights[i] = rightGranted(query.value(2 + i).toString());
    return user;
}

QVariantList rightValues(const Rights &rights)
{
    QVariantList values;
    for (const bool granted : rights)
        values << (granted ? 1 : 0);
    return values;
}

} // namespace

QList<UserRecord> listUsers(YearDatabase &year)
{
    QList<UserRecord> users;
    QSqlQuery query = year.cont1().run(QStringLiteral("SELECT aut, uti, ") + kRightColumns + QStringLiteral(" FROM Tutilisateurs")
                             + readingOrder());
    while (query.next())
        users.append(recordOf(query));
    return users;
}

std::optional<UserRecord> userByKey(YearDatabase &year, qint64 aut)
{
    QSqlQuery query = year.cont1().run(QStringLiteral("SELECT aut, uti, ") + kRightColumns
                                 + QStringLiteral(" FROM Tutilisateurs WHERE aut = ?") + readingOrder()
                                 + QStringLiteral(" LIMIT 1"),
                             {aut});
    if (!query.next())
        return std::nullopt;
    return recordOf(query);
}

int userCount(const Database &db)
{
    return db.value(QStringLiteral("SELECT count(*) FROM Tutilisateurs")).toInt();
}

bool nameTaken(const Database &db, const QString &name, std::optional<qint64> exceptKey)
{
    // Leaving out the user's own row lets a user be saved under an unchanged name.
    if (exceptKey) {
        return db.value(QStringLiteral("SELECT count(*) FROM Tutilisateurs WHERE uti = ? AND aut <> ?"),
                        {name, *exceptKey})
                   .toInt()
            > 0;
    }
    return db.value(QStringLiteral("SELECT count(*) FROM Tutilisateurs WHERE uti = ?"), {name}).toInt() > 0;
}

qint64 addUser(const Database &db, const QString &name, const QString &passwordHash, const Rights &rights)
{
    // Name, hash and eight rights fill the ten placeholders in order; aut is left out, so the
    // database gives the number.
    return db.insert(QStringLiteral("INSERT INTO Tutilisateurs (uti, mot, ") + kRightColumns
                         + QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     QVariantList{name, passwordHash} + rightValues(rights));
}

bool updateUser(const Database &db, qint64 aut, const QString &name, const QString &passwordHash,
                const Rights &rights)
{
    // The hash is rewritten with every update: a caller that changes only the name or the rights
    // must pass the stored hash again.
    const QSqlQuery query = db.run(
        QStringLiteral("UPDATE Tutilisateurs SET uti = ?, mot = ?, Dir = ?, par = ?, cla = ?, etu = ?, pro = ?, "
                       "cai = ?, com = ?, Arc = ? WHERE aut = ?"),
        QVariantList{name, passwordHash} + rightValues(rights) + QVariantList{aut});
    // SQLite counts the rows matched, even when their values stay the same, so saving without a
    // change still gives true.
    return query.numRowsAffected() > 0;
}

bool deleteUserRow(const Database &db, qint64 aut)
{
    return db.run(QStringLiteral("DELETE FROM Tutilisateurs WHERE aut = ?"), {aut}).numRowsAffected() > 0;
}

QStringList userNames(const Database &db)
{
    QStringList names;
    QSqlQuery query = db.run(QStringLiteral("SELECT uti FROM Tutilisateurs") + readingOrder());
    while (query.next())
        names << query.value(0).toString();
    return names;
}

std::optional<UserRights> userMatching(const Database &db, const QString &name, const QString &typed)
{
    QSqlQuery query = db.run(
        QStringLiteral("SELECT uti, mot, Dir, par, cla, etu, pro, cai, com, Arc FROM Tutilisateurs WHERE uti = ?")
            + readingOrder(),
        {name});
    // A row whose hash does not match is passed over rather than ending the search, so two users
    // of one name are told apart by their passwords.
    while (query.next()) {
        if (!password::verify(query.value(1).toString(), typed))
            continue;
        UserRights user{query.value(0).toString(), {}};
        // Columns 2 to 9 become entries 0 to 7, so Dir is the first entry.
        for (int i = 2; i < 10; ++i)
            user.rights << query.value(i).toString();
        return user;
    }
    return std::nullopt;
}

std::optional<Rights> rightsOfUser(const Database &db, const QString &name)
{
    QSqlQuery query = db.run(QStringLiteral("SELECT aut, uti, ") + kRightColumns
                                 + QStringLiteral(" FROM Tutilisateurs WHERE uti = ?") + readingOrder()
                                 + QStringLiteral(" LIMIT 1"),
                             {name});
    if (!query.next())
        return std::nullopt;
    return recordOf(query).rights;
}

void copyUsers(const Database &db, const QString &fromSchema)
{
    // The schema name is put into the text because SQL can bind values but not names. SELECT *
    // brings aut and the hash along, so users keep their numbers and passwords.
    db.run(QStringLiteral("INSERT INTO main.Tutilisateurs SELECT * FROM %1.Tutilisateurs").arg(fromSchema) + readingOrder());
}

} // namespace qalvor
