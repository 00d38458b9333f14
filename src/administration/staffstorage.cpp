/*
 * Keeps the staff rows of Tfonctionnaires and finds the operation codes that staff pay may use.
 * The row functions address a member by mtr, and those taking a Database can run inside a
 * transaction the caller has opened on it. The code functions map the kind of pay to a ledger
 * category in one helper, so the offered list and the check of a typed text work on the same
 * category.
 */
#include "administration/staffstorage.h"

#include "ledger/codestorage.h"
#include "ledger/ledgertexts.h"
#include "core/database.h"
#include "core/schema.h"
#include "core/settingsstorage.h"
#include "core/yeardatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qalvor::administration {
namespace {

// A salary settlement books an expense code, a payment a staff-account code.
const QString &payCodeCategory(bool salarySettlement)
{
    return salarySettlement ? ledger::texts::kExpenses : ledger::texts::kStaff;
}

} // namespace

QList<StaffRecord> listStaff(YearDatabase &year)
{
    QList<StaffRecord> staff;
    // The columns are read by position below and fill StaffRecord in its field order, so both must
    // change together.
    QSqlQuery query = year.cont1().run(QStringLiteral("SELECT mtr, nom, tel, foc FROM Tfonctionnaires")
                             + schema::readingOrder(schema::Kind::Year, QStringLiteral("Tfonctionnaires")));
    while (query.next()) {
        staff.append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                      query.value(3).toString()});
    }
    return staff;
}

std::optional<StaffRecord> staffMember(const Database &db, qint64 mtr)
{
    // No match is an empty result rather than an error; bookStaffPay relies on this to refuse a
    // member who has gone.
    const auto row = db.firstRow(QStringLiteral("SELECT mtr, nom, tel, foc FROM Tfonctionnaires WHERE mtr = ?"), {mtr});
    if (!row)
        return std::nullopt;
    return StaffRecord{row->value(0).toLongLong(), row->value(1).toString(), row->value(2).toString(),
                       row->value(3).toString()};
}

qint64 addStaffMember(const Database &db, const QString &nom, const QString &tel, const QString &foc)
{
    // mtr is left out of the columns so that the database assigns it, and insert hands it back.
    return db.insert(QStringLiteral("INSERT INTO Tfonctionnaires (nom, tel, foc) VALUES (?, ?, ?)"), {nom, tel, foc});
}

bool updateStaffMember(const Database &db, qint64 mtr, const QString &nom, const QString &tel, const QString &foc)
{
    // A number that matches no row gives a count of 0 and so false, which saveStaff takes as the
    // sign to add the member instead.
    return db.run(QStringLiteral("UPDATE Tfonctionnaires SET nom = ?, tel = ?, foc = ? WHERE mtr = ?"),
                  {nom, tel, foc, mtr})
               .numRowsAffected()
        > 0;
}

bool removeStaffMember(const Database &db, qint64 mtr)
{
    // False tells deleteStaff that there was nothing to remove, so it returns without committing.
    return db.run(QStringLiteral("DELETE FROM Tfonctionnaires WHERE mtr = ?"), {mtr}).numRowsAffected() > 0;
}

QStringList staffPayCodes(YearDatabase &year, bool salarySettlement)
{
    const Database &db = year.cont1();
    // Only the value 1 shows code numbers; other values show the statements.
    const bool showCodes = readSettings(db).cdc == 1;
    return ledger::codeTextsOf(db, payCodeCategory(salarySettlement), showCodes);
}

bool namesStaffPayCode(YearDatabase &year, bool salarySettlement, const QString &text)
{
    // The display setting plays no part here, so a text is looked up the same way whichever form
    // the list shows.
    return ledger::findCode(year.cont1(), payCodeCategory(salarySettlement), text).has_value();
}

} // namespace qalvor::administration
