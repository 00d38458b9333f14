#pragma once

#include "core/serialcounter.h"

#include <QString>

// Students' serial numbers: the serial counter's value written with at least seven digits.
namespace qalvor::students {

using qalvor::kSerialLimit;
using qalvor::serialOfCounter;

// The value of a typed or stored number: its leading digits (leading blanks skipped), 0 when it has
// none. Values above the limit of a 64-bit count are capped, so that "reading as a number" never
// wraps round to a small value.
qint64 leadingNumber(const QString &text);

} // namespace qalvor::students
