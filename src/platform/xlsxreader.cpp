/*
 * Turns the first worksheet of an .xlsx package into a hash of cell values.
 * XlsxSheet::readFirstSheet drives the work: it opens the zip, follows the relationships from the
 * package to the workbook and on to the sheet, loads the shared strings, then lets
 * XlsxSheetBuilder walk the sheet's XML and fill the hash. The shared strings must be loaded
 * before the sheet, because cells refer to them by index. One Refusal, made from the file's name,
 * is passed by reference through the helpers and turns what they find wrong into a
 * SpreadsheetError.
 */
#include "platform/xlsxreader.h"

#include "core/numberreading.h"
#include "platform/celladdress.h"
#include "platform/spreadsheeterror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <QXmlStreamReader>

#include <zip.h>

#include <algorithm>
#include <optional>

namespace qalvor {
namespace {

// Bytes inflated per step; a part that declares too small a size passes the budget by at most one
// such step before it is refused.
constexpr qint64 kChunk = 64 * 1024;

struct Relationship {
    QString id;
    QString type;
    QString target; // a part name inside the archive
};

// Says what is wrong with the file being read, always naming it.
class Refusal {
public:
    explicit Refusal(QString fileName)
        : m_fileName(std::move(fileName))
    {
    }

    // Never returns, like the two below, so callers need no return after it, even in a function
    // that gives a value. Both strings go into one arg() call, so a "%2" inside a file name is not
    // taken for a placeholder.
    [[noreturn]] void damaged(const QString &detail) const
    {
        throw SpreadsheetError(QStringLiteral("%1 is not a readable spreadsheet workbook (.xlsx): %2")
                                   .arg(m_fileName, detail));
    }
    [[noreturn]] void tooLarge(const QString &detail) const
    {
        throw SpreadsheetError(QStringLiteral("%1 is too large to read: %2").arg(m_fileName, detail));
    }
    [[noreturn]] void unreadable(const QString &detail) const
    {
        throw SpreadsheetError(QStringLiteral("Cannot read %1: %2").arg(m_fileName, detail));
    }

private:
    QString m_fileName;
};

// The parts of a zip archive, read within one budget of uncompressed bytes: a declared size over the
// budget is refused before anything is inflated, and the inflated bytes are counted as they come, since
// a declared size can lie.
class ZipArchive {
public:
    ZipArchive(const QString &path, qint64 budget, const Refusal &refuse)
        : m_budget(budget)
        , m_refuse(refuse)
    {
        int error = 0;
        // ZIP_CHECKCONS makes libzip refuse an archive whose structure is inconsistent, instead of
        // reading what it can. If a refusal below throws, the destructor does not run, and there
        // is no open archive to release.
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
        if (m_zip)
            return;
        // Each case ends in a call that throws, so none falls through to the next.
        switch (error) {
        case ZIP_ER_NOENT:
            refuse.unreadable(QStringLiteral("the file does not exist"));
        case ZIP_ER_OPEN:
        case ZIP_ER_READ:
        case ZIP_ER_MEMORY:
            refuse.unreadable(QStringLiteral("the file cannot be opened"));
        default:
            refuse.damaged(QStringLiteral("the file is damaged or is not a zip archive"));
        }
    }
    // Closes the archive without writing anything back, which fits one opened read-only.
    ~ZipArchive() { zip_discard(m_zip); }
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    // The part's bytes; std::nullopt when the archive has no such part.
    std::optional<QByteArray> read(const QString &name)
    {
        // Part names are case-insensitive in an Office package.
        const zip_int64_t index = zip_name_locate(m_zip, name.toUtf8().constData(), ZIP_FL_NOCASE);
        // Absence is no fault at this level: the caller decides whether the part is required or
        // has a default.
        if (index < 0)
            return std::nullopt;
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &stat) != 0)
            m_refuse.damaged(QStringLiteral("the part %1 cannot be read").arg(name));
        // The cast to unsigned holds as long as the budget starts at zero or more, since read()
        // never takes off more than what is left.
        if ((stat.valid & ZIP_STAT_SIZE) && stat.size > zip_uint64_t(m_budget))
            tooLarge(name);
        zip_file_t *file = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
        if (!file)
            m_refuse.damaged(QStringLiteral("the part %1 cannot be opened").arg(name));
        QByteArray bytes;
        // Reserved only after the check above, so a false declared size cannot ask for more memory
        // than the budget allows.
        if (stat.valid & ZIP_STAT_SIZE)
            bytes.reserve(qsizetype(stat.size));
        QByteArray chunk(kChunk, Qt::Uninitialized);
        for (;;) {
            const zip_int64_t got = zip_fread(file, chunk.data(), zip_uint64_t(chunk.size()));
            if (got < 0) {
                zip_fclose(file);
                m_refuse.damaged(QStringLiteral("the part %1 is damaged").arg(name));
            }
            if (got == 0)
                break;
            // Tested before the append, so the buffer never grows past the budget. The handle is a
            // plain pointer, so it has to be closed by hand before each throw.
            if (bytes.size() + got > m_budget) {
                zip_fclose(file);
                tooLarge(name);
            }
            bytes.append(chunk.constData(), qsizetype(got));
        }
        if (zip_fclose(file) != 0)
            m_refuse.damaged(QStringLiteral("the part %1 is damaged").arg(name));
        // The budget is shared by all reads from this archive: of 50 MiB, a part of 30 MiB leaves
        // 20 MiB for the rest. A part read twice is charged twice.
        m_budget -= bytes.size();
        return bytes;
    }

private:
    [[noreturn]] void tooLarge(const QString &name) const
    {
        m_refuse.tooLarge(QStringLiteral("the part %1 unpacks beyond the limit").arg(name));
    }

