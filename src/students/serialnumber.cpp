/*
 * Reads typed or stored numbers without a failure path, so callers compare plain values.
 */
#include "students/serialnumber.h"

namespace qalvor::students {

qint64 leadingNumber(const QString &text)
{
    constexpr qint64 kCap = 999999999999999LL;
    qint64 value = 0;
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        value = value * 10 + (text.at(i).unicode() - u'0');
        // Checked after each digit, so value * 10 cannot overflow.
        if (value > kCap)
            return kCap;
    }
    return value;
}

} // namespace qalvor::students
