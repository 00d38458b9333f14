#pragma once

#include "accounting/classrevenue.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace qalvor {
class YearDatabase;
}

namespace qalvor::accounting {

// What the accounting page shows when it opens.
struct FrameStart {
    Period period;       // the top bar: the school year, today to today while its start is unset
    ExactNumber percent; // the institution percent, as every page that splits a class remainder reads it
    QStringList classes; // the active classes, in name order
    // The school year the month of the one-month view is placed in: the calendar years of its first
    // and last day.
    int firstYear = 0;
    int secondYear = 0;
};

// Throws DatabaseError when the year cannot be read.
FrameStart frameStart(YearDatabase &year, const QDate &today);

} // namespace qalvor::accounting
