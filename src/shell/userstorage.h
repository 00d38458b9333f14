#pragma once

#include <QStringList>

#include <optional>

namespace qalvor {

class Database;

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

} // namespace qalvor
