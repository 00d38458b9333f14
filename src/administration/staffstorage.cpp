#include "administration/staffstorage.h"

#include "administration/administrationtexts.h"
#include "ledger/codestorage.h"
#include "core/database.h"
#include "core/schema.h"
#include "core/settingsstorage.h"

#include <QSqlQuery>

namespace qalvor::administration {

QList<StaffRecord> listStaff(const Database &db)
{
    QList<StaffRecord> staff;
    QSqlQuery query = db.run(QStringLiteral("SELECT mtr, nom, tel, foc FROM Tfonctionnaires")
                             + schema::readingOrder(schema::Kind::Year, QStringLiteral("Tfonctionnaires")));
    while (query.next()) {
        staff.append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                      query.value(3).toString()});
    }
    return staff;
}

QStringList staffPayCodes(const Database &db, bool salarySettlement)
{
    const bool showCodes = readSettings(db).cdc == 1;
    return ledger::codeTextsOf(db, salarySettlement ? texts::kExpenses : texts::kStaffAccount, showCodes);
}

} // namespace qalvor::administration
