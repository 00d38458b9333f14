#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace qalvor {
class Database;
class YearDatabase;
}

// The identity rows of the cards database's Tnni, one per enrolled student, found by his serial: what
// enrolment, the student record, the restoring of deleted students and the class-list exports read
// and write of them. A deleted student's rows are filed under his deleted number, as his marks are,
// and belong to no live student until he is restored. The connection must have the cards database
// attached as "cards".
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
// The first live identity row of the serial takes the fields; a student who has none (imported from a
// spreadsheet, brought over from a past year) gets one.
void saveIdentity(const Database &db, const QString &ser, const IdentityFields &fields);
// Every live identity row of the serial is filed under the deleted number.
void fileIdentities(const Database &db, const QString &ser, long long deletedNumber);
// The serial's rows filed under the deleted number take the number the restored student gets.
void restoreIdentities(const Database &db, const QString &ser, long long deletedNumber, const QString &number);

struct IdentityRow {
    QString liu;
    QString dat;
};
// The first live identity row of the serial, in reading order.
std::optional<IdentityRow> identityBySerial(const Database &db, const QString &ser);

struct IdentityListRow {
    QString num;
    QString nom;
    QString nni;
    QString birthDate;
    QString birthPlace;
    QString tel;
};
// The live rows whose class is exactly `cla`, in enrolment order.
QList<IdentityListRow> identityListOf(YearDatabase &year, const QString &cla);

} // namespace qalvor::students::storage