    zip_t *m_zip = nullptr;
    qint64 m_budget;
    // Held by reference, so the Refusal must outlive the archive.
    const Refusal &m_refuse;
};

// An Office package's XML never carries a document type declaration; one that does is refused, so
// that no entity is ever expanded.
void checkToken(const QXmlStreamReader &xml, const Refusal &refuse, const QString &part)
{
    // Has to run after each readNext() of a parsing loop. The declaration can only come before the
    // root element, so the part is refused before any of its content is used.
    if (xml.tokenType() == QXmlStreamReader::DTD)
        refuse.damaged(QStringLiteral("the part %1 declares a document type").arg(part));
}

// On malformed XML atEnd() turns true and a parsing loop just stops, as at a proper end. This
// check tells the two apart, so it must follow the loop before its result is used.
void checkEnd(const QXmlStreamReader &xml, const Refusal &refuse, const QString &part)
{
    if (xml.hasError())
        refuse.damaged(QStringLiteral("the part %1 is not well-formed XML (%2)").arg(part, xml.errorString()));
}

// The folder of a part, with its trailing "/": "xl/" for "xl/workbook.xml".
QString folderOf(const QString &part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    // A part in the root of the package has no slash and gives an empty folder.
    return slash < 0 ? QString() : part.left(slash + 1);
}

QString relationshipsOf(const QString &part)
{
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". The empty name stands for the package
    // itself and gives "_rels/.rels".
    return folderOf(part) + QStringLiteral("_rels/") + part.mid(folderOf(part).size()) + QStringLiteral(".rels");
}

QList<Relationship> readRelationships(const QByteArray &bytes, const QString &sourcePart, const Refusal &refuse)
{
    // Only needed to name the part in messages; the bytes were read by the caller.
    const QString part = relationshipsOf(sourcePart);
    QList<Relationship> found;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        checkToken(xml, refuse, part);
        if (!xml.isStartElement() || xml.name() != u"Relationship")
            continue;
        const auto attributes = xml.attributes();
        // An external target is an address outside the package, not a part name, so it must not be
        // resolved as one.
        if (attributes.value(QLatin1String("TargetMode")) == u"External")
            continue;
        const QString target = attributes.value(QLatin1String("Target")).toString();
        // A leading "/" counts from the package root, anything else from the source part's folder.
        // From "xl/workbook.xml", "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml" and
        // "../a.xml" becomes "a.xml", the form in which the archive lists its parts.
        const QString resolved = target.startsWith(u'/') ? target.mid(1)
                                                         : QDir::cleanPath(folderOf(sourcePart) + target);
        found.append({attributes.value(QLatin1String("Id")).toString(), attributes.value(QLatin1String("Type")).toString(), resolved});
    }
    checkEnd(xml, refuse, part);
    return found;
}

