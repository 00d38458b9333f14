/*
 * Converts the digits first, then replaces letter variants in place, one character for one. Both
 * the stored text and the typed text must be folded for a comparison to match.
 */
#include "core/searchfolding.h"

#include "core/numberreading.h"

namespace qalvor {

QString foldForSearch(QStringView text)
{
    QString out = latinDigits(text);
    for (QChar &c : out) {
        switch (c.unicode()) {
        case 0x0622: // آ
        case 0x0623: // أ
        case 0x0625: // إ
        case 0x0671: // ٱ
            c = QChar(0x0627);
            break;
        case 0x0629: // ة
            c = QChar(0x0647);
            break;
        case 0x0649: // ى
            c = QChar(0x064A);
            break;
        default:
            break;
        }
    }
    return out;
}

} // namespace qalvor
