/*
 * Rewrites the ToUnicode maps inside a finished PDF and rebuilds the file around them.
 * withPlainLetters reads the cross-reference table, collects the objects that /ToUnicode entries
 * point at, and copies the objects in file order, passing those maps through rewrittenMap. There a
 * map is split into tokens, read into a TextMap and written out again with plain letters. The new
 * maps differ in length, so the objects' offsets are noted anew and a fresh table is written.
 * Whatever a check does not recognise makes the whole call return its input unchanged.
 */
#include "platform/pdftextmap.h"

#include <QRegularExpression>
#include <QSet>
#include <QString>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace qalvor::reports {
namespace {

// One glyph code of a font and the text it stands for.
using TextMap = std::map<uint, QString>;

// The text a glyph should give back: an Arabic presentation form becomes the letters it shapes (a
// lam-alef ligature two letters); the blank glyph, which the writer finds first under the tab, a blank.
// The readers of this desktop (pdftotext and the viewers built on the same library) turn a right-to-left
// word around glyph by glyph, the letters of one glyph with it: a ligature's letters are given last
// first so that they read in their order.
QString plainLetters(const QString &text)
{
    QString result;
    for (const QChar ch : text) {
        const char16_t code = ch.unicode();
        // The second range stops short of U+FEFF, which is the byte order mark and not a letter
        // shape.
        if ((code >= 0xFB50 && code <= 0xFDFF) || (code >= 0xFE70 && code <= 0xFEFE)) {
            QString letters = QString(ch).normalized(QString::NormalizationForm_KC);
            // The ligature U+FEFB normalises to lam, alef and is stored as alef, lam; a single
            // letter is unaffected.
            std::reverse(letters.begin(), letters.end());
            result += letters;
        } else if (code == u'\t') {
            result += u' ';
        } else {
            result += ch;
        }
    }
    return result;
}

struct Token {
    enum Kind { Hex, Open, Close, Word } kind;
    QByteArray text;
};

std::vector<Token> tokens(const QByteArray &body)
{
    std::vector<Token> found;
    qsizetype at = 0;
    const auto isBlank = [](char ch) { return ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t'; };
    while (at < body.size()) {
        const char ch = body.at(at);
        if (isBlank(ch)) {
            ++at;
        } else if (ch == '<' && body.mid(at, 2) != "<<") {
            const qsizetype end = body.indexOf('>', at);
            if (end < 0)
                return {};
            found.push_back({Token::Hex, body.mid(at + 1, end - at - 1)});
            at = end + 1;
        } else if (ch == '[' || ch == ']') {
            found.push_back({ch == '[' ? Token::Open : Token::Close, QByteArray(1, ch)});
            ++at;
        } else {
            // Stepping past the first character before looking for the end means a word is never
            // empty and the outer loop always moves on, even when that character is itself a '<'.
            const qsizetype start = at++;
            while (at < body.size() && !isBlank(body.at(at)) && body.at(at) != '<' && body.at(at) != '[')
                ++at;
            found.push_back({Token::Word, body.mid(start, at - start)});
        }
    }
    return found;
}

// A glyph code must be exactly four hex digits, the two-byte codes of the <0000> <FFFF> code
// space.
std::optional<uint> codeOf(const Token &token)
{
    bool ok = false;
    const uint code = token.text.toUInt(&ok, 16);
    return ok && token.kind == Token::Hex && token.text.size() == 4 ? std::optional(code) : std::nullopt;
}

// The digits are UTF-16 units of four each, so "06270644" gives two characters. Empty text is
// refused, which is what lets readMap touch the last character of a range's text unchecked.
std::optional<QString> textOf(const Token &token)
{
    if (token.kind != Token::Hex || token.text.size() % 4 != 0 || token.text.isEmpty())
        return std::nullopt;
    QString text;
    for (qsizetype at = 0; at < token.text.size(); at += 4) {
        bool ok = false;
        const uint unit = token.text.mid(at, 4).toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        text += QChar(char16_t(unit));
    }
    return text;
}

// The glyph-to-text entries of a CMap, from its bfchar and bfrange sections.
std::optional<TextMap> readMap(const QByteArray &cmap)
{
    // The section words switch how the hex tokens after them are read. An entry that does not fit
    // its section gives up the whole map, since a partial one would lose the text of some glyphs;
    // a code met twice keeps its later text.
    const std::vector<Token> all = tokens(cmap);
    TextMap map;
    enum { None, Chars, Ranges } section = None;
    std::size_t at = 0;
    const auto hexAt = [&all](std::size_t index) { return index < all.size() && all[index].kind == Token::Hex; };
    while (at < all.size()) {
        const Token &token = all[at];
        if (token.kind == Token::Word) {
            if (token.text == "beginbfchar")
                section = Chars;
            else if (token.text == "beginbfrange")
                section = Ranges;
            else if (token.text == "endbfchar" || token.text == "endbfrange")
                section = None;
            ++at;
            continue;
        }
        if (section == Chars && hexAt(at + 1)) {
            const auto code = codeOf(all[at]);
            const auto text = textOf(all[at + 1]);
            if (!code || !text)
                return std::nullopt;
            map[*code] = *text;
            at += 2;
        } else if (section == Ranges && hexAt(at + 1) && at + 2 < all.size()) {
            const auto low = codeOf(all[at]);
            const auto high = codeOf(all[at + 1]);
            if (!low || !high || *high < *low)
                return std::nullopt;
            if (all[at + 2].kind == Token::Open) {
                // The array form lists one text per code: <0010> <0012> [<0041> <0042> <0043>]
                // needs exactly three, and the closing bracket must follow the last.
                std::size_t item = at + 3;
                for (uint code = *low; code <= *high; ++code, ++item) {
                    const auto text = item < all.size() ? textOf(all[item]) : std::nullopt;
                    if (!text)
                        return std::nullopt;
                    map[code] = *text;
                }
                if (item >= all.size() || all[item].kind != Token::Close)
                    return std::nullopt;
                at = item + 1;
            } else {
                const auto first = textOf(all[at + 2]);
                if (!first)
                    return std::nullopt;
                // A range counts up in the last unit of its text.
                for (uint code = *low; code <= *high; ++code) {
                    // With <0010> <0012> <0041>, code 0x0012 is two past the low end and gets
                    // 0x0043. Codes have four digits at most, so the uint counter cannot wrap.
                    QString text = *first;
                    text.back() = QChar(char16_t(text.back().unicode() + (code - *low)));
                    map[code] = text;
                }
                at += 3;
            }
        } else if (section == None) {
            // Outside a section hex tokens carry no entries, such as the bounds of the code space,
            // and are passed over.
            ++at;
        } else {
            return std::nullopt;
        }
    }
    return map;
}

QByteArray hex(const QString &text)
{
    QByteArray out;
    for (const QChar ch : text)
        out += QByteArray::number(ch.unicode(), 16).rightJustified(4, '0').toUpper();
    return out;
}

// Every entry is written as a bfchar, ranges included, because texts turned into plain letters
// need not count up with their codes any more. The glyph codes themselves stay as they are: the
// pages draw with them.
QByteArray writeMap(const TextMap &map)
{
    QByteArray out = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::vector<std::pair<uint, QString>> entries(map.begin(), map.end());
    // A section holds at most a hundred entries.
    for (std::size_t first = 0; first < entries.size(); first += 100) {
        // 250 entries make sections of 100, 100 and 50; the count in front of each must match its
        // lines.
        const std::size_t last = std::min(entries.size(), first + 100);
        out += QByteArray::number(qulonglong(last - first)) + " beginbfchar\n";
        for (std::size_t i = first; i < last; ++i) {
            out += '<' + QByteArray::number(entries[i].first, 16).rightJustified(4, '0').toUpper() + "> <"
                + hex(plainLetters(entries[i].second)) + ">\n";
        }
        out += "endbfchar\n";
    }
    out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return out;
}

// The object `number` rewritten with a plain-letter map, or nothing when it is not the plain stream
// the writer makes.
std::optional<QByteArray> rewrittenMap(int number, const QByteArray &object)
{
    const QByteArray opening = QByteArray::number(number) + " 0 obj";
    const qsizetype streamAt = object.indexOf("stream\n");
    const qsizetype endAt = object.lastIndexOf("endstream");
    // "endstream" followed by a newline also contains "stream\n", three characters in; in an
    // object without an opening keyword that match lies behind endAt and is refused here.
    if (!object.startsWith(opening) || streamAt < 0 || endAt < streamAt)
        return std::nullopt;
    const QByteArray dictionary = object.mid(opening.size(), streamAt - opening.size());
    // A filtered stream is encoded and could not be read as text. The old dictionary is dropped,
    // only /Length being written anew.
    if (dictionary.contains("/Filter") || !dictionary.contains("/Length"))
        return std::nullopt;
    const QByteArray body = object.mid(streamAt + 7, endAt - streamAt - 7);
    // The two-byte code space is the one writeMap declares and codeOf expects.
    if (!body.contains("<0000> <FFFF>"))
        return std::nullopt;
    const std::optional<TextMap> map = readMap(body);
    if (!map)
        return std::nullopt;
    // /Length counts the map alone, without the newline put before endstream.
    const QByteArray cmap = writeMap(*map);
    return opening + "\n<< /Length " + QByteArray::number(cmap.size()) + " >>\nstream\n" + cmap
        + "\nendstream\nendobj\n";
}

struct XrefEntry {
    int number;
    qsizetype offset;
};

} // namespace

QByteArray withPlainLetters(const QByteArray &pdf)
{
    static const QRegularExpression tail(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
    // Latin-1 turns each byte into one character, so binary data near the end cannot upset the
    // match.
    const QRegularExpressionMatch end = tail.match(QString::fromLatin1(pdf.right(64)));
    if (!end.hasMatch())
        return pdf;
    const qsizetype xrefAt = end.captured(1).toLongLong();
    const qsizetype trailerAt = pdf.indexOf("trailer", xrefAt);
    // A number too large to convert comes back as 0 and is refused here as well.
    if (xrefAt <= 0 || xrefAt >= pdf.size() || !pdf.mid(xrefAt).startsWith("xref") || trailerAt < 0)
        return pdf;

    // The in-use objects and where they start.
    const QList<QByteArray> lines = pdf.mid(xrefAt, trailerAt - xrefAt).split('\n');
    std::vector<XrefEntry> objects;
    QByteArray xrefLines;
    int number = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines.at(i).trimmed().split(' ');
        if (fields.size() == 2) {
            number = fields.at(0).toInt();
        } else if (fields.size() == 3) {
            if (fields.at(2) == "n")
                objects.push_back({number, qsizetype(fields.at(0).toLongLong())});
            ++number;
        } else if (!lines.at(i).trimmed().isEmpty()) {
            return pdf;
        }
    }
    if (objects.empty())
        return pdf;
    // In offset order each object ends where the next one starts, and the last ends at the table.
    std::sort(objects.begin(), objects.end(), [](const XrefEntry &a, const XrefEntry &b) { return a.offset < b.offset; });
    // With all offsets between the file's start and the table, the slices taken below stay inside
    // the body.
    if (objects.front().offset <= 0 || objects.back().offset >= xrefAt)
        return pdf;

    // The fonts' maps; the pages' contents are not read, only searched for the fonts' entries.
    QSet<int> maps;
    const QByteArray key = "/ToUnicode ";
    for (qsizetype at = pdf.indexOf(key); at >= 0 && at < xrefAt; at = pdf.indexOf(key, at + key.size())) {
        const qsizetype end = pdf.indexOf(" 0 R", at);
        bool ok = false;
        // "/ToUnicode 15 0 R" gives 15. Fonts may share a map, hence the set.
        const int object = end < 0 ? 0 : pdf.mid(at + key.size(), end - at - key.size()).toInt(&ok);
        if (!ok)
            return pdf;
        maps.insert(object);
    }
    if (maps.isEmpty())
        return pdf;

    QByteArray out = pdf.left(objects.front().offset);
    std::map<int, qsizetype> placed;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const qsizetype next = i + 1 < objects.size() ? objects[i + 1].offset : xrefAt;
        const QByteArray object = pdf.mid(objects[i].offset, next - objects[i].offset);
        // The offset is noted before the object is appended, while out.size() is still its start.
        placed[objects[i].number] = out.size();
        if (maps.contains(objects[i].number)) {
            const std::optional<QByteArray> rewritten = rewrittenMap(objects[i].number, object);
            // One unreadable map drops all the work so far, so a file is never half converted.
            if (!rewritten)
                return pdf;
            out += *rewritten;
        } else {
            out += object;
        }
    }

    static const QRegularExpression size(QStringLiteral("/Size (\\d+)"));
    const QByteArray trailer = pdf.mid(trailerAt, pdf.lastIndexOf("startxref") - trailerAt);
    const int count = size.match(QString::fromLatin1(trailer)).captured(1).toInt();
    // The table must reach the highest object number; a trailer without /Size counts as 0 and ends
    // here too.
    if (count <= placed.rbegin()->first)
        return pdf;
    const qsizetype newXref = out.size();
    out += "xref\n0 " + QByteArray::number(count) + '\n';
    for (int object = 0; object < count; ++object) {
        const auto found = placed.find(object);
        // Each entry must be exactly 20 bytes, for readers find an object's entry by multiplying.
        // Numbers that have no object are written as free.
        out += found == placed.end() ? QByteArray("0000000000 65535 f \n")
                                     : QByteArray::number(qlonglong(found->second)).rightJustified(10, '0') + " 00000 n \n";
    }
    // Objects kept their numbers, so the references in the old trailer still hold and it is copied
    // whole.
    out += trailer + "startxref\n" + QByteArray::number(qlonglong(newXref)) + "\n%%EOF\n";
    return out;
}

} // namespace qalvor::reports
