/*
 * Sets up a school year in which staff pay can be booked for one member. The constructor writes
 * the year's dates and cash, the two codes and the member, whose key goes into every form. book()
 * passes such a form on with the user admin and the test folder's time; cca() and count() read
 * back what the booking changed.
 */
#include "stafffixture.h"

#include "administration/staffstorage.h"
#include "ledger/ledgertexts.h"

namespace qalvor::test {

using namespace administration;

StaffFixture::StaffFixture()
{
    db().run(QStringLiteral("UPDATE Tseries SET dat = '2012-09-15', dtf = '2013-09-14', cdc = 1, cca = 1000"));
    db().run(QStringLiteral("INSERT INTO Tcodes (cod, dec, cas, der) VALUES (61, 'أجور العمال', ?, ''), (31, 'مصروفات عامة', ?, '')"),
             {ledger::texts::kStaff, ledger::texts::kExpenses});
    member = addStaffMember(db(), QStringLiteral("علي"), QStringLiteral("22334455"), QStringLiteral("حارس"));
}

StaffPayForm StaffFixture::form(const QString &amount, const QString &month) const
{
    StaffPayForm f;
    f.member = QString::number(member);
    f.name = QStringLiteral("علي");
    // An empty month makes a payment under code 61; any other text makes a settlement under code
    // 31. Operation, month box and code must agree, so all follow that one test.
    f.operation = month.isEmpty() ? ledger::texts::kStaffPayment : ledger::texts::kStaffSettlement;
    f.month = month;
    f.monthShown = !month.isEmpty();
    f.amount = amount;
    f.code = month.isEmpty() ? QStringLiteral("61") : QStringLiteral("31");
    f.date = folder.now().date();
    return f;
}

ledger::Outcome StaffFixture::book(const QString &amount, const QString &month)
{
    return bookStaffPay(context->year(), form(amount, month), {QStringLiteral("admin"), folder.now()});
}

QString StaffFixture::cca()
{
    return db().value(QStringLiteral("SELECT cca FROM Tseries")).toString();
}

long long StaffFixture::count(const QString &table)
{
    return db().value(QStringLiteral("SELECT count(*) FROM ") + table).toLongLong();
}

} // namespace qalvor::test
