/*
 * Judges whether a text can be stored and folds line breaks into blanks, walking the text one
 * UTF-16 unit at a time.
 */
#include "core/storabletext.h"

namespace qalvor {
namespace {

bool isRefusedControl(char16_t c)
{
    if (c == u'\t' || c == u'\n' || c == u'\r')
        return false;
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

} // namespace

bool isStorableText(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 == text.size() || !QChar::isLowSurrogate(text[i + 1].unicode()))
                return false;
            // Steps over the low half just checked; the next round would otherwise meet it alone
            // and refuse a valid pair.
            ++i;
        } else if (QChar::isLowSurrogate(c) || isRefusedControl(c)) {
            return false;
        }
    }
    return true;
}

QString oneLine(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool lineBreak = c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
        // The CR of a pair is dropped and its LF gives the blank: "a\r\nb" becomes "a b", while
        // "a\n\nb" keeps two blanks.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue;
        out += lineBreak ? QChar(u' ') : c;
    }
    return out;
}

} // namespace qalvor
