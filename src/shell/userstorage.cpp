/*
 * Reads user names and matches a login against Tutilisateurs. Both queries append the same reading
 * order, so the name list and the match go through the rows in one sequence.
 */
#include "shell/userstorage.h"

#include "core/database.h"
#include "core/password.h"
#include "core/schema.h"

#include <QSqlQuery>

namespace qalvor {
namespace {

QString order()
{
    return schema::readingOrder(schema::Kind::Year, QStringLiteral("Tutilisateurs"));
}

} // namespace

QStringList userNames(const Database &db)
{
    QStringList names;
    QSqlQuery query = db.run(QStringLiteral("SELECT uti FROM Tutilisateurs") + order());
    while (query.next())
        names << query.value(0).toString();
    return names;
}

std::optional<UserRights> userMatching(const Database &db, const QString &name, const QString &typed)
{
    QSqlQuery query = db.run(
        QStringLiteral("SELECT uti, mot, Dir, par, cla, etu, pro, cai, com, Arc FROM Tutilisateurs WHERE uti = ?")
            + order(),
        {name});
    // A row whose hash does not match is passed over, so a later row with the same name can still
    // match.
    while (query.next()) {
        if (!password::verify(query.value(1).toString(), typed))
            continue;
        UserRights user{query.value(0).toString(), {}};
        // Columns 2 to 9 are the rights, so the order in the SELECT must stay.
        for (int i = 2; i < 10; ++i)
            user.rights << query.value(i).toString();
        return user;
    }
    return std::nullopt;
}

} // namespace qalvor
