#include "core/displaytext.h"

#include <QDate>
#include <QFontMetricsF>
#include <QTextBoundaryFinder>

namespace qalvor {
namespace {

constexpr char16_t kLeftToRightIsolate = 0x2066;
constexpr char16_t kFirstIsolate = 0x2066;  // LRI, RLI, FSI
constexpr char16_t kLastIsolate = 0x2068;
constexpr char16_t kPopIsolate = 0x2069;
constexpr char16_t kWordJoiner = 0x2060;
constexpr char16_t kZeroWidthSpace = 0x200B;
constexpr char16_t kNoBreakSpace = 0x00A0;

bool isDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

bool isSeparator(QChar ch)
{
    return QStringView(u" .,:/+-_").contains(ch);
}

qsizetype digitRun(const QString &text, qsizetype at)
{
    qsizetype end = at;
    while (end < text.size() && isDigit(text.at(end)))
        ++end;
    return end - at;
}

// A sign belongs to the number unless a letter or a digit stands just before it: "ب-5" is a word and
// its number, "3-5" a range.
bool isSignOf(const QString &text, qsizetype at)
{
    return at > 0 && (text.at(at - 1) == u'-' || text.at(at - 1) == u'+')
        && (at == 1 || !text.at(at - 2).isLetterOrNumber());
}

// Where the isolate opened at `open` is closed: its closing mark, or the end of the text.
qsizetype isolateEnd(const QString &text, qsizetype open)
{
    int depth = 0;
    for (qsizetype at = open; at < text.size(); ++at) {
        const char16_t ch = text.at(at).unicode();
        if (ch >= kFirstIsolate && ch <= kLastIsolate)
            ++depth;
        else if (ch == kPopIsolate && --depth == 0)
            return at;
    }
    return text.size();
}

// A name wider than a line: a break may come between any two of its letters, but never just after a
// slash.
QString breakableAnywhere(QStringView name)
{
    QString plain = name.toString();
    plain.remove(QChar(kWordJoiner));
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, plain);
    QString broken;
    qsizetype from = 0;
    for (qsizetype to = letters.toNextBoundary(); to > 0; from = to, to = letters.toNextBoundary()) {
        if (from > 0)
            broken += QChar(plain.at(from - 1) == u'/' ? kWordJoiner : kZeroWidthSpace);
        broken += QStringView(plain).mid(from, to - from);
    }
    return broken;
}

// The inside of a left-to-right run laid out for lines `lineWidth` wide (see pathsFittedTo).
QString fittedRun(QStringView run, const QFontMetricsF &metrics, qreal lineWidth)
{
    if (metrics.horizontalAdvance(run.toString()) <= lineWidth)
        return run.toString().remove(QChar(kZeroWidthSpace));
    QString fitted;
    const QList<QStringView> names = run.split(QChar(kZeroWidthSpace));
    for (qsizetype at = 0; at < names.size(); ++at) {
        if (at > 0)
            fitted += QChar(kZeroWidthSpace);
        const QStringView name = names.at(at);
        fitted += metrics.horizontalAdvance(name.toString()) <= lineWidth ? name.toString() : breakableAnywhere(name);
    }
    return fitted;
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

QString leftToRightPath(const QString &path)
{
    // A line may break after a slash, a hyphen or a blank: a word joiner after every sign and a blank
    // that does not break leave it no place to break there, and a zero-width space before each slash
    // but the first gives it its one place. None of them shows.
    QString kept;
    kept.reserve(path.size() * 3 + 2);
    kept += QChar(kLeftToRightIsolate);
    for (qsizetype at = 0; at < path.size(); ++at) {
        const QChar ch = path.at(at);
        if (ch == u' ') {
            kept += QChar(kNoBreakSpace);
            continue;
        }
        if (ch == u'/' && at > 0)
            kept += QChar(kZeroWidthSpace);
        kept += ch;
        if (!ch.isLetterOrNumber() && at + 1 < path.size())
            kept += QChar(kWordJoiner);
    }
    kept += QChar(kPopIsolate);
    return kept;
}

QString pathsFittedTo(const QString &shown, const QFontMetricsF &metrics, qreal lineWidth)
{
    QString fitted;
    qsizetype copied = 0;
    for (qsizetype at = shown.indexOf(QChar(kLeftToRightIsolate)); at >= 0;
         at = shown.indexOf(QChar(kLeftToRightIsolate), at)) {
        const qsizetype end = isolateEnd(shown, at);
        fitted += QStringView(shown).mid(copied, at + 1 - copied);
        fitted += fittedRun(QStringView(shown).mid(at + 1, end - at - 1), metrics, lineWidth);
        copied = at = end;
    }
    if (copied == 0)
        return shown;
    fitted += QStringView(shown).mid(copied);
    return fitted;
}

QString withoutDisplayMarks(const QString &shown)
{
    QString plain;
    plain.reserve(shown.size());
    for (const QChar ch : shown) {
        const char16_t code = ch.unicode();
        if (code == kWordJoiner || code == kZeroWidthSpace || (code >= kFirstIsolate && code <= kPopIsolate))
            continue;
        plain += code == kNoBreakSpace ? QChar(u' ') : ch;
    }
    return plain;
}

QString shownDay(const QString &iso)
{
    const QDate date = QDate::fromString(iso, Qt::ISODate);
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : iso;
}

} // namespace qalvor
