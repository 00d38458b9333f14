/*
 * Reads a typed date in one pass over its characters, filling day, month and year in turn, then
 * checks the three parts together. The reading starts as NotADate, so each early return refuses
 * the text unless a later step has set another fault.
 */
#include "core/typeddate.h"

#include "core/numberreading.h"

#include <array>

namespace qalvor {
namespace {

bool isSeparator(QChar ch)
{
    return ch == u'/' || ch == u'-' || ch == u'.';
}

// The largest value of the day (0) or the month (1).
int limitOf(int part)
{
    return part == 0 ? 31 : 12;
}

} // namespace

bool isTypedDateCharacter(QChar ch)
{
    const QChar latin = latinDigits(QStringView(&ch, 1)).at(0);
    return isSeparator(ch) || (latin >= u'0' && latin <= u'9');
}

TypedDate readTypedDate(QStringView typed)
{
    TypedDate reading;
    const QString text = latinDigits(typed);
    std::array<QString, 3> parts; // day, month, year
    int part = 0;
    bool endedByItself = false; // the last digit ended its part: a separator now is the same end
    for (const QChar ch : text) {
        if (ch >= u'0' && ch <= u'9') {
            parts[part] += ch;
            endedByItself = false;
            // For 1592026, the 1 waits (10 is within 31), 15 ends the day by its length, and 9
            // ends the month because 90 is above 12; the rest is the year, which has no end of its
            // own here.
            if (part < 2 && (parts[part].size() == 2 || (ch.digitValue() * 10 > limitOf(part)))) {
                ++part;
                endedByItself = true;
            }
        } else if (isSeparator(ch)) {
            // Only one separator is absorbed: in "15//" the second one finds the month empty and
            // the reading stops.
            if (endedByItself) {
                endedByItself = false;
                continue;
            }
            if (part == 2 || parts[part].isEmpty())
                return reading;
            ++part;
        } else {
            return reading;
        }
    }
    // Set before the date is checked, so 31/02/2026 has a whole year and is still NotADate.
    reading.yearWhole = part == 2 && parts[2].size() == 4;
    if (part < 2)
        return reading;
    const int day = parts[0].toInt();
    const int month = parts[1].toInt();
    if (day < 1 || day > 31 || month < 1 || month > 12)
        return reading;
    if (parts[2].size() != 4) {
        reading.fault = TypedDate::Fault::YearNotFourDigits;
        return reading;
    }
    const QDate date(parts[2].toInt(), month, day);
    if (date.isValid()) {
        reading.fault = TypedDate::Fault::None;
        reading.date = date;
    }
    return reading;
}

} // namespace qalvor
