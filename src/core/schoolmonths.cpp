/*
 * Maps month names to numbers and back by scanning one shared list, so the two directions cannot
 * disagree.
 */
#include "core/schoolmonths.h"

namespace qalvor::schoolmonths {

const QList<Month> &months()
{
    // Built once, on the first call, so the returned reference stays valid afterwards. Position 0
    // holds month 10 and position 3 month 1: a position is not a month number.
    static const QList<Month> all{
        {QStringLiteral("اكتوبر"), 10},
        {QStringLiteral("نوفمبر"), 11},
        {QStringLiteral("ديسمبر"), 12},
        {QStringLiteral("يناير"), 1},
        {QStringLiteral("فبراير"), 2},
        {QStringLiteral("مارس"), 3},
        {QStringLiteral("ابريل"), 4},
        {QStringLiteral("مايو"), 5},
        {QStringLiteral("يونيو"), 6},
        {QStringLiteral("يوليو"), 7},
        {QStringLiteral("أغسطس"), 8},
        {QStringLiteral("سبتمبر"), 9},
    };
    return all;
}

std::optional<int> numberOf(const QString &name)
{
    for (const Month &month : months()) {
        // Names are compared exactly; another spelling of the same month finds nothing.
        if (month.name == name)
            return month.number;
    }
    return std::nullopt;
}

QString nameOf(int number)
{
    for (const Month &month : months()) {
        if (month.number == number)
            return month.name;
    }
    return QString();
}

} // namespace qalvor::schoolmonths
