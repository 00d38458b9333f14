#pragma once

#include <QString>

namespace qalvor {

// Keeps a year, date, amount or serial in its left-to-right order when it stands inside Arabic text
// on screen ("2012-2013" must never read "2013-2012"). Only for display: stored and compared texts
// stay as they are.
inline QString leftToRight(const QString &text)
{
    return QChar(0x2066) + text + QChar(0x2069);
}

} // namespace qalvor
