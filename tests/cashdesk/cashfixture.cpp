/*
 * Prepares a school year database for cash tests and turns an operation and an amount into a
 * booking. The constructor writes the year's bounds and the codes, and request() fills in fields
 * that refer to those same codes, so the two must change together. post() sends such a request to
 * the ledger, while the readers at the end query the same database for what was stored.
 */
#include "cashfixture.h"

#include "bank/bankbooking.h"
#include "cashdesk/cashtexts.h"
#include "cashdesk/pagerows.h"
#include "expenses/expensebooking.h"
#include "fees/feebooking.h"
#include "partnercash/partnercashbooking.h"
#include "teacherpay/teacherpaybooking.h"

namespace qalvor::test {

using namespace ledger;

CashFixture::CashFixture()
{
    // The in-class initialisers have already run in declaration order, folder before context, so
    // the database can be reached here.
    const Database &d = db();
    d.run(QStringLiteral("UPDATE Tseries SET dat = '2012-09-15', dtf = '2013-09-14', cdc = 1"));
    // Each row gives cod, dec, cas and der. The three bank codes share one cas and differ by der.
    const QList<QStringList> codes = {
        {"11", "رسوم التلاميذ", texts::kStudents, ""},   {"21", "أجور الأساتذة", texts::kTeachers, ""},
        {"31", "مصروفات عامة", texts::kExpenses, ""},    {"41", "حساب الشريك", texts::kPartners, ""},
        {"51", "سحب من البنك", texts::kBank, texts::kWithdrawal}, {"52", "ايداع في البنك", texts::kBank, texts::kDeposit},
        {"53", "رأس مال", texts::kBank, texts::kCapital},  {"61", "أجور العمال", texts::kStaff, ""},
    };
    for (const QStringList &c : codes)
        d.run(QStringLiteral("INSERT INTO Tcodes (cod, dec, cas, der) VALUES (?, ?, ?, ?)"), {c[0].toLongLong(), c[1], c[2], c[3]});
}

PostingRequest CashFixture::request(Operation operation, const QString &amount) const
{
    PostingRequest r;
    // The folder's clock gives 1 October 2012, inside the year set above; a test needing another
    // day overwrites the date before posting.
    r.date = folder.now().date();
    auto &f = r.fields;
    f[Field::Amount] = amount;
    // There is no default: an operation without a case would leave with just its date and amount,
    // so a new one needs its own branch.
    switch (operation) {
    case Operation::StudentPayment:
        r.form = Form::Student;
        f[Field::Code] = QStringLiteral("11");
        f[Field::Serial] = QStringLiteral("0000007");
        f[Field::ClassName] = QStringLiteral("الأولى");
        f[Field::NumberInClass] = QStringLiteral("3");
        f[Field::Name] = QStringLiteral("أحمد");
        f[Field::State] = texts::kStateComplete;
        f[Field::PendingLines] = QStringLiteral("1");
        f[Field::Months] = QStringLiteral("اكتوبر");
        f[Field::Receipt] = QStringLiteral("1");
        r.pages = fees::studentPaymentWork();
        break;
    case Operation::TeacherPayment:
        r.form = Form::Teacher;
        f[Field::Code] = QStringLiteral("21");
        f[Field::Serial] = QStringLiteral("0000002");
        f[Field::Name] = QStringLiteral("سالم");
        f[Field::Opened] = QStringLiteral("سالم");
        r.pages = teacherpay::teacherPaymentWork();
        break;
    case Operation::Expense:
        r.form = Form::Expense;
        f[Field::Code] = QStringLiteral("31");
        f[Field::Statement] = QStringLiteral("أدوات");
        r.pages = expenses::expenseWork();
        break;
    case Operation::PartnerPaidByCash:
    case Operation::PartnerPaysIn:
        r.form = Form::Partner;
        f[Field::Code] = QStringLiteral("41");
        f[Field::Opened] = QStringLiteral("محمد");
        f[Field::Name] = QStringLiteral("محمد");
        f[Field::PartnerNumber] = QStringLiteral("1");
        // The payer is the only field that separates the two partner operations.
        f[Field::Payer] = operation == Operation::PartnerPaidByCash ? texts::kPayerCash : texts::kPayerPartner;
        r.pages = partnercash::partnerWork();
        break;
    case Operation::BankWithdrawal:
    case Operation::BankDeposit:
    case Operation::Capital:
        r.form = Form::Bank;
        f[Field::Statement] = QStringLiteral("بيان");
        // Code and bank type must name the same row of the constructor's list: a withdrawal gives
        // 51 with kWithdrawal, a deposit 52 with kDeposit, and capital takes the last branch.
        f[Field::Code] = operation == Operation::BankWithdrawal ? QStringLiteral("51")
            : operation == Operation::BankDeposit               ? QStringLiteral("52")
                                                                : QStringLiteral("53");
        f[Field::BankType] = operation == Operation::BankWithdrawal ? texts::kWithdrawal
            : operation == Operation::BankDeposit                   ? texts::kDeposit
                                                                    : texts::kCapital;
        r.pages = bank::bankWork();
        break;
    case Operation::StaffPayment:
    case Operation::SalarySettlement:
        r.form = Form::Staff;
        f[Field::StaffNumber] = QStringLiteral("4");
        f[Field::Name] = QStringLiteral("علي");
        f[Field::StaffOperation] = operation == Operation::StaffPayment ? texts::kStaffPayment : texts::kStaffSettlement;
        // A settlement is booked under 31, the general expenses code, and a payment under 61, the
        // staff code.
        f[Field::Code] = operation == Operation::StaffPayment ? QStringLiteral("61") : QStringLiteral("31");
        if (operation == Operation::SalarySettlement) {
            f[Field::MonthShown] = QStringLiteral("1");
            f[Field::Month] = QStringLiteral("10");
        }
        r.pages = expenses::staffWork();
        break;
    }
    return r;
}

Outcome CashFixture::post(Operation operation, const QString &amount)
{
    // The qualifier is needed, since the member of the same name hides the ledger's function. A
    // refusal comes back in the outcome, so callers must check it.
    return ledger::post(db(), request(operation, amount), booker());
}

ReversalRequest CashFixture::reversal(ReversalSource source, qint64 aut, const QString &shown)
{
    // Every grid removes whatever page rows the line carries, as the page host gives its tabs.
    return {source, aut, shown, cashdesk::allPageRows()};
}

void CashFixture::openWith(const QString &cash)
{
    // Dated on the year's first day, so it counts in the previous balance of any period starting
    // later.
    openYearWith(db(), QDate(2012, 9, 15), cash);
}

QString CashFixture::cca()
{
    return readCounters(db()).cca;
}

long long CashFixture::count(const QString &table, const QString &where, const QVariantList &values)
{
    // Table and condition become part of the SQL text and only the values are bound, so the
    // condition needs one placeholder per value: "cod = ?" takes one. Without a condition the
    // whole table is counted.
    return db().value(QStringLiteral("SELECT count(*) FROM ") + table + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where), values)
        .toLongLong();
}

QVariant CashFixture::value(const QString &sql, const QVariantList &values)
{
    return db().value(sql, values);
}

} // namespace qalvor::test
