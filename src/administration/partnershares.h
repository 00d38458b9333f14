#pragma once

#include <QList>
#include <QStringList>

// The partners' shares: what is already given and what is still free to give.
namespace qalvor::administration {

// The sum of the shares, rounded to one decimal, in the shortest number form; a share that is not a
// number counts as 0.
QString usedShare(const QStringList &shares);
// The shares still free: 0, 0.1, 0.2 … up to 100 minus the used share; empty when more than 100 is used.
QStringList freeShares(const QString &used);

} // namespace qalvor::administration
