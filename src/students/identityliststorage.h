#pragma once

#include <QList>
#include <QString>

namespace qalvor {
class Database;
}

// The identity rows of the cards database's Tnni, as the class-list exports read them.
namespace qalvor::students::storage {

struct IdentityListRow {
    QString num;
    QString nom;
    QString nni;
    QString birthDate;
    QString birthPlace;
    QString tel;
};

// The rows whose class is exactly `cla`, in enrolment order. The connection must have the cards
// database attached.
QList<IdentityListRow> identityListOf(const Database &db, const QString &cla);

} // namespace qalvor::students::storage
