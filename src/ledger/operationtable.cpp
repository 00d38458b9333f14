/*
 * Builds two lookup tables, one of field checks per entry form and one of booking rules per
 * operation, and maps a filled form to its operation. Posting walks a form's checks in list order,
 * asks operationOf which operation is meant, then books by that operation's rule. Both tables are
 * built on first use and stay unchanged afterwards, so the references handed out remain valid
 * while the program runs. A new operation needs an entry in buildOperations, in allOperations and
 * in operationOf.
 */
#include "ledger/operationtable.h"

#include "core/typedamount.h"
#include "ledger/ledgertexts.h"

#include <QMap>

namespace qalvor::ledger {
namespace {

using namespace texts;

// List order is the order of refusal, since posting stops at the first check that fails. The
// values in each row are field, rule, message, field to focus, field whose text ends the message,
// and right-to-left; those left out keep their defaults.
QMap<Form, QList<FieldCheck>> buildChecks()
{
    const FieldCheck code{Field::Code, Rule::Empty, kChooseCode};
    // Before the amount's own check, which an amount beyond the limit would fail with the wrong words.
    const FieldCheck beyond{Field::Amount, Rule::Beyond, amountBeyondLimit(), Field::Amount};
    QMap<Form, QList<FieldCheck>> checks;
    // The amount uses NotAmount rather than NotPositive, so a student payment of zero passes.
    // Neither amount check moves the focus.
    checks[Form::Student] = {
        code,
        {Field::Serial, Rule::Empty, kEnterStudentSerial, Field::Serial},
        {Field::State, Rule::Empty, kChooseStudentState, Field::Serial},
        {Field::PendingLines, Rule::NoLines, kNoPendingLines},
        {Field::Amount, Rule::Beyond, amountBeyondLimit()},
        {Field::Amount, Rule::NotAmount, kNoPendingLines},
    };
    // Opened comes after Serial so that a typed serial without an opened teacher gets its own
    // message, asking for Enter, instead of the one for an empty serial.
    checks[Form::Teacher] = {
        code,
        {Field::Serial, Rule::Empty, kEnterTeacherSerial, Field::Serial},
        {Field::Opened, Rule::Empty, kEnterTeacherSerialThenEnter, Field::Serial, Field::None, true},
        beyond,
        {Field::Amount, Rule::NotPositive, kEnterPaidAmountSlip, Field::Amount, Field::None, true},
    };
    // The salary check comes last, so a statement with the salary words is turned away once the
    // other fields are in order.
    checks[Form::Expense] = {
        code,
        {Field::Statement, Rule::Empty, kEnterOperationStatement, Field::Statement},
        beyond,
        {Field::Amount, Rule::NotPositive, kEnterSpentAmount, Field::Amount},
        {Field::Statement, Rule::SalaryStatement, kSalaryOnStaffPage},
    };
    // Unlike the other forms with a code, a partner must be opened before the code is even looked
    // at.
    checks[Form::Partner] = {
        {Field::Opened, Rule::Empty, kChoosePartnerFirst, Field::None, Field::None, true},
        code,
        beyond,
        {Field::Amount, Rule::NotPositive, kEnterPaidAmount, Field::Amount},
        {Field::Payer, Rule::Empty, kChoosePayer},
    };
    // The type is checked before the amount because the amount's message ends with the type's
    // text; in the other order that message could end in nothing.
    checks[Form::Bank] = {
        code,
        {Field::Statement, Rule::Empty, kEnterOperationStatement, Field::Statement},
        {Field::BankType, Rule::Empty, kChooseOperationType},
        beyond,
        {Field::Amount, Rule::NotPositive, kEnterBankAmount, Field::Amount, Field::BankType},
    };
    // The month counts as missing only while the month list is shown, so a staff operation without
    // a month list passes that check.
    checks[Form::Staff] = {
        {Field::StaffNumber, Rule::Empty, kChooseStaff},
        {Field::StaffOperation, Rule::Empty, kChooseStaffOperation},
        {Field::Month, Rule::MonthMissing, kChooseMonth},
        beyond,
        {Field::Amount, Rule::NotPositive, kEnterAmount, Field::Amount},
        code,
    };
    return checks;
}

// Gives the nested braces below a definite type: {kByPayer} becomes a fixed text with Field::None,
// and {QString(), Field::Name} an input to be filled in later.
QList<Piece> pieces(std::initializer_list<Piece> list)
{
    return list;
}

// Each rule has one debit and one credit line, and both carry the full amount, which is what lets
// the entry pass the balance test before the commit. The Cash check stands on the rules with
// CashEffect::Out and on no others; Date stands on all of them.
QMap<Operation, OperationRule> buildOperations()
{
    const Piece amount{QString(), Field::Amount};
    QList<OperationRule> rules = {
        {Operation::StudentPayment, kStudents, CashEffect::In, {{Side::Debit, kAccountCash}, {Side::Credit, kAccountStudents}},
         pieces({{kPaysAmount}, amount, {kByPayer}, {QString(), Field::Serial}, {QStringLiteral("_")},
                 {QString(), Field::ClassName}, {QStringLiteral("_")}, {QString(), Field::NumberInClass}}),
         {StoredCheck::Date}},
        {Operation::TeacherPayment, kTeachers, CashEffect::Out, {{Side::Debit, kAccountTeachers}, {Side::Credit, kAccountCash}},
         pieces({{kPaysAmount}, amount, {kForTeacher}, {QString(), Field::Name}, {kNumber}, {QString(), Field::Serial}}),
         {StoredCheck::Cash, StoredCheck::Date}},
        {Operation::Expense, kExpenses, CashEffect::Out, {{Side::Debit, kAccountExpenses}, {Side::Credit, kAccountCash}},
         pieces({{kSpendsAmount}, amount, {kFor}, {QString(), Field::Statement}}),
         {StoredCheck::Cash, StoredCheck::Date}},
        {Operation::PartnerPaidByCash, kPartners, CashEffect::Out, {{Side::Debit, kAccountPartners}, {Side::Credit, kAccountCash}},
         pieces({{kPaysAmount}, amount, {kForPartner}, {QString(), Field::Name}}),
         {StoredCheck::Cash, StoredCheck::Date}},
        {Operation::PartnerPaysIn, kPartners, CashEffect::In, {{Side::Debit, kAccountCash}, {Side::Credit, kAccountPartners}},
         pieces({{kReceivesAmount}, amount, {kFromPartner}, {QString(), Field::Name}}),
         {StoredCheck::Date}},
        {Operation::BankWithdrawal, kBank, CashEffect::In, {{Side::Debit, kAccountCash}, {Side::Credit, kAccountBank}},
         pieces({{kWithdrawsAmount}, amount, {kFromBank}, {QString(), Field::Statement}}),
         {StoredCheck::Date}},
        {Operation::BankDeposit, kBank, CashEffect::Out, {{Side::Debit, kAccountBank}, {Side::Credit, kAccountCash}},
         pieces({{kDepositsAmount}, amount, {kIntoBank}, {QString(), Field::Statement}}),
         {StoredCheck::Cash, StoredCheck::Date}},
        {Operation::Capital, kBank, CashEffect::None, {{Side::Debit, kAccountBank}, {Side::Credit, kAccountCapital}},
         pieces({{kPaysAmount}, amount, {kAsCapital}, {QString(), Field::Statement}}),
         {StoredCheck::Date}},
        {Operation::StaffPayment, kStaff, CashEffect::Out, {{Side::Debit, kAccountStaff}, {Side::Credit, kAccountCash}},
         pieces({{kPaysAmount}, amount, {kForStaff}, {QString(), Field::Name}}),
         {StoredCheck::Cash, StoredCheck::Date}},
        {Operation::SalarySettlement, kExpenses, CashEffect::None, {{Side::Debit, kAccountExpenses}, {Side::Credit, kAccountStaff}},
         pieces({{kSettlesSalary}, amount, {kToStaff}, {QString(), Field::Name}, {kForMonth}, {QString(), Field::Month}}),
         {StoredCheck::Date}},
    };
    QMap<Operation, OperationRule> byOperation;
    // Keyed by the rule's own operation, so a second rule for the same operation would replace the
    // first without notice.
    for (const OperationRule &rule : std::as_const(rules))
        byOperation.insert(rule.operation, rule);
    return byOperation;
}

} // namespace

const QList<FieldCheck> &fieldChecks(Form form)
{
    // Built once, on the first call, which also puts it after the text constants have been
    // initialised when called from running code.
    static const QMap<Form, QList<FieldCheck>> checks = buildChecks();
    static const QList<FieldCheck> none;
    const auto it = checks.find(form);
    // A form without checks gets the shared empty list, so the caller can loop over the result
    // without a test.
    return it == checks.end() ? none : *it;
}

const OperationRule &operationRule(Operation operation)
{
    static const QMap<Operation, OperationRule> operations = buildOperations();
    // Dereferences the lookup directly, so each Operation must have its rule in buildOperations.
    return *operations.find(operation);
}

// Kept by hand alongside the enum; an operation left out here is missed by callers that loop over
// the list.
QList<Operation> allOperations()
{
    return {Operation::StudentPayment, Operation::TeacherPayment, Operation::Expense, Operation::PartnerPaidByCash,
            Operation::PartnerPaysIn, Operation::BankWithdrawal, Operation::BankDeposit, Operation::Capital,
            Operation::StaffPayment, Operation::SalarySettlement};
}

std::optional<Operation> operationOf(Form form, const QString &bankType, const QString &payer, const QString &staffOperation)
{
    switch (form) {
    case Form::Student:
        return Operation::StudentPayment;
    case Form::Teacher:
        return Operation::TeacherPayment;
    case Form::Expense:
        return Operation::Expense;
    // An empty payer would also count as paying in, but the partner form's Payer check refuses it
    // before post gets here.
    case Form::Partner:
        // Any payer but the cash box pays in.
        return payer == kPayerCash ? Operation::PartnerPaidByCash : Operation::PartnerPaysIn;
    case Form::Bank:
        if (bankType == kWithdrawal)
            return Operation::BankWithdrawal;
        if (bankType == kDeposit)
            return Operation::BankDeposit;
        if (bankType == kCapital)
            return Operation::Capital;
        // An empty or unknown type names no operation, and post turns this into a request to
        // choose one.
        return std::nullopt;
    case Form::Staff:
        // A payment takes cash out under the staff category; a settlement moves no cash and looks
        // for its code under expenses.
        if (staffOperation == kStaffPayment)
            return Operation::StaffPayment;
        if (staffOperation == kStaffSettlement)
            return Operation::SalarySettlement;
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace qalvor::ledger
