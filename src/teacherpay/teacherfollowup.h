#pragma once

#include "core/exactnumber.h"

#include <QDate>
#include <QList>
#include <QString>

namespace qalvor {
class YearDatabase;
}

// The follow-up corner: for a period, what each teacher earned by the lines entered in it (hourly and
// monthly pay, and only the bonuses and arrears of percentage lines), what the cash box paid him in
// it, and the difference.
namespace qalvor::teacherpay {

struct Balance {
    QString ser;
    QString nom;
    ExactNumber due;
    ExactNumber paid;

    ExactNumber balance() const { return due - paid; }
};

// Every teacher, deleted ones too, whose due in the period is not 0, the largest due first (equal dues
// in table order). A period that ends before it starts lists nobody.
QList<Balance> balancesBetween(YearDatabase &year, const QDate &from, const QDate &to);

} // namespace qalvor::teacherpay
