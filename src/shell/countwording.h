#pragma once

#include <QString>

namespace qalvor::shell {

// The record line's number and noun, as Arabic number agreement words them.
struct CountWording {
    QString number; // the number label: the total, or the noun itself for 1 and 2
    QString noun;   // the noun label: the noun, or the number word for 1 and 2
};

// The noun label's text before any count.
QString countNounAtStart();

// Wording of a total of records: 1 and 2 take their own words; otherwise the total stays a number,
// followed by the plural noun when its last two digits (the whole total below 100) lie from 3 to 10
// and by the accusative singular for any other value. A total of 0 keeps the noun's starting text.
CountWording countWording(qint64 total);

} // namespace qalvor::shell
