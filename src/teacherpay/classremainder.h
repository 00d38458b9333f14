#pragma once

#include "core/exactnumber.h"

#include <QList>
#include <QString>

// The class remainder: what the students of a class paid for a month (registration aside), less the
// line pay of its hourly and monthly teachers, split between the institution and the percentage
// teachers. The teachers' pay corner, the partners' accounts and the accounting views all ask it here;
// they differ only by the scope they give. Pure: the rows come from the caller.
namespace qalvor::classremainder {

// A students' payment row.
struct Payment {
    QString cla;
    int mois = 0;
    bool registration = false;
    ExactNumber pay;
};

// A register line, in the registers' reading order (month number, then as added); or several lines
// alike of one class and month, placed as the first of them, with their pay and hours summed.
struct RegisterLine {
    QString cla;
    int mois = 0;
    QString moi;             // the month name
    bool percentage = false; // a percentage line ("p")
    ExactNumber linePay;     // tot + prm + rtr
    ExactNumber hours;       // nbr
};

// One month of a row, or every payment and line of the class whatever its month.
enum class Reach { Month, WholeYear };
// How the percentage line of a class and month is found: by its month number or by its month name.
enum class MonthMatch { ByNumber, ByName };
// Where a percentage line must stand for the institution percent to apply to a month: in that very
// month, or in any month of the year.
enum class PercentFrom { SameMonth, AnyMonth };

struct Scope {
    Reach reach = Reach::Month;
    MonthMatch match = MonthMatch::ByNumber;
    PercentFrom percentFrom = PercentFrom::SameMonth;
};

// A row asked for: a class and, unless the reach is the whole year, a school month (10, 11, 12, 1-9).
struct Key {
    QString cla;
    int month = 0;
};

struct Row {
    // The month the row's payments and lines are matched on. A month found by name is the month number
    // of the percentage line found; over the whole year, the month of the class's first percentage line,
    // or 0.
    int month = 0;
    QString cla;
    ExactNumber students;           // S
    ExactNumber teachers;           // T
    ExactNumber remainder;          // R = S - T
    bool percentLine = false;       // whether a percentage line applies the institution percent
    ExactNumber percent;            // P: the institution percent, else 100
    ExactNumber institution;        // I = R * P / 100, whole, halves to even
    ExactNumber percentageTeachers; // Q = R - I
    ExactNumber percentageHours;    // the hours of every percentage line of the row's class and month(s)
};

// The institution percent that the settings row's text gives, the one reading for every page that
// splits a class remainder (the teachers' pay corner, the partners' accounts, the accounting views and
// the income statement): the number the text begins with, Arabic-Indic digits read as theirs. An empty
// text (a school whose institution tab was never saved) or one that begins with no number counts as 0:
// the percentage teachers then keep the whole remainder, so that a due the cash desk counted (and may
// have paid) is the one every other page counts too.
ExactNumber institutionPercent(const QString &stored);

// One row per key, in the keys' order.
QList<Row> compute(const QList<Key> &keys, const Scope &scope, const ExactNumber &institutionPercent,
                   const QList<Payment> &payments, const QList<RegisterLine> &lines);

// The institution's share of a remainder at a percent: the product first, then the division, rounded
// to a whole unit with halves to even. A negative remainder gives a negative share.
ExactNumber institutionShare(const ExactNumber &remainder, const ExactNumber &percent);

// A percentage teacher's due out of the pool left to the percentage teachers: his hours times the pool
// divided by every percentage hour of the class and month, rounded once to a whole unit, halves to even;
// 0 when the class has no percentage hours.
ExactNumber teacherDue(const ExactNumber &pool, const ExactNumber &classHours, const ExactNumber &teacherHours);
// The pool per percentage hour, rounded the same way; 0 without hours.
ExactNumber hourShare(const ExactNumber &pool, const ExactNumber &classHours);

} // namespace qalvor::classremainder
