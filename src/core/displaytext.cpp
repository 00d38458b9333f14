#include "core/displaytext.h"

#include <QDate>

namespace qalvor {
namespace {

constexpr char16_t kLeftToRightIsolate = 0x2066;
constexpr char16_t kFirstIsolate = 0x2066;  // LRI, RLI, FSI
constexpr char16_t kLastIsolate = 0x2068;
constexpr char16_t kPopIsolate = 0x2069;

bool isDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

bool isSeparator(QChar ch)
{
    return QStringView(u" .,:/+-").contains(ch);
}

qsizetype digitRun(const QString &text, qsizetype at)
{
    qsizetype end = at;
    while (end < text.size() && isDigit(text.at(end)))
        ++end;
    return end - at;
}

// A sign belongs to the number when it starts the text or follows a blank.
bool isSignOf(const QString &text, qsizetype at)
{
    return at > 0 && (text.at(at - 1) == u'-' || text.at(at - 1) == u'+')
        && (at == 1 || text.at(at - 2).isSpace());
}

} // namespace

QString isolateNumbers(const QString &text)
{
    // Scanned by hand: every cell of every report passes here.
    QString result;
    qsizetype copied = 0;
    qsizetype at = 0;
    int depth = 0;
    while (at < text.size()) {
        const char16_t ch = text.at(at).unicode();
        if (ch >= kFirstIsolate && ch <= kLastIsolate)
            ++depth;
        else if (ch == kPopIsolate && depth > 0)
            --depth;
        if (depth > 0 || !isDigit(text.at(at))) {
            ++at;
            continue;
        }
        const qsizetype start = isSignOf(text, at) ? at - 1 : at;
        qsizetype end = at + 1;
        for (qsizetype next = at + 1; next < text.size() && (isDigit(text.at(next)) || isSeparator(text.at(next))); ++next) {
            if (isDigit(text.at(next)))
                end = next + 1;
        }
        // A digit inside a word ("2AS", "B12") belongs to the word; a lone whole number ("20") keeps its
        // order anyway: only numbers of several parts or with a sign turn around.
        const bool inWord = (start > 0 && text.at(start - 1).isLetter()) || (end < text.size() && text.at(end).isLetter());
        const bool onePart = start == at && end - at == digitRun(text, at);
        if (inWord || onePart) {
            at = end;
            continue;
        }
        result += QStringView(text).mid(copied, start - copied);
        result += QChar(kLeftToRightIsolate);
        result += QStringView(text).mid(start, end - start);
        result += QChar(kPopIsolate);
        copied = at = end;
    }
    if (copied == 0)
        return text;
    result += QStringView(text).mid(copied);
    return result;
}

QString shownDay(const QString &iso)
{
    const QDate date = QDate::fromString(iso, Qt::ISODate);
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : iso;
}

} // namespace qalvor
