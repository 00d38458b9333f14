#pragma once

#include <QList>
#include <QString>

#include <optional>

// Every money operation of the school as data: the form a page fills, the checks each makes in
// order, and for each operation its code category, cash effect, journal lines and description. The
// posting service reads this table; the tabs supply inputs and the rows of the page tables they own.
namespace qalvor::ledger {

// The entry forms of the pages.
enum class Form { Student, Teacher, Expense, Partner, Bank, Staff };

enum class Operation {
    StudentPayment,
    TeacherPayment,
    Expense,
    PartnerPaidByCash,
    PartnerPaysIn,
    BankWithdrawal,
    BankDeposit,
    Capital,
    StaffPayment,
    SalarySettlement,
};

enum class CashEffect { In, Out, None };

// The inputs a page gives; each is a text as the page holds it.
enum class Field {
    None,
    Code,          // the picker text
    Statement,     // typed statement (expense, bank)
    Amount,
    Serial,        // student's or teacher's serial
    Name,          // student's, teacher's, partner's or staff member's name
    Opened,        // not empty when the teacher or partner was opened
    ClassName,
    NumberInClass,
    Months,        // paid month labels of a receipt
    State,         // registration state of a student payment
    PendingLines,  // number of pending month lines
    Receipt,
    PartnerNumber,
    Payer,
    BankType,
    StaffNumber,
    StaffOperation,
    Month,
    MonthShown,    // not empty while the month list is shown
};

enum class Rule {
    Empty,           // the text is empty
    NotAmount,       // the text is empty or not an amount
    NotPositive,     // the text is empty, not an amount, or zero
    Beyond,          // the text is an amount larger than the program accepts
    NoLines,         // the count is 0 or missing
    SalaryStatement, // the trimmed statement begins with the salary words
    MonthMissing,    // the month list is shown and no month is chosen
};

struct FieldCheck {
    Field field;
    Rule rule;
    QString message;
    Field focus = Field::None;
    Field messageSuffix = Field::None; // a field whose text ends the message
    bool rightToLeft = false;
};

// Checks the ledger makes inside the booking's transaction, on the stored state, after those of the
// page tables.
enum class StoredCheck { Cash, Date };

// A piece of a description: a fixed text, or the text of an input.
struct Piece {
    QString text;
    Field field = Field::None;
};


enum class Side { Debit, Credit };

// A line of the operation's journal entry: each carries the operation's amount.
struct EntryLine {
    Side side;
    QString account;
};

struct OperationRule {
    Operation operation;
    QString category;   // code category of the picker; empty when no code is picked
    CashEffect effect;
    QList<EntryLine> lines;
    QList<Piece> description;
    QList<StoredCheck> storedChecks;
};

const QList<FieldCheck> &fieldChecks(Form form);
const OperationRule &operationRule(Operation operation);
// The operation a filled form books; std::nullopt when the form does not say (a bank type or a
// partner payer or a staff operation that is none of the known ones).
std::optional<Operation> operationOf(Form form, const QString &bankType, const QString &payer, const QString &staffOperation);
// All operations, for tests and the reversal's lookups.
QList<Operation> allOperations();

} // namespace qalvor::ledger
