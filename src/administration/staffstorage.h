#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qalvor {
class Database;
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
QList<StaffRecord> listStaff(const Database &db);

// The codes of a staff-pay operation, in stored order: the expense codes for a salary settlement, the
// staff-account codes for a payment; shown as code numbers or statements as the settings row says.
QStringList staffPayCodes(const Database &db, bool salarySettlement);

} // namespace qalvor::administration
