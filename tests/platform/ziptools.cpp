/*
 * Builds small zip archives from name-and-bytes pairs and reads single entries back, so that tests
 * can feed a reader workbooks made by hand. The workbook builders return plain lists of parts;
 * writeZip() turns such a list into a file, and zipBytes() goes through it and a temporary folder
 * to give the same archive in memory. workbookParts() is the base that two of the variants change
 * by position, so the order of its list is part of its contract.
 */
#include "ziptools.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <zip.h>

namespace qalvor::test {

// Returns void because the QVERIFY macros leave with a bare return. A failed check is recorded and
// ends this function only, so the caller goes on.
void writeZip(const QString &path, const ZipEntries &entries)
{
    int error = 0;
    // ZIP_TRUNCATE drops whatever archive already stands at the path, so entries of an earlier
    // write never mix with these.
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    QVERIFY2(zip, "cannot create the zip");
    for (const auto &[name, bytes] : entries) {
        // libzip reads the buffer at zip_close(); the entries outlive it.
        zip_source_t *source = zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        QVERIFY(source);
        // The result is the entry's index, 0 for the first one, hence the comparison with 0 and
        // not a plain truth test. With ZIP_FL_OVERWRITE a name given twice keeps its last bytes.
        QVERIFY(zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_OVERWRITE) >= 0);
    }
    // The archive is written here, not while entries are added, so a compression or disk error
    // shows up in this result.
    QCOMPARE(zip_close(zip), 0);
}

QByteArray zipBytes(const ZipEntries &entries)
{
    // Declared before the file, so it is destroyed after it: the file is closed by the time the
    // folder is removed.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("made.zip"));
    writeZip(path, entries);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::optional<QByteArray> zipEntry(const QString &path, const QString &name)
{
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return std::nullopt;
    std::optional<QByteArray> bytes;
    if (zip_file_t *file = zip_fopen(zip, name.toUtf8().constData(), 0)) {
        // Set before the first read, so an entry that exists but is empty gives an empty array,
        // not std::nullopt.
        bytes.emplace();
        char chunk[8192];
        zip_int64_t got = 0;
        // zip_fread() returns 0 at the end of the entry. An entry of 10000 bytes can come as 8192,
        // then 1808, then 0.
        while ((got = zip_fread(file, chunk, sizeof chunk)) > 0)
            bytes->append(chunk, qsizetype(got));
        zip_fclose(file);
    }
    // Nothing was changed, so the archive is let go without the writing step of zip_close().
    zip_discard(zip);
    return bytes;
}

ZipEntries workbookParts(const QByteArray &sheetData, const std::optional<QByteArray> &sharedStrings)
{
    // Positions matter: workbookWithoutSheet() replaces index 1, the workbook, and
    // sheetWithDocumentType() index 3, the sheet. New parts belong at the end. The given XML is
    // pasted in unescaped.
    ZipEntries entries{
        {QStringLiteral("_rels/.rels"),
         R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>)"},
        {QStringLiteral("xl/workbook.xml"),
         R"(<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="Feuil1" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
             + QByteArray(sharedStrings ? R"(
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
                                        : "")
             + "\n</Relationships>"},
        {QStringLiteral("xl/worksheets/sheet1.xml"),
         R"(<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" + sheetData
             + "</sheetData></worksheet>"},
    };
    // Tests presence, not content: an empty array still adds the part, with an empty <sst>, to
    // match the rId2 relationship written above under the same condition.
    if (sharedStrings)
        entries.append({QStringLiteral("xl/sharedStrings.xml"),
                        R"(<?xml version="1.0" encoding="UTF-8"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" + *sharedStrings + "</sst>"});
    return entries;
}

ZipEntries twoSheetsInReverseOrder()
{
    // The first tab "b" leads by rel:id "second" to "../two.xml", which from book/ is two.xml at
    // the root. A reader going by the lowest sheetId or the first relationship lands on "one"
    // instead.
    return {
        {QStringLiteral("_rels/.rels"),
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="r" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="/book/main.xml"/></Relationships>)"},
        {QStringLiteral("book/main.xml"),
         R"(<x:workbook xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:rel="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><x:sheets><x:sheet name="b" sheetId="2" rel:id="second"/><x:sheet name="a" sheetId="1" rel:id="first"/></x:sheets></x:workbook>)"},
        {QStringLiteral("book/_rels/main.xml.rels"),
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="first" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="sheets/one.xml"/><Relationship Id="second" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="../two.xml"/></Relationships>)"},
        {QStringLiteral("book/sheets/one.xml"),
         R"(<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:sheetData><x:row r="1"><x:c r="A1" t="inlineStr"><x:is><x:t>one</x:t></x:is></x:c></x:row></x:sheetData></x:worksheet>)"},
        {QStringLiteral("two.xml"),
         R"(<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:sheetData><x:row r="1"><x:c r="A1" t="inlineStr"><x:is><x:t>two</x:t></x:is></x:c></x:row></x:sheetData></x:worksheet>)"},
    };
}

ZipEntries workbookWithoutSheet()
{
    auto parts = workbookParts("");
    // Only the workbook's list is emptied; the sheet part and its relationship stay in the
    // archive.
    parts[1].second = R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheets/></workbook>)";
    return parts;
}

ZipEntries sheetWithDocumentType()
{
    auto parts = workbookParts("");
    // The cell's text is only the entity reference, so what a reader returns for A1 shows whether
    // it expanded the entity.
    parts[3].second = R"(<?xml version="1.0"?><!DOCTYPE worksheet [<!ENTITY a "aaaaaaaaaa">]><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>&a;</t></is></c></row></sheetData></worksheet>)";
    return parts;
}

} // namespace qalvor::test
