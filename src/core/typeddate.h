#pragma once

#include <QDate>
#include <QStringView>

// The one rule that reads a date as the office types it: day, month, then a year of four digits, with
// or without separators ("/", "-" or "."), Latin or Arabic-Indic digits. A day or a month ends at its
// second digit, or at its first when no second could follow (4 to 9 for a day, 2 to 9 for a month);
// a separator ends it too, and is taken as the same end when it follows one that came by itself:
// 15/9/2026, 15/09/2026, 1592026 and 15092026 all read 15 September 2026.
namespace qalvor {

struct TypedDate {
    enum class Fault {
        None,             // a date that exists
        NotADate,         // not a day, a month and a year of a date that exists
        YearNotFourDigits // a day and a month that can be, and a year of another length or none
    };
    Fault fault = Fault::NotADate;
    QDate date;              // when there is no fault
    bool yearWhole = false;  // the text goes as far as a year of four digits: the typing is over
};

TypedDate readTypedDate(QStringView text);

// Whether the character may stand in a typed date: a digit of either kind or a separator.
bool isTypedDateCharacter(QChar ch);

} // namespace qalvor
