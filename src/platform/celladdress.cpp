/*
 * Turns cell names into row and column numbers and back, counting column letters in base 26
 * without a zero: "A" is 1, "Z" 26, "AA" 27.
 */
#include "platform/celladdress.h"

namespace qalvor::xlsx {

bool isValidPosition(int row, int column)
{
    return row >= 1 && row <= kMaxRow && column >= 1 && column <= kMaxColumn;
}

std::optional<CellPosition> parseCellName(QStringView name)
{
    qsizetype i = 0;
    long long column = 0;
    for (; i < name.size() && i < 4; ++i) {
        const char16_t c = name[i].toUpper().unicode();
        if (c < u'A' || c > u'Z')
            break;
        column = column * 26 + (c - u'A' + 1);
    }
    if (i == 0 || i == name.size() || name[i] == u'0')
        return std::nullopt;
    long long row = 0;
    for (qsizetype j = i; j < name.size(); ++j) {
        const char16_t c = name[j].unicode();
        // Eight digits at most keep the row within an int for the range check below.
        if (c < u'0' || c > u'9' || j - i >= 8)
            return std::nullopt;
        row = row * 10 + (c - u'0');
    }
    if (!isValidPosition(int(row), int(column)))
        return std::nullopt;
    return CellPosition{int(row), int(column)};
}

QString cellName(int row, int column)
{
    QString letters;
    // Taking one off first lets Z end a round: 28 gives B, then 1 gives A, so "AB".
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

} // namespace qalvor::xlsx
