/*
 * Keeps one fixed list of hour texts and turns an entry of it into a number that rises in list
 * order.
 */
#include "core/schoolhours.h"

namespace qalvor::schoolhours {

const QStringList &hourTexts()
{
    static const QStringList hours{QStringLiteral("08"), QStringLiteral("09"), QStringLiteral("10"),
                                   QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"),
                                   QStringLiteral("14"), QStringLiteral("15"), QStringLiteral("16"),
                                   QStringLiteral("17"), QStringLiteral("18"), QStringLiteral("19"),
                                   QStringLiteral("20"), QStringLiteral("21"), QStringLiteral("22"),
                                   QStringLiteral("23"), QStringLiteral("00")};
    return hours;
}

std::optional<int> hourValue(const QString &hour)
{
    // The text must match an entry exactly, so "8" and "24" give none although both would parse.
    if (!hourTexts().contains(hour))
        return std::nullopt;
    const int value = hour.toInt();
    // "00" parses to 0 and becomes 24, which ranks it after "23".
    return value == 0 ? 24 : value;
}

} // namespace qalvor::schoolhours
