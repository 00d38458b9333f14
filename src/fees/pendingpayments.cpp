/*
 * Turns the amounts a cashier types into pending lines, or into the refusal to show in their
 * place. earlierPayments adds up what is stored for a label, and lineForAnswer weighs the answer
 * against that sum or, when nothing is stored, against the fee. The resulting line goes through
 * enterLine, which keeps a label from being entered twice.
 */
#include "fees/pendingpayments.h"

#include "core/exactnumber.h"
#include "core/numberreading.h"
#include "core/typedamount.h"
#include "fees/feestexts.h"

namespace qalvor::fees {
namespace {

// A fee box that holds no amount asks for its fee; one beyond the limit says so.
std::optional<Refusal> feeRefusal(const QString &fee, const QString &missing, FeeFocus focus)
{
    if (const auto why = missingAmountRefusal(fee, missing))
        return Refusal{*why, focus};
    return std::nullopt;
}

} // namespace

std::optional<Refusal> missingFeeInput(const QString &registrationFee, const QString &monthlyFee, const QString &state)
{
    // Several faults give one refusal, in the order registration fee, monthly fee, state.
    if (auto refusal = feeRefusal(registrationFee, texts::kNeedRegistrationFee, FeeFocus::RegistrationFee))
        return refusal;
    if (auto refusal = feeRefusal(monthlyFee, texts::kNeedMonthlyFee, FeeFocus::MonthlyFee))
        return refusal;
    if (state.isEmpty())
        return Refusal{texts::kChooseState, FeeFocus::Serial};
    return std::nullopt;
}

EarlierPayments earlierPayments(const QList<AccountLine> &lines, const QString &label)
{
    ExactNumber due;
    ExactNumber paid;
    bool any = false;
    for (const AccountLine &line : lines) {
        if (line.moi != label)
            continue;
        // Set by the label alone, so a month stored with nothing paid still counts as entered.
        any = true;
        due = due + ExactNumber::read(line.mon).value_or(ExactNumber());
        paid = paid + ExactNumber::read(line.pay).value_or(ExactNumber());
    }
    return {any, due.toText(), paid.toText()};
}

QString amountTitle(const FeeLine &line)
{
    return line.label + QStringLiteral("  ") + line.fee;
}

AddOutcome lineForAnswer(const FeeLine &fee, const EarlierPayments &earlier, const std::optional<QString> &answer)
{
    if (!answer)
        return {};
    // The money rule, as every amount box reads it; 0 enters the month with nothing paid.
    switch (typedAmountFault(*answer)) {
    case AmountFault::Empty:
        return {};
    case AmountFault::NotAmount:
        return {Refusal{texts::kAmountPrompt}, std::nullopt};
    case AmountFault::Beyond:
        return {Refusal{amountBeyondLimit()}, std::nullopt};
    case AmountFault::Zero:
    case AmountFault::None:
        break;
    }
    const ExactNumber amount = ExactNumber::read(latinNumber(*answer)).value_or(ExactNumber());
    const ExactNumber feeValue = ExactNumber::readLeading(fee.fee);
    if (earlier.any) {
        // With 300 due and 100 paid, 200 is owed: an answer of 200 passes, 201 is refused.
        const ExactNumber owed = ExactNumber::read(earlier.due).value_or(ExactNumber())
                                 - ExactNumber::read(earlier.paid).value_or(ExactNumber());
        if (owed < amount)
            return {Refusal{texts::kAlreadyPaid}, std::nullopt};
    } else if (amount > feeValue) {
        return {Refusal{texts::kAboveFee}, std::nullopt};
    }
    const QString zero = QStringLiteral("0");
    PendingLine line{fee.label, zero, zero, zero, fee.month};
    if (!earlier.any)
        line.due = feeValue.toText();
    if (!amount.isZero()) {
        line.paid = amount.toText();
        // A later payment carries due 0 and a negative remainder: 50 more gives -50, which lowers
        // the stored remainder when the lines are added up. A first payment of 100 on a fee of 300
        // leaves 200.
        line.remaining = earlier.any ? (-amount).toText() : (feeValue - amount).toText();
    }
    return {std::nullopt, line};
}

int enterLine(QList<PendingLine> &lines, const PendingLine &line)
{
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].label == line.label) {
            // The new line replaces the old amounts, it does not add to them: 100 then 50 leaves
            // 50.
            lines[i] = line;
            return i;
        }
    }
    lines.append(line);
    return int(lines.size()) - 1;
}

// Stored payments are not looked at: each line claims the whole fee, so the caller decides when
// this may be offered.
QList<PendingLine> payAll(const QList<FeeLine> &grid)
{
    QList<PendingLine> lines;
    for (const FeeLine &fee : grid) {
        const QString amount = ExactNumber::readLeading(fee.fee).toText();
        lines.append({fee.label, amount, amount, QStringLiteral("0"), fee.month});
    }
    return lines;
}

} // namespace qalvor::fees