// Compares only the end of the type, because the strict and the transitional variants of the
// format use different addresses before it. The "/" that callers put in front makes the whole last
// segment match. The first match wins.
std::optional<Relationship> relationshipOfType(const QList<Relationship> &relationships, QStringView typeEnd)
{
    for (const auto &relationship : relationships)
        if (relationship.type.endsWith(typeEnd))
            return relationship;
    return std::nullopt;
}

// The relationship id of the workbook's first sheet in tab order.
QString firstSheetId(const QByteArray &bytes, const QString &part, const Refusal &refuse)
{
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        checkToken(xml, refuse, part);
        // name() leaves out any prefix, so "x:sheet" matches too. The <sheet> elements stand in
        // tab order, so the first one decides and the loop never passes it: it either returns the
        // id or refuses the file.
        if (!xml.isStartElement() || xml.name() != u"sheet")
            continue;
        // The id lives in the relationships namespace, whatever prefix the file gives it.
        for (const auto &attribute : xml.attributes())
            if (attribute.name() == u"id" && !attribute.namespaceUri().isEmpty())
                return attribute.value().toString();
        refuse.damaged(QStringLiteral("the first sheet has no relationship"));
    }
    // Comes before the refusal below, so that a broken part is reported as broken and not as a
    // workbook without sheets.
    checkEnd(xml, refuse, part);
    refuse.damaged(QStringLiteral("the workbook has no sheet"));
}

// Texts in the file escape characters that XML cannot carry as "_xHHHH_".
QString unescaped(const QString &text)
{
    // Most texts hold no escape and are returned without a copy being built.
    if (!text.contains(u"_x"))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An escape is seven characters: "_x" at i, four digits from i + 2 and the closing "_" at
        // i + 6. "a_x0041_b" gives "aAb".
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            bool ok = false;
            const ushort code = text.mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                // With the loop's own step this passes all seven characters. What was decoded is
                // not looked at again, so "_x005F_x0041_" gives the literal text "_x0041_" and not
                // "A".
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The text of a rich-text container (<si> of the shared strings, <is> of an inline string): its <t>
// elements, runs included, without the phonetic guides.
QString richText(QXmlStreamReader &xml, const XlsxLimits &limits, const Refusal &refuse, const QString &part)
{
    // The reader stands on the container's start element here and on its end element at return, so
    // the caller's loop goes on with the next sibling. The name is kept because either kind of
    // container may be passed.
    const QString container = xml.name().toString();
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        checkToken(xml, refuse, part);
        if (xml.isEndElement() && xml.name() == container)
            break;
        if (!xml.isStartElement())
            continue;
        // readElementText() reads through the closing tag. The phonetic elements must be skipped
        // whole, because <rPh> has a <t> of its own that would otherwise be added to the text.
        if (xml.name() == u"t")
            text += xml.readElementText();
        else if (xml.name() == u"rPh" || xml.name() == u"phoneticPr")
            xml.skipCurrentElement();
    }
    checkEnd(xml, refuse, part);
    text = unescaped(text);
    // Measured after unescaping, so an escape counts as the one character it stands for.
    if (text.size() > limits.maxCellText)
        refuse.tooLarge(QStringLiteral("a text is longer than %1 characters").arg(limits.maxCellText));
    return text;
}

