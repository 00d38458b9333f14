#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qalvor {
class Database;
class YearDatabase;
}

// The staff table Tfonctionnaires and the operation codes of staff pay, as the staff tab lists them.
namespace qalvor::administration {

struct StaffRecord {
    qint64 mtr = 0;
    QString nom;
    QString tel;
    QString foc;
};

// Every staff member in number order.
QList<StaffRecord> listStaff(YearDatabase &year);
std::optional<StaffRecord> staffMember(const Database &db, qint64 mtr);
// Adds a member; the database gives his number, which is returned.
qint64 addStaffMember(const Database &db, const QString &nom, const QString &tel, const QString &foc);
// False when no member has that number.
bool updateStaffMember(const Database &db, qint64 mtr, const QString &nom, const QString &tel, const QString &foc);
bool removeStaffMember(const Database &db, qint64 mtr);

// The codes of a staff-pay operation, in stored order: the expense codes for a salary settlement, the
// staff-account codes for a payment; shown as code numbers or statements as the settings row says.
QStringList staffPayCodes(YearDatabase &year, bool salarySettlement);
// Whether the text names a code of that operation, by number or statement.
bool namesStaffPayCode(YearDatabase &year, bool salarySettlement, const QString &text);

} // namespace qalvor::administration
