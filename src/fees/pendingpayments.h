#pragma once

#include "fees/feesaccount.h"

#include <optional>

// The operations on the payment being put together: adding a month with the amount the cashier
// types, removing a line, paying every line in full. They work on the lines alone and write nothing.
namespace qalvor::fees {

// Where a refusal sends the focus.
enum class FeeFocus { None, RegistrationFee, MonthlyFee, Serial };

struct Refusal {
    QString message;
    FeeFocus focus = FeeFocus::None;
};

// The checks made before a month is added and before the months grid is built again: both fee boxes
// holding an amount within the limit, and a state chosen.
std::optional<Refusal> missingFeeInput(const QString &registrationFee, const QString &monthlyFee, const QString &state);

// What the stored lines of one label add up to.
struct EarlierPayments {
    bool any = false;
    QString due;
    QString paid;
};
EarlierPayments earlierPayments(const QList<AccountLine> &lines, const QString &label);

// The title of the amount box: the label, two blanks and the fee.
QString amountTitle(const FeeLine &line);

// The outcome of an answer to the amount box: nothing (cancelled or empty), a refusal (not an amount
// by the money rule, beyond the limit, more than the month takes), or the line to enter.
struct AddOutcome {
    std::optional<Refusal> refusal;
    std::optional<PendingLine> line;
};
AddOutcome lineForAnswer(const FeeLine &fee, const EarlierPayments &earlier, const std::optional<QString> &answer);

// Enters the line: a label already pending is rewritten in place, another is added at the end.
// Gives the index of the line.
int enterLine(QList<PendingLine> &lines, const PendingLine &line);

// One full payment for every line of the months grid, in its order.
QList<PendingLine> payAll(const QList<FeeLine> &grid);

} // namespace qalvor::fees
