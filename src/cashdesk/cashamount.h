#pragma once

#include <QString>

#include <optional>

// Amounts of the cash desk in exact whole hundredths. A stand-in kept small so that the shared money
// type can replace it: reading a typed amount and writing a sum are all the cash desk needs.
namespace qalvor::cashdesk {

// A typed amount: digits with at most two decimals, not negative. Anything else is not an amount.
std::optional<long long> centsOf(const QString &text);
// A stored amount read for a sum: text that is not an amount counts as 0.
long long storedCents(const QString &text);
// Shortest text: "12", "12.5", "-3.75".
QString moneyText(long long cents);

} // namespace qalvor::cashdesk
