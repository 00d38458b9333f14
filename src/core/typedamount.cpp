/*
 * Sorts a typed amount into one fault, looking at its form before its size, and picks the refusal
 * from that fault.
 */
#include "core/typedamount.h"

#include "core/money.h"
#include "core/numberreading.h"

namespace qalvor {

AmountFault typedAmountFault(const QString &text)
{
    const QString typed = latinNumber(text).trimmed();
    if (typed.isEmpty())
        return AmountFault::Empty;
    // "-0" reads as zero: a sign is refused as written, whatever the value.
    if (typed.front() == u'-' || typed.front() == u'+')
        return AmountFault::NotAmount;
    const auto number = readNumber(typed);
    // The form is settled here, so that a failure of Money::readTyped below can be told as an
    // amount beyond the limit; "1.234" stops at this line.
    if (!number || number->decimalsWritten > 2)
        return AmountFault::NotAmount;
    const auto amount = Money::readTyped(typed);
    if (!amount)
        return AmountFault::Beyond;
    return amount->isZero() ? AmountFault::Zero : AmountFault::None;
}

QString amountBeyondLimit()
{
    return QStringLiteral("المبلغ المدخل يتجاوز أكبر مبلغ يقبله البرنامج: ") + Money::largestTyped().toText();
}

std::optional<QString> missingAmountRefusal(const QString &text, const QString &missing)
{
    switch (typedAmountFault(text)) {
    case AmountFault::Empty:
    case AmountFault::NotAmount:
        return missing;
    case AmountFault::Beyond:
        return amountBeyondLimit();
    // Zero is no refusal here: a caller that needs more than zero must test for AmountFault::Zero
    // itself.
    case AmountFault::Zero:
    case AmountFault::None:
        break;
    }
    return std::nullopt;
}

} // namespace qalvor
