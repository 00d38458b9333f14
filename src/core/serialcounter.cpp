/*
 * Turns a counter into serial text, accepting only 1 to 99999998.
 */
#include "core/serialcounter.h"

namespace qalvor {

std::optional<QString> serialOfCounter(qint64 counter)
{
    if (counter <= 0 || counter >= kSerialLimit)
        return std::nullopt;
    // Seven is a minimum width: 12345678 keeps its eight digits.
    return QString::number(counter).rightJustified(7, u'0');
}

} // namespace qalvor