// A text's place in the list is the index that cells use, so an empty <si/> must be added too;
// leaving it out would shift all the texts after it.
QStringList readSharedStrings(const QByteArray &bytes, const QString &part, const XlsxLimits &limits,
                              const Refusal &refuse)
{
    QStringList strings;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        checkToken(xml, refuse, part);
        if (!xml.isStartElement() || xml.name() != u"si")
            continue;
        // Tested before the append, so the list never holds more than maxCells texts.
        if (strings.size() >= limits.maxCells)
            refuse.tooLarge(QStringLiteral("more than %1 texts").arg(limits.maxCells));
        strings.append(richText(xml, limits, refuse, part));
    }
    checkEnd(xml, refuse, part);
    return strings;
}

// A stored number in its shortest decimal form, exactly: "12.0" gives "12", "1.25E1" gives "12.5",
// "-5E-3" gives "-0.005" (the same form as ExactNumber::toText, for values of any size). std::nullopt
// when the text is no number.
std::optional<QString> shortestNumber(QStringView stored)
{
    const auto number = readStoredNumber(stored);
    if (!number)
        return std::nullopt;
    // Far beyond any number a spreadsheet can hold: a damaged value, not one to spell out.
    if (!number->isZero() && (number->magnitude() > 400 || number->magnitude() < -400))
        return std::nullopt;
    // Must stay behind the bound above: written out in full, a value such as 1E1000000 would take
    // a million digits. A double ends near 1.8E308 and 4.9E-324, so a limit of 400 either way
    // leaves room for real values.
    return number->toText();
}

} // namespace

// Fills a sheet from the sheet part's XML.
class XlsxSheetBuilder {
public:
    // Keeps references to everything but the part name, so the sheet, strings, limits and refusal
    // must outlive the builder. It writes straight into the sheet's private members as a friend.
    XlsxSheetBuilder(XlsxSheet &sheet, const QStringList &sharedStrings, const XlsxLimits &limits,
                     const Refusal &refuse, QString part)
        : m_sheet(sheet)
        , m_strings(sharedStrings)
        , m_limits(limits)
        , m_refuse(refuse)
        , m_part(std::move(part))
    {
    }

    void read(const QByteArray &bytes)
    {
        QXmlStreamReader xml(bytes);
        // Rows and cells count only inside <sheetData>; elements of the same names elsewhere in
        // the part are passed over.
        bool inData = false;
        // The last position given. A file may leave out the "r" of rows and cells, and counting
        // then goes on from here; starting at 0 makes the first unnamed row and column 1.
        int row = 0;
        int column = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            checkToken(xml, m_refuse, m_part);
            if (xml.isEndElement() && xml.name() == u"sheetData")
                inData = false;
            if (!xml.isStartElement())
                continue;
            if (xml.name() == u"sheetData") {
                inData = true;
            } else if (inData && xml.name() == u"row") {
                const QXmlStreamAttributes attributes = xml.attributes();
                const QStringView number = attributes.value(QLatin1String("r"));
                // A row without a number follows the one before it. A number that cannot be read
                // becomes 0, which is no row, and is refused below.
                row = number.isEmpty() ? row + 1 : number.toInt();
                column = 0;
                if (!xlsx::isValidPosition(row, 1))
                    m_refuse.damaged(QStringLiteral("a row has no valid number"));
            } else if (inData && xml.name() == u"c") {
                const QXmlStreamAttributes attributes = xml.attributes();
                const QStringView name = attributes.value(QLatin1String("r"));
                if (name.isEmpty()) {
                    ++column;
                } else {
                    const auto position = xlsx::parseCellName(name);
                    if (!position)
                        m_refuse.damaged(QStringLiteral("a cell has no valid name"));
                    // A cell's own name wins over the number of its <row>, and unnamed cells after
                    // it go on from there: after "C5" comes D5.
                    row = position->row;
                    column = position->column;
                }
                if (!xlsx::isValidPosition(row, column))
                    m_refuse.damaged(QStringLiteral("a cell lies outside the sheet"));
                // Reads on through </c>, so the cell's children never reach this loop.
                readCell(xml, row, column);
            }
        }
        checkEnd(xml, m_refuse, m_part);
    }

