#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace qalvor {
class Database;
}

// The partners table Tpartenaires, as the partners register lists it.
namespace qalvor::administration {

struct PartnerRecord {
    qint64 aut = 0;
    QString nom;
    QString pou;
    QString tel;
};

// Every partner in stored order.
QList<PartnerRecord> listPartners(const Database &db);
// Adds a partner whose number is his own row key, not yet protected by a password; returns the key.
qint64 addPartner(const Database &db, const QString &nom, const QString &pou, const QString &tel);
// False when no partner has that key.
bool updatePartner(const Database &db, qint64 aut, const QString &nom, const QString &pou, const QString &tel);

// A partner as the partners page lists and chooses him, by his number.
struct PartnerCard {
    qint64 mtr = 0;
    QString nom;
    QString pou;
    QString tel;
    bool protectedStatement = false; // act "1"
};

// Every partner in stored order.
QList<PartnerCard> partnerCards(const Database &db);
// The first partner of that number in stored order.
std::optional<PartnerCard> partnerCard(const Database &db, qint64 mtr);

// What guards a partner's statement: the protection flag and the stored one-way form of his password
// (empty when none was ever set).
struct StatementLock {
    bool protectedStatement = false;
    QString hash;
};

std::optional<StatementLock> statementLock(const Database &db, qint64 mtr);
// Sets the flag and, when a hash is given, the password of the partners of that number.
void writeStatementLock(const Database &db, qint64 mtr, bool protectedStatement, const std::optional<QString> &hash);

} // namespace qalvor::administration
