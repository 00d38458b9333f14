#pragma once

#include <QString>

#include <optional>

// The one money rule for an amount a user types, in an amount box or an input box: digits with at most
// one point and two decimals, no sign, blanks around aside, Arabic-Indic digits and the Arabic decimal
// mark read as their Latin forms, and no larger than Money::largestTyped(). Each page refuses a fault
// with its own message; an amount beyond the limit always with amountBeyondLimit().
namespace qalvor {

enum class AmountFault {
    None,      // an amount above zero
    Empty,     // nothing typed
    NotAmount, // letters, a sign, an exponent, a second point, a third decimal
    Zero,      // an amount, but zero
    Beyond,    // written as an amount, larger than the books take
};

AmountFault typedAmountFault(const QString &text);

// The refusal of an amount beyond the limit, the limit named.
QString amountBeyondLimit();

// The refusal of a box that must hold an amount, zero included: `missing` when it holds none (nothing
// typed, or not an amount), amountBeyondLimit() beyond the limit; nothing for an amount it takes.
std::optional<QString> missingAmountRefusal(const QString &text, const QString &missing);

} // namespace qalvor
