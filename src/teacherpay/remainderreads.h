#pragma once

#include "teacherpay/classremainder.h"

#include <QList>
#include <QStringList>

namespace qalvor {
class Database;
}

// What the class remainder is computed from, read for many classes and months at once, gathered: the
// month payments by class, month and amount through the index that holds them, and the register lines
// alike counted once. Each stored amount is read once; one that is not a number counts as nothing.
namespace qalvor::classremainder {

// The payments of the given classes and month numbers (every class, every month when none is given).
QList<Payment> readPayments(const Database &db, const QStringList &classes, const QList<int> &months);
// The register lines of the given classes and month numbers (every class, every month when none is
// given), in the registers' reading order.
QList<RegisterLine> readRegisterLines(const Database &db, const QStringList &classes, const QList<int> &months);

} // namespace qalvor::classremainder
