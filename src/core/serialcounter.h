#pragma once

#include <QString>

#include <optional>

// Serial numbers of students and teachers: the value of their counter in the settings row, written
// with at least seven digits.
namespace qalvor {

// A counter may not reach this value: serials stay below a hundred million.
constexpr qint64 kSerialLimit = 99999999;

// The serial a counter gives: its digits left-padded with zeros to seven ("0000042" for 42). None for a
// counter at or below 0 or at the limit and above.
std::optional<QString> serialOfCounter(qint64 counter);

} // namespace qalvor
