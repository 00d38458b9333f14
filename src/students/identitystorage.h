#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace qalvor {
class Database;
class YearDatabase;
}

// The identity rows of the cards database's Tnni, one per enrolled student, found by his serial: what
// enrolment, the student record and the class-list exports read and write of them. The connection
// must have the cards database attached as "cards".
namespace qalvor::students::storage {

// The fields enrolment and the record write.
struct IdentityFields {
    QString nni;
    QString liu;
    QString dat; // birth date, as typed
    QString cla;
    QString num;
    QString dti; // ISO enrolment date
    QString nom;
    QString sex;
    QString tel;
    qint64 ncla = 0;
};
void insertIdentity(const Database &db, const QString &ser, const IdentityFields &fields);
// The first identity row of the serial takes the fields; none is created when the serial has none.
void updateIdentity(const Database &db, const QString &ser, const IdentityFields &fields);
void removeIdentities(const Database &db, const QString &ser);

struct IdentityRow {
    QString liu;
    QString dat;
};
// The first identity row of the serial, in reading order.
std::optional<IdentityRow> identityBySerial(const Database &db, const QString &ser);

struct IdentityListRow {
    QString num;
    QString nom;
    QString nni;
    QString birthDate;
    QString birthPlace;
    QString tel;
};
// The rows whose class is exactly `cla`, in enrolment order.
QList<IdentityListRow> identityListOf(YearDatabase &year, const QString &cla);

} // namespace qalvor::students::storage
