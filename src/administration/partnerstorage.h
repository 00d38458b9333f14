#pragma once

#include <QList>
#include <QString>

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
    qint64 mtr = 0; // the partner's number, which his cash movements carry
};

// Every partner in stored order.
QList<PartnerRecord> listPartners(const Database &db);
// Adds a partner whose number is his own row key, not yet protected by a password; returns the key.
qint64 addPartner(const Database &db, const QString &nom, const QString &pou, const QString &tel);
// False when no partner has that key.
bool updatePartner(const Database &db, qint64 aut, const QString &nom, const QString &pou, const QString &tel);

} // namespace qalvor::administration
