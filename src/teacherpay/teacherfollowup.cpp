/*
 * Sets what teachers earned in a period against what they were paid in it. Register lines and pay
 * slips of the period are each summed by serial, and the teacher table then joins the two sums and
 * supplies the names.
 */
#include "teacherpay/teacherfollowup.h"

#include "core/yeardatabase.h"

#include "teacherpay/teacherpaystorage.h"
#include "teachers/registerstorage.h"
#include "teachers/teacherstorage.h"

#include <QHash>

#include <algorithm>

namespace qalvor::teacherpay {
namespace {

ExactNumber amount(const QString &text)
{
    return ExactNumber::read(text).value_or(ExactNumber());
}

} // namespace

QList<Balance> balancesBetween(YearDatabase &year, const QDate &from, const QDate &to)
{
    const Database &db = year.cont1();
    QHash<QString, ExactNumber> due;
    for (const teachers::registers::storage::DatedPay &line : teachers::registers::storage::payDatedIn(db, from, to))
        due[line.ser] = due.value(line.ser) + amount(line.tot) + amount(line.prm) + amount(line.rtr);
    // Payments alone never list a teacher, since the loop below asks for a due other than zero, so
    // the pay slips need not be read.
    if (due.isEmpty())
        return {};
    QHash<QString, ExactNumber> paid;
    for (const TeacherPayRow &row : paysBetween(db, from, to))
        paid[row.ser] = paid.value(row.ser) + amount(row.mon);

    QList<Balance> balances;
    for (const teachers::storage::TeacherRow &teacher : teachers::storage::allTeachers(db)) {
        // A serial without lines gives zero here and is passed over; one without payments is
        // listed with zero paid.
        const ExactNumber earned = due.value(teacher.ser);
        if (!earned.isZero())
            balances << Balance{teacher.ser, teacher.nom, earned, paid.value(teacher.ser)};
    }
    std::stable_sort(balances.begin(), balances.end(), [](const Balance &a, const Balance &b) { return a.due > b.due; });
    return balances;
}

} // namespace qalvor::teacherpay
