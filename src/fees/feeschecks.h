#pragma once

#include "fees/feesaccount.h"

#include <optional>

namespace qalvor {
class Database;
}

// The checks a fee save and a receipt deletion make on the stored account inside their transaction,
// so that a month never loses its due whatever the screen showed.
namespace qalvor::fees {

// The receipt number typed: a whole number written with digits only (blanks around aside). Anything
// else, an empty box included, is refused.
std::optional<qint64> receiptNumber(const QString &typed);

// Refuses (with the message the screen gives) a pending line that would record a second first payment
// of its month for the serial, or take the month beyond its due. Each line is stored with the due it
// was added with: a due above 0 is the month's first payment.
std::optional<QString> pendingRefusal(const Database &db, const QString &serial, const QList<PendingLine> &lines);

// The message when the receipt holds the first payment of a month that a later receipt paid again:
// the later receipt goes first. Nothing when the receipt may go.
std::optional<QString> deletionRefusal(const Database &db, const QString &rec);

} // namespace qalvor::fees
