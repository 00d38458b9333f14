#pragma once

#include "core/exactnumber.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qalvor {
class YearDatabase;
}

// The pay corner's lookup and what the school owes a teacher for the whole year: his hourly and
// monthly lines' pay, and his share of each class remainder where he has percentage lines. Never
// stored: computed afresh from the registers and the students' payments at every showing.
namespace qalvor::teacherpay {

struct FoundTeacher {
    QString ser;
    QString nom;
    QString tel;
};

// The first active teacher whose serial is the typed text, as text or as a number ("123" finds
// "0000123"); by phone, the first active one whose phone is exactly the text.
std::optional<FoundTeacher> teacherBySerial(YearDatabase &year, const QString &typed);
std::optional<FoundTeacher> teacherByPhone(YearDatabase &year, const QString &phone);

// One class and month where the teacher has percentage lines, with his hours there summed.
struct PercentageRow {
    int month = 0;
    QString cla;
    ExactNumber students;     // the class's month payments, registration aside
    ExactNumber teachers;     // the line pay of its hourly and monthly lines
    ExactNumber remainder;
    ExactNumber institution;
    ExactNumber pool;         // left to the percentage teachers
    ExactNumber classHours;   // every percentage hour of the class and month
    ExactNumber hourShare;
    ExactNumber teacherHours;
    ExactNumber due;
};

struct Dues {
    ExactNumber hourly;
    ExactNumber monthly;
    ExactNumber percentage;
    QList<PercentageRow> rows; // in the order the teacher's lines come (month number, then as added)

    ExactNumber total() const { return hourly + monthly + percentage; }
};

// The teacher's dues at the institution's percent. Bonuses and arrears of percentage lines count for
// nothing here.
Dues duesOf(YearDatabase &year, const QString &ser, const ExactNumber &percent);

// The eleven cells of a details row, as the grid and its printout show them.
QStringList cellsOf(const PercentageRow &row);

// The sum of the dues of the rows whose month cell reads `month`.
ExactNumber monthTotal(const QList<PercentageRow> &rows, const QString &month);

} // namespace qalvor::teacherpay