private:
    void readCell(QXmlStreamReader &xml, int row, int column)
    {
        // Must be taken before the next readNext(), which replaces the attributes of <c>.
        const QString type = xml.attributes().value(QLatin1String("t")).toString();
        // Optional, so that a missing element can be told from an empty one.
        std::optional<QString> value;
        std::optional<QString> inlineText;
        while (!xml.atEnd()) {
            xml.readNext();
            checkToken(xml, m_refuse, m_part);
            if (xml.isEndElement() && xml.name() == u"c")
                break;
            if (!xml.isStartElement())
                continue;
            if (xml.name() == u"v") {
                // Kept as stored: whether it is a number, an index or an escaped text depends on
                // the type, which valueCell sorts out.
                value = xml.readElementText();
            } else if (xml.name() == u"is") {
                inlineText = richText(xml, m_limits, m_refuse, m_part);
            } else {
                xml.skipCurrentElement(); // the formula itself, extensions
            }
        }
        checkEnd(xml, m_refuse, m_part);

        XlsxCell cell;
        if (type == u"inlineStr") {
            if (!inlineText)
                return;
            cell = {XlsxCell::Kind::Text, *inlineText};
        } else {
            // A cell that has only a format, or a formula whose result is empty, leaves no entry,
            // so it neither counts against the limits nor moves the last row and column.
            if (!value || value->isEmpty())
                return;
            cell = valueCell(type, *value, row, column);
        }
        // Shared and inline texts were already measured in richText; this holds the other kinds,
        // such as formula results, to the same length.
        if (cell.text.size() > m_limits.maxCellText)
            tooLong(row, column);
        put(row, column, std::move(cell));
    }

    XlsxCell valueCell(const QString &type, const QString &value, int row, int column) const
    {
        // A cell without a type is a number, the format's default.
        if (type.isEmpty() || type == u"n") {
            const auto number = shortestNumber(value);
            if (!number)
                m_refuse.damaged(QStringLiteral("cell %1 holds no valid number").arg(xlsx::cellName(row, column)));
            return {XlsxCell::Kind::Number, *number};
        }
        if (type == u"s") {
            bool ok = false;
            const int index = value.trimmed().toInt(&ok);
            // With three shared strings the valid indexes are 0 to 2.
            if (!ok || index < 0 || index >= m_strings.size())
                m_refuse.damaged(QStringLiteral("cell %1 names a missing text").arg(xlsx::cellName(row, column)));
            return {XlsxCell::Kind::Text, m_strings.at(index)};
        }
        // A formula's text still carries its escapes. Shared strings were unescaped in richText,
        // and a second pass would change them: "_x0041_", already decoded once, would become "A".
        if (type == u"str")
            return {XlsxCell::Kind::Text, unescaped(value)};
        // A date stored as text stays as the file writes it; it is not turned into a day count.
        if (type == u"d")
            return {XlsxCell::Kind::Text, value};
        if (type == u"b") {
            const QString flag = value.trimmed();
            if (flag != u"0" && flag != u"1")
                m_refuse.damaged(QStringLiteral("cell %1 holds no valid boolean").arg(xlsx::cellName(row, column)));
            return {XlsxCell::Kind::Boolean, flag == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE")};
        }
        if (type == u"e")
            return {XlsxCell::Kind::Error, value};
        // Does not return, so the function needs no value after it.
        m_refuse.damaged(QStringLiteral("cell %1 has an unknown type").arg(xlsx::cellName(row, column)));
    }

    void put(int row, int column, XlsxCell cell)
    {
        // Only cells with a value get here, so rows that are merely formatted may lie beyond the
        // limit.
        if (row > m_limits.maxRow)
            m_refuse.tooLarge(QStringLiteral("it holds values beyond row %1").arg(m_limits.maxRow));
        const auto key = XlsxSheet::key(row, column);
        // A position that comes twice is replaced, not counted again, so a full sheet still
        // accepts it.
        if (!m_sheet.m_cells.contains(key) && m_sheet.m_cells.size() >= m_limits.maxCells)
            m_refuse.tooLarge(QStringLiteral("more than %1 cells").arg(m_limits.maxCells));
        m_sheet.m_cells.insert(key, std::move(cell));
        m_sheet.m_lastRow = std::max(m_sheet.m_lastRow, row);
        m_sheet.m_lastColumn = std::max(m_sheet.m_lastColumn, column);
    }

    [[noreturn]] void tooLong(int row, int column) const
    {
        m_refuse.tooLarge(QStringLiteral("cell %1 holds more than %2 characters")
                              .arg(xlsx::cellName(row, column), QString::number(m_limits.maxCellText)));
    }

    XlsxSheet &m_sheet;
    const QStringList &m_strings;
    const XlsxLimits &m_limits;
    const Refusal &m_refuse;
    QString m_part;
};

