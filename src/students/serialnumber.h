#pragma once

#include <QString>

#include <optional>

// Students' serial numbers: the serial counter's value written with at least seven digits.
namespace qalvor::students {

// The counter may not reach this value: serials stay below a hundred million.
constexpr qint64 kSerialLimit = 99999999;

// The serial a counter gives: its digits left-padded with zeros to seven ("0000042" for 42). None for a
// counter at or below 0 or at the limit and above.
std::optional<QString> serialOfCounter(qint64 counter);

// The value of a typed or stored number: its leading digits (leading blanks skipped), 0 when it has
// none. Values above the limit of a 64-bit count are capped, so that "reading as a number" never
// wraps round to a small value.
qint64 leadingNumber(const QString &text);

} // namespace qalvor::students
