#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace qalvor {
class Database;
class YearDatabase;
}

// The users table Tutilisateurs, read and written only here: the administration's user register,
// login and the first user of an installation. The stored password hash never leaves this file.
namespace qalvor {

// The eight rights in the table's order: Dir, par, cla, etu, pro, cai, com, Arc.
using Rights = std::array<bool, 8>;

struct UserRecord {
    qint64 key = 0; // aut
    QString name;   // uti
    Rights rights{};
};

// Every user in stored order.
QList<UserRecord> listUsers(YearDatabase &year);
std::optional<UserRecord> userByKey(YearDatabase &year, qint64 aut);
int userCount(const Database &db);
// Whether a user other than `exceptKey` (any user when there is none) has exactly this name.
bool nameTaken(const Database &db, const QString &name, std::optional<qint64> exceptKey);

// Adds a user and gives its automatic number.
qint64 addUser(const Database &db, const QString &name, const QString &passwordHash, const Rights &rights);
// Rewrites the user's row; false when no row has that key.
bool updateUser(const Database &db, qint64 aut, const QString &name, const QString &passwordHash,
                const Rights &rights);
// False when no row has that key.
bool deleteUserRow(const Database &db, qint64 aut);

// What login needs of a user row: the name and the eight page rights as text, in the order of the
// status-bar panels 1 to 8 (administration, partners, classes, students, teachers, cash desk,
// accounting, archives).
struct UserRights {
    QString name;
    QStringList rights;
};

// Every user name, in the table's stored order.
QStringList userNames(const Database &db);

// The first user, in stored order, whose name equals `name` exactly and whose stored password hash
// matches `typed` exactly as typed.
std::optional<UserRights> userMatching(const Database &db, const QString &name, const QString &typed);

// The rights of the first user of exactly that name, in stored order; none when there is no such user.
std::optional<Rights> rightsOfUser(const Database &db, const QString &name);

// Copies every user row, its eleven columns by position, from the users table of another schema of
// the connection (an attached year) into the connection's own.
void copyUsers(const Database &db, const QString &fromSchema);

} // namespace qalvor
