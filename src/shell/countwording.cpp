/*
 * Splits a record count into two label texts that agree in Arabic.
 */
#include "shell/countwording.h"

namespace qalvor::shell {

QString countNounAtStart()
{
    return QStringLiteral("سجلا");
}

CountWording countWording(qint64 total)
{
    const QString number = QString::number(total);
    if (total <= 0)
        return {number, countNounAtStart()};
    if (total == 1)
        return {QStringLiteral("سجلا "), QStringLiteral("واحدا ")};
    if (total == 2)
        return {QStringLiteral("سجلان "), QStringLiteral("اثنان ")};
    // Only the last two digits decide: 105 gives "05", so 5 and the plural; 111 gives 11 and the
    // singular.
    const int agreement = number.size() <= 2 ? number.toInt() : number.right(2).toInt();
    const bool plural = agreement >= 3 && agreement <= 10;
    return {number, plural ? QStringLiteral("سجلات ") : QStringLiteral("سجلا ")};
}

} // namespace qalvor::shell
