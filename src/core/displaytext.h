#pragma once

#include <QString>

class QFontMetricsF;

namespace qalvor {

// Keeps a year, date, amount or serial in its left-to-right order when it stands inside Arabic text
// on screen ("2012-2013" must never read "2013-2012"). Only for display: stored and compared texts
// stay as they are.
inline QString leftToRight(const QString &text)
{
    return QChar(0x2066) + text + QChar(0x2069);
}

// A file or folder path inside Arabic text, kept left to right as leftToRight does. A message that wraps
// may break it only just before a slash: never after one, which leaves "/" alone at the far end of the
// line ("/home/…" would read "home/…/"), nor at a blank or a sign inside a name.
QString leftToRightPath(const QString &path);

// The shown text as lines `lineWidth` wide in the font of `metrics` should hold it: a path (or any run
// kept left to right) that fits on a line is kept whole on one, as a short path always read; a longer
// one breaks before its slashes, and a folder or file name of it wider than a line breaks inside
// itself too, so that no letter of it runs past the edge.
QString pathsFittedTo(const QString &shown, const QFontMetricsF &metrics, qreal lineWidth);

// The text without the marks the functions above add for the screen, as a terminal, a log or a copy
// should get it: a path copied from there must not carry invisible characters.
QString withoutDisplayMarks(const QString &shown);

// The text with every number in it kept left to right as leftToRight does: a number runs from a digit
// (or a sign just before it) to the last digit reached through digits and the separators of years,
// dates, amounts, phone numbers and erased years' names ("2011-2012_3"). A sign belongs to the number
// where no letter or digit stands just before it ("-1000", "(-5)", but not "ب-5"). A whole number of
// one part, which keeps its order anyway, a number inside a word ("2AS") and runs already isolated are
// left as they are. Every message box, label that joins words and numbers, grid cell and report line
// shows its text through here.
QString isolateNumbers(const QString &text);

// A stored date (YYYY-MM-DD) as the office reads it, 16/09/2012; any other text as it stands.
QString shownDay(const QString &iso);

} // namespace qalvor
