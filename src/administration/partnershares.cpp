#include "administration/partnershares.h"

#include "core/exactnumber.h"

#include <algorithm>

namespace qalvor::administration {

QString usedShare(const QStringList &shares)
{
    ExactNumber total;
    for (const QString &share : shares)
        total = total + ExactNumber::read(share).value_or(ExactNumber());
    return total.roundedHalfEven(1).toText();
}

QStringList freeShares(const QString &used)
{
    const ExactNumber free = ExactNumber(100) - ExactNumber::read(used).value_or(ExactNumber());
    // Tenths of a percent: the list steps by 0.1. A damaged stored total never offers more than the
    // whole 100 %, nor a list that would take ages to build.
    const ExactNumber bounded = std::min(free, ExactNumber(100));
    const long long tenths = (bounded * ExactNumber(10)).roundedHalfEven(0).cents() / 100;
    QStringList values;
    for (long long k = 0; k <= tenths; ++k)
        values << ExactNumber::fromCents(k * 10).toText();
    return values;
}

} // namespace qalvor::administration