XlsxSheet XlsxSheet::readFirstSheet(const QString &path, const XlsxLimits &limits)
{
    // Messages carry the bare file name, without its folder.
    const Refusal refuse(QFileInfo(path).fileName());
    const QFileInfo info(path);
    if (!info.exists())
        refuse.unreadable(QStringLiteral("the file does not exist"));
    if (!info.isFile())
        refuse.unreadable(QStringLiteral("it is not a file"));

    ZipArchive archive(path, limits.maxUncompressedBytes, refuse);
    const auto required = [&](const QString &part) {
        auto bytes = archive.read(part);
        if (!bytes)
            refuse.damaged(QStringLiteral("the part %1 is missing").arg(part));
        return *bytes;
    };

    // The package's relationships name the workbook part; xl/workbook.xml is where every writer puts it.
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    // Without this part, or without an office document named in it, the usual path above stands.
    // The empty source name makes targets count from the package root.
    if (const auto packageRelationships = archive.read(QStringLiteral("_rels/.rels"))) {
        const auto office = relationshipOfType(readRelationships(*packageRelationships, QString(), refuse),
                                               u"/officeDocument");
        if (office)
            workbookPart = office->target;
    }
    const QByteArray workbook = required(workbookPart);
    const QString sheetId = firstSheetId(workbook, workbookPart, refuse);
    const auto relationships = readRelationships(required(relationshipsOf(workbookPart)), workbookPart, refuse);

    // Looked up by id, because part names say nothing of tab order: the first tab may well be
    // stored in sheet3.xml.
    const auto sheet = std::find_if(relationships.begin(), relationships.end(),
                                    [&](const Relationship &relationship) { return relationship.id == sheetId; });
    if (sheet == relationships.end())
        refuse.damaged(QStringLiteral("the first sheet's part is not named"));
    // The first tab can also be a chart sheet. That refuses the file; the search does not move on
    // to a later tab.
    if (!sheet->type.endsWith(u"/worksheet"))
        refuse.damaged(QStringLiteral("the first sheet is not a worksheet"));
    const QString sheetPart = sheet->target;

    QStringList sharedStrings;
    // A workbook without texts may have no such relationship, and the list then stays empty. Once
    // it is named, the part must exist.
    if (const auto strings = relationshipOfType(relationships, u"/sharedStrings"))
        sharedStrings = readSharedStrings(required(strings->target), strings->target, limits, refuse);

    // Local until the whole part has been read, so an exception on the way leaves the caller with
    // no sheet at all.
    XlsxSheet values;
    XlsxSheetBuilder(values, sharedStrings, limits, refuse, sheetPart).read(required(sheetPart));
    return values;
}

XlsxCell XlsxSheet::cell(int row, int column) const
{
    // key() keeps the column in the low 20 bits: row 2, column 5 is 2 * 1048576 + 5 = 2097157. A
    // column outside the sheet could spill into the row's bits and find another cell, so it is
    // stopped first.
    if (!xlsx::isValidPosition(row, column))
        return {};
    // value() gives a default XlsxCell, of kind Empty, for a position that is not stored.
    return m_cells.value(key(row, column));
}

XlsxCell XlsxSheet::cell(QStringView name) const
{
    const auto position = xlsx::parseCellName(name);
    if (!position)
        throw SpreadsheetError(QStringLiteral("\"%1\" is not a cell name").arg(name.toString()));
    return cell(position->row, position->column);
}

} // namespace qalvor
