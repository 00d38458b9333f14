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

// The text with every number in it kept left to right as leftToRight does: a number runs from a digit
// (or a sign just before it) to the last digit reached through digits and the separators of years,
// dates, amounts and phone numbers. A whole number of one part, which keeps its order anyway, a
// number inside a word ("2AS") and runs already isolated are left as they are. Every message box,
// label that joins words and numbers, and report line shows its text through here.
QString isolateNumbers(const QString &text);

// A stored date (YYYY-MM-DD) as the office reads it, 16/09/2012; any other text as it stands.
QString shownDay(const QString &iso);

} // namespace qalvor
