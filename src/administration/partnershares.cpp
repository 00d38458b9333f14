#include "administration/partnershares.h"

#include "core/exactnumber.h"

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
    // Tenths of a percent: the list steps by 0.1.
    const long long tenths = (free * ExactNumber(10)).roundedHalfEven(0).cents() / 100;
    QStringList values;
    for (long long k = 0; k <= tenths; ++k)
        values << ExactNumber::fromCents(k * 10).toText();
    return values;
}

} // namespace qalvor::administration
