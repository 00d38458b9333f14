/*
 * Checks the workbook writer and reader against each other and against hand-built zip packages.
 * Files made by XlsxWorkbook are read back through XlsxSheet::readFirstSheet and also opened as
 * raw XML, so an error shared by both sides still shows. Packages from workbookParts, packed by
 * writeZip or zipBytes, carry forms the writer does not have to produce: implicit positions,
 * cached formulas, damaged parts. Refusals arrive as SpreadsheetError, and refusalOf turns them
 * into text that the tests can search. Most slots work in their own QTemporaryDir, so no test
 * depends on the files of another.
 */
#include "core/exactnumber.h"
#include "platform/celladdress.h"
#include "platform/spreadsheeterror.h"
#include "platform/xlsxreader.h"
#include "platform/xlsxworkbook.h"
#include "support/testregistry.h"
#include "ziptools.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace qalvor;
using qalvor::test::workbookParts;
using qalvor::test::writeZip;
using qalvor::test::zipBytes;
using qalvor::test::zipEntry;

// QTest's data table stores column values as QVariant, which needs the metatype for the "kind"
// column of cellKinds. The macro must stand outside any namespace.
Q_DECLARE_METATYPE(XlsxCell::Kind)

namespace {

// The file object closes at the end of the function, which flushes the bytes before the caller
// opens the path for reading.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The refusal of a file: its message, or an empty text when the file was read.
QString refusalOf(const QString &path, const XlsxLimits &limits = {})
{
    // Only SpreadsheetError counts as a refusal. Any other exception leaves this helper and fails
    // the test, so a damaged file that escapes as a different error is noticed.
    try {
        XlsxSheet::readFirstSheet(path, limits);
        return {};
    } catch (const SpreadsheetError &error) {
        return error.text();
    }
}

// Wraps the cell in row 2, so a cell name inside cellXml has to name row 2 as well. The returned
// sheet is used after the call without the path being opened again by the caller.
XlsxSheet readOneCell(const QTemporaryDir &dir, const QByteArray &cellXml)
{
    const QString path = dir.filePath(QStringLiteral("cell.xlsx"));
    writeZip(path, workbookParts("<row r=\"2\">" + cellXml + "</row>"));
    return XlsxSheet::readFirstSheet(path);
}

} // namespace

// Holds no fields, so the slots share nothing through the object. A slot with a twin ending in
// _data runs once for each row that twin adds.
class XlsxTest : public QObject {
    Q_OBJECT
private slots:
    void cellNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        // Columns count from 1 in base 26 without a zero digit: AA is 26 + 1 = 27, AZ is 26 + 26 =
        // 52, and XFD is 24*676 + 6*26 + 4 = 16384.
        QTest::newRow("A1") << "A1" << 1 << 1;
        QTest::newRow("L3") << "L3" << 3 << 12;
        QTest::newRow("lower case") << "l3" << 3 << 12;
        QTest::newRow("Z9") << "Z9" << 9 << 26;
        QTest::newRow("AA10") << "AA10" << 10 << 27;
        QTest::newRow("AZ1") << "AZ1" << 1 << 52;
        QTest::newRow("last cell") << "XFD1048576" << 1048576 << 16384;
    }
    void cellNames()
    {
        QFETCH(QString, name);
        QFETCH(int, row);
        QFETCH(int, column);
        QCOMPARE(xlsx::parseCellName(name), (xlsx::CellPosition{row, column}));
        // The way back gives capitals only, so the lower-case row "l3" has to be compared as "L3".
        QCOMPARE(xlsx::cellName(row, column), name.toUpper());
    }

    void notCellNames_data()
    {
        QTest::addColumn<QString>("name");
        // XFE1 and A1048577 lie one column and one row past the last cell XFD1048576. A01 has a
        // leading zero, $A$1 is the absolute form used in formulas, and "A1 " ends in a blank;
        // none of them is trimmed or normalised into a name.
        for (const char *name : {"", "A", "3", "A0", "A01", "3A", "A-1", "XFE1", "A1048577", "$A$1", "A1 ", "ABCDE1"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void notCellNames()
    {
        QFETCH(QString, name);
        QVERIFY(!xlsx::parseCellName(name));
    }

    // Written cells come back at the same (row, column) and name, texts as texts, numbers as numbers.
    void writtenCellsReadBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Emplois de Temps.xlsx"));
        const QString arabic = QString::fromUtf8("الأقسام الموجودة");
        {
            // The inner scope ends the workbook's life before anything is read, so the checks
            // below see only what close() left on disk.
            XlsxWorkbook book(path);
            book.setRightToLeft();
            book.writeText(1, 1, QStringLiteral("Qalvor"), {.bold = true, .fontSize = 14});
            book.writeText(1, 2, arabic);
            // Texts that start with "=" or "+" look like formulas to a spreadsheet. They must be
            // stored as plain text, which the kind check on C1 and the search for <f> in the sheet
            // XML confirm.
            book.writeText(1, 3, QStringLiteral("=SUM(A2:B2)"));
            book.writeText(1, 4, QStringLiteral("+1"));
            book.writeText(1, 5, QStringLiteral("  spaced  "));
            book.writeText(1, 6, QStringLiteral("two\nlines"));
            // Digits written as text must not turn into a number; G1 is checked for its kind
            // further down.
            book.writeText(1, 7, QStringLiteral("12"));
            // The typed characters _x0041_ have the shape of the format's own escape for "A", so
            // they must be escaped themselves or they would read back as "A". U+0001 is not
            // allowed in XML 1.0 and can only be stored as such an escape.
            book.writeText(1, 8, QStringLiteral("_x0041_ a\u0001b"));
            book.writeNumber(2, 1, 12.5);
            book.writeNumber(2, 2, 41183);
            // 0.1 has no exact binary double, so the exact number must come back as "0.1" without
            // extra digits.
            book.writeNumber(2, 3, *ExactNumber::read(QStringLiteral("0.1")));
            book.writeNumber(2, 4, -3.75);
            book.writeText(3, 12, QStringLiteral("x"), {.fill = QColor(255, 0, 0)});
            book.mergeText(5, 1, 5, 3, QStringLiteral("merged"), {.horizontal = CellFormat::Horizontal::Centre});
            book.formatCell(6, 6, {.border = true});
            book.setColumnWidth(1, 1, 20);
            book.setColumnWidth(13, 14, 12, CellFormat{.typedAsText = true});
            // Row 4 and column 3 name the first cell that scrolls, C4; rows 1 to 3 and columns A
            // and B stay in place.
            book.freezePanes(4, 3);
            book.close();
        }
        QVERIFY(QFile::exists(path));
        // Hidden files are listed too, so a temporary file left beside the output would show up as
        // a second entry.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});

        const XlsxSheet sheet = XlsxSheet::readFirstSheet(path);
        QCOMPARE(sheet.text(1, 1), QStringLiteral("Qalvor"));
        QCOMPARE(sheet.text(QStringLiteral("B1")), arabic);
        QCOMPARE(sheet.cell(1, 3).kind, XlsxCell::Kind::Text);
        QCOMPARE(sheet.text(1, 3), QStringLiteral("=SUM(A2:B2)"));
        QCOMPARE(sheet.text(1, 4), QStringLiteral("+1"));
        QCOMPARE(sheet.text(1, 5), QStringLiteral("  spaced  "));
        QCOMPARE(sheet.text(1, 6), QStringLiteral("two\nlines"));
        QCOMPARE(sheet.cell(QStringLiteral("G1")).kind, XlsxCell::Kind::Text);
        QCOMPARE(sheet.text(1, 8), QStringLiteral("_x0041_ a\u0001b"));
        QCOMPARE(sheet.cell(2, 1).kind, XlsxCell::Kind::Number);
        QCOMPARE(sheet.text(2, 1), QStringLiteral("12.5"));
        QCOMPARE(sheet.text(2, 2), QStringLiteral("41183"));
        QCOMPARE(sheet.text(2, 3), QStringLiteral("0.1"));
        QCOMPARE(sheet.text(2, 4), QStringLiteral("-3.75"));
        QCOMPARE(sheet.text(QStringLiteral("L3")), QStringLiteral("x"));
        QCOMPARE(sheet.text(3, 11), QString());
        QCOMPARE(sheet.text(5, 1), QStringLiteral("merged"));
        // The text of a merged range belongs to its first cell A5; the cells it covers read as
        // empty.
        QCOMPARE(sheet.cell(5, 2).kind, XlsxCell::Kind::Empty);
        QCOMPARE(sheet.cell(6, 6).kind, XlsxCell::Kind::Empty);
        // F6 has a border but no value, so the last row is 5, not 6. The widths set for columns 13
        // and 14 do not count either, which leaves L3 to give the last column, 12.
        QCOMPARE(sheet.lastRow(), 5);
        QCOMPARE(sheet.lastColumn(), 12);
        // A position outside the sheet reads as an empty cell, while a name that cannot be parsed
        // throws.
        QCOMPARE(sheet.cell(0, 1).kind, XlsxCell::Kind::Empty);
        QVERIFY_THROWS_EXCEPTION(SpreadsheetError, sheet.cell(QStringLiteral("1A")));

        // No formula anywhere; the layout's 1-based positions land where the spreadsheet shows them.
        const QByteArray sheetXml = zipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml")).value_or("");
        QVERIFY(!sheetXml.contains("<f>"));
        QVERIFY(sheetXml.contains("rightToLeft=\"1\""));
        QVERIFY(sheetXml.contains("topLeftCell=\"C4\""));
        QVERIFY(sheetXml.contains("<mergeCell ref=\"A5:C5\"/>"));
        // The match stops at "s=" because only the presence of a style matters; the style's index
        // may change with the order in which formats are used.
        QVERIFY(sheetXml.contains("<c r=\"L3\" s="));
        QVERIFY(sheetXml.contains("<c r=\"F6\" s="));
        // The fill is red as the grids use it (red 255), not blue from a swapped byte order.
        const QByteArray styles = zipEntry(path, QStringLiteral("xl/styles.xml")).value_or("");
        // The colour is written with alpha first: FF for opaque, then FF0000 for red.
        QVERIFY(styles.contains("<fgColor rgb=\"FFFF0000\"/>"));
        QVERIFY(styles.contains("<b/>"));
        QVERIFY(styles.contains("<sz val=\"14\"/>"));
        // Columns M and N keep what is typed into them as text.
        QVERIFY(styles.contains("formatCode=\"@\""));
        QVERIFY(sheetXml.contains("<col min=\"13\" max=\"14\""));
    }

    // The limit counts characters, not bytes, and a refused write must leave the workbook usable:
    // close() still succeeds after three refusals, and A1 reads back whole.
    void textBeyondTheCellLimitIsRefused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("long.xlsx"));
        XlsxWorkbook book(path);
        // 32767 characters of Arabic fit, although they take twice as many bytes.
        book.writeText(1, 1, QString(32767, QChar(0x0645)));
        QVERIFY_THROWS_EXCEPTION(SpreadsheetError, book.writeText(1, 2, QString(32768, u'a')));
        // Rows and columns start at 1, so row 0 is refused just like the column after the last
        // one.
        QVERIFY_THROWS_EXCEPTION(SpreadsheetError, book.writeText(0, 1, QStringLiteral("a")));
        QVERIFY_THROWS_EXCEPTION(SpreadsheetError, book.writeText(1, xlsx::kMaxColumn + 1, QStringLiteral("a")));
        book.close();
        QCOMPARE(XlsxSheet::readFirstSheet(path).text(1, 1).size(), 32767);
        // A workbook closes once; a second close() is an error rather than a silent repeat.
        QVERIFY_THROWS_EXCEPTION(SpreadsheetError, book.close());
    }

    // A file name holding "%1" or "%3" comes out in the message as it stands.
    void refusalsNameTheFileAsItIs()
    {
        QTemporaryDir dir;
        const QString name = QStringLiteral("list %3 of %1.xlsx");
        XlsxWorkbook book(dir.filePath(name));
        const QString tooLong(32768, u'a');
        // Each lambda has a type of its own, so both are wrapped in std::function to share one
        // list. The merged write must report the first cell of its range, A1, as the single write
        // does.
        for (const auto &write : {std::function<void()>([&] { book.writeText(1, 1, tooLong); }),
                                  std::function<void()>([&] { book.mergeText(1, 1, 1, 2, tooLong); })}) {
            try {
                write();
                QFAIL("a text beyond the cell limit was written");
            } catch (const SpreadsheetError &error) {
                // If the message were filled by successive QString::arg calls with the name put in
                // first, a later call would replace the "%1" or "%3" inside the name.
                QVERIFY2(error.text().contains(QStringLiteral("A1 of list %3 of %1.xlsx cannot hold more than 32767")),
                         qPrintable(error.text()));
            }
        }
    }

    // A workbook given up before close() leaves neither the output nor its temporary file.
    void abandonedWorkbookLeavesNoFile()
    {
        QTemporaryDir dir;
        {
            // No close() here: the destructor at the closing brace has to remove whatever was
            // created in the folder.
            XlsxWorkbook book(dir.filePath(QStringLiteral("out.xlsx")));
            book.writeText(1, 1, QStringLiteral("a"));
        }
        QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty());
        // A folder that does not exist is reported by the constructor, before any cell is written.
        QVERIFY_THROWS_EXCEPTION(SpreadsheetError, XlsxWorkbook(dir.filePath(QStringLiteral("missing/out.xlsx"))));
    }

    // Closing replaces a link at the path instead of writing into the file it points to.
    void closeReplacesALinkRatherThanWritingThroughIt()
    {
        QTemporaryDir dir;
        const QString victim = dir.filePath(QStringLiteral("victim.txt"));
        writeFile(victim, "keep me");
        const QString path = dir.filePath(QStringLiteral("out.xlsx"));
        QVERIFY(QFile::link(victim, path));
        XlsxWorkbook book(path);
        book.writeText(1, 1, QStringLiteral("a"));
        book.close();
        // Two things are needed together: the path is now a file of its own, and the file once
        // linked to still holds its old bytes.
        QVERIFY(!QFileInfo(path).isSymLink());
        QFile file(victim);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("keep me"));
    }

    // Numbers are stored as decimals or in exponent form; both read exactly, in shortest form.
    void numberForms_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << QByteArray("41183") << "41183";
        QTest::newRow("trailing zero") << QByteArray("12.0") << "12";
        QTest::newRow("decimal") << QByteArray("12.50") << "12.5";
        QTest::newRow("leading point") << QByteArray(".5") << "0.5";
        QTest::newRow("plus sign") << QByteArray("+7") << "7";
        QTest::newRow("negative zero") << QByteArray("-0") << "0";
        QTest::newRow("zero exponent") << QByteArray("0E0") << "0";
        QTest::newRow("exponent whole") << QByteArray("1.5E1") << "15";
        QTest::newRow("exponent decimal") << QByteArray("1.25E1") << "12.5";
        // 10^20 is larger than a 64-bit integer can hold, so the whole number must be expanded
        // from its decimal digits.
        QTest::newRow("exponent plus") << QByteArray("1E+20") << "100000000000000000000";
        QTest::newRow("lower-case exponent") << QByteArray("2.5e2") << "250";
        QTest::newRow("negative exponent") << QByteArray("-5E-3") << "-0.005";
        // All 17 significant digits stay; rounding to 15 would give "3".
        QTest::newRow("double noise kept") << QByteArray("3.0000000000000004") << "3.0000000000000004";
        QTest::newRow("17 digits small") << QByteArray("1.2345678901234567E-5") << "0.000012345678901234567";
        QTest::newRow("tiny") << QByteArray("1E-30") << "0.000000000000000000000000000001";
        QTest::newRow("blanks") << QByteArray(" 42 ") << "42";
    }
    // The expected column fixes the text for every row. Where ExactNumber can also read the stored
    // form, its own text must agree, so the reader and the number type cannot drift apart; forms
    // it does not read skip that second check.
    void numberForms()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const XlsxSheet sheet = readOneCell(dir, "<c r=\"C2\"><v>" + stored + "</v></c>");
        QCOMPARE(sheet.cell(2, 3).kind, XlsxCell::Kind::Number);
        QCOMPARE(sheet.text(2, 3), expected);
        // The same shortest form as every other number of the system.
        if (const auto exact = ExactNumber::read(QString::fromLatin1(stored)))
            QCOMPARE(sheet.text(2, 3), exact->toText());
    }

    // Every kind of stored value gives its text; formulas give their cached value only.
    void cellKinds_data()
    {
        QTest::addColumn<QByteArray>("cellXml");
        QTest::addColumn<XlsxCell::Kind>("kind");
        QTest::addColumn<QString>("expected");
        // Indexes into the shared strings start at 0, so the stored 1 picks "second" from the
        // table built in cellKinds.
        QTest::newRow("shared string") << QByteArray("<c r=\"A2\" t=\"s\"><v>1</v></c>") << XlsxCell::Kind::Text
                                       << "second";
        // The runs "rich " and "text" are joined in order, while the phonetic guide in <rPh> is
        // not part of the cell's text.
        QTest::newRow("rich shared string") << QByteArray("<c r=\"A2\" t=\"s\"><v>2</v></c>")
                                            << XlsxCell::Kind::Text << "rich text";
        QTest::newRow("inline string") << QByteArray("<c r=\"A2\" t=\"inlineStr\"><is><t>=1+1</t></is></c>")
                                       << XlsxCell::Kind::Text << "=1+1";
        QTest::newRow("number formula") << QByteArray("<c r=\"A2\"><f>1+1</f><v>2</v></c>")
                                        << XlsxCell::Kind::Number << "2";
        // Formulas are not calculated: with no cached value the cell is empty, although 1+1 could
        // be worked out.
        QTest::newRow("formula without cached value") << QByteArray("<c r=\"A2\"><f>1+1</f></c>")
                                                      << XlsxCell::Kind::Empty << "";
        QTest::newRow("text formula") << QByteArray("<c r=\"A2\" t=\"str\"><f>A1</f><v>done</v></c>")
                                      << XlsxCell::Kind::Text << "done";
        QTest::newRow("true") << QByteArray("<c r=\"A2\" t=\"b\"><v>1</v></c>") << XlsxCell::Kind::Boolean << "TRUE";
        QTest::newRow("false") << QByteArray("<c r=\"A2\" t=\"b\"><v>0</v></c>") << XlsxCell::Kind::Boolean
                               << "FALSE";
        QTest::newRow("error") << QByteArray("<c r=\"A2\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c>")
                               << XlsxCell::Kind::Error << "#DIV/0!";
        QTest::newRow("escaped control character")
            << QByteArray("<c r=\"A2\" t=\"inlineStr\"><is><t>a_x0009_b</t></is></c>") << XlsxCell::Kind::Text
            << "a\tb";
        QTest::newRow("styled empty cell") << QByteArray("<c r=\"A2\" s=\"3\"/>") << XlsxCell::Kind::Empty << "";
    }
    // Asks for the kind by cell name and for the text by row and column, so both ways of
    // addressing must reach the same cell.
    void cellKinds()
    {
        QFETCH(QByteArray, cellXml);
        QFETCH(XlsxCell::Kind, kind);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kinds.xlsx"));
        writeZip(path, workbookParts("<row r=\"2\">" + cellXml + "</row>",
                                     QByteArray("<si><t>first</t></si><si><t>second</t></si>"
                                                "<si><r><t>rich </t></r><r><rPr><b/></rPr><t>text</t></r>"
                                                "<rPh sb=\"0\" eb=\"1\"><t>guide</t></rPh></si>")));
        const XlsxSheet sheet = XlsxSheet::readFirstSheet(path);
        QCOMPARE(sheet.cell(QStringLiteral("A2")).kind, kind);
        QCOMPARE(sheet.text(2, 1), expected);
    }

    // Rows and cells without their own number follow the one before, as the file format allows.
    void positionsWithoutNumbers()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("implicit.xlsx"));
        // The first cell starts row 3 at A3, the named D3 jumps ahead, and the next unnamed cell
        // follows it at E3. The second row takes number 4 and counts its columns from A again.
        writeZip(path, workbookParts("<row r=\"3\"><c><v>1</v></c><c r=\"D3\"><v>4</v></c><c><v>5</v></c></row>"
                                     "<row><c><v>6</v></c></row>"));
        const XlsxSheet sheet = XlsxSheet::readFirstSheet(path);
        QCOMPARE(sheet.text(QStringLiteral("A3")), QStringLiteral("1"));
        QCOMPARE(sheet.text(QStringLiteral("D3")), QStringLiteral("4"));
        QCOMPARE(sheet.text(QStringLiteral("E3")), QStringLiteral("5"));
        QCOMPARE(sheet.text(QStringLiteral("A4")), QStringLiteral("6"));
    }

    // The first sheet is the first in tab order, wherever its part lies and whatever it is called.
    void firstSheetInTabOrder()
    {
        // The text in A1 is what tells the two sheets apart: "two" stands on the one whose tab
        // comes first.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("two.xlsx"));
        writeZip(path, test::twoSheetsInReverseOrder());
        QCOMPARE(XlsxSheet::readFirstSheet(path).text(1, 1), QStringLiteral("two"));
    }

    // Files that are not workbooks, or damaged ones, are refused with a message naming the file.
    void damagedFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray random(4096, Qt::Uninitialized);
        // The fixed seed gives the same bytes in every run, so a failure can be repeated.
        QRandomGenerator generator(42);
        for (char &byte : random)
            byte = char(generator.bounded(256));
        QTest::newRow("random bytes") << random;
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("text file") << QByteArray("classe;numero;nom\n");
        const QByteArray good = zipBytes(workbookParts("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"));
        QTest::newRow("truncated") << good.left(good.size() / 2);
        // A zip ends with a directory record of at least 22 bytes, so losing 10 bytes breaks that
        // record while the parts before it stay whole.
        QTest::newRow("tail cut") << good.left(good.size() - 10);
        // One byte of the sheet part's deflated data changed: its checksum no longer matches.
        QByteArray corrupted = zipBytes(workbookParts(QByteArray("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>").repeated(50)));
        const QByteArray sheetName = "xl/worksheets/sheet1.xml";
        const qsizetype nameAt = corrupted.indexOf(sheetName); // in the local header, which comes first
        // A local header has 30 fixed bytes before the name, so a smaller index could not be a
        // name inside one.
        QVERIFY(nameAt >= 30);
        // The last two bytes before the name hold the length of the extra field, low byte first:
        // 0x1C 0x00 means 28. The casts to uchar keep a byte above 127 from turning negative where
        // char is signed.
        const int extraLength = uchar(corrupted[nameAt - 2]) | (uchar(corrupted[nameAt - 1]) << 8);
        const qsizetype dataAt = nameAt + sheetName.size() + extraLength;
        // XOR with a value other than zero always changes the byte, whatever the compressor wrote
        // there.
        corrupted[dataAt + 10] = char(corrupted[dataAt + 10] ^ 0x55);
        QTest::newRow("corrupted data") << corrupted;
        QTest::newRow("zip without workbook") << zipBytes({{QStringLiteral("hello.txt"), "hello"}});
        auto parts = workbookParts("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
        // Index 3 is the sheet part in the list from workbookParts. The two size tests below rely
        // on the same position, so a change of order there has to be followed here.
        parts.removeAt(3);
        QTest::newRow("sheet part missing") << zipBytes(parts);
        QTest::newRow("workbook without sheet") << zipBytes(test::workbookWithoutSheet());
        // </c> arrives while <v> is still open, so the XML is not well formed.
        QTest::newRow("sheet not XML") << zipBytes(workbookParts("<row r=\"1\"><c r=\"A1\"><v>1</c></row>"));
        // The table holds one string, at index 0, and the cell asks for index 5.
        QTest::newRow("missing shared string")
            << zipBytes(workbookParts("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>5</v></c></row>", QByteArray("<si><t>a</t></si>")));
        QTest::newRow("number that is not one") << zipBytes(workbookParts("<row r=\"1\"><c r=\"A1\"><v>abc</v></c></row>"));
        QTest::newRow("bad cell name") << zipBytes(workbookParts("<row r=\"1\"><c r=\"1A\"><v>1</v></c></row>"));
        QTest::newRow("document type declaration") << zipBytes(test::sheetWithDocumentType());
    }
    // An accepted file gives an empty text, which does not contain the name either, so this one
    // check covers both being refused and naming the file.
    void damagedFilesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("NomEtudiants.xlsx"));
        writeFile(path, bytes);
        QVERIFY(refusalOf(path).contains(QStringLiteral("NomEtudiants.xlsx")));
    }

    // A missing file gets a message of its own instead of being called damaged. A folder in place
    // of a file must be refused too, with no particular wording required.
    void missingFileIsRefused()
    {
        QTemporaryDir dir;
        QVERIFY(refusalOf(dir.filePath(QStringLiteral("NomEtudiants.xlsx"))).contains(QStringLiteral("does not exist")));
        QVERIFY(!refusalOf(dir.path()).isEmpty());
    }

    // A part that unpacks beyond the limit is refused before it fills memory.
    void oversizedPartIsRefused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bomb.xlsx"));
        auto parts = workbookParts("");
        parts[3].second = QByteArray(60 * 1024 * 1024, ' '); // deflates to a few dozen kilobytes
        writeZip(path, parts);
        // The package itself stays below 1 MiB, so the refusal can only come from the unpacked
        // size of 60 MiB.
        QVERIFY(QFileInfo(path).size() < 1024 * 1024);
        QVERIFY(refusalOf(path).contains(QStringLiteral("too large")));
    }

    // A part whose declared size is small but that unpacks to more is cut off while it unpacks.
    void partLyingAboutItsSizeIsRefused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("liar.xlsx"));
        auto parts = workbookParts("");
        parts[3].second = QByteArray(4 * 1024 * 1024, ' ');
        QByteArray bytes = zipBytes(parts);
        // Declare 100 bytes in the local and central headers of the sheet part.
        const QByteArray name = "xl/worksheets/sheet1.xml";
        // Each entry gives a header's signature, then the offsets of its unpacked size and of the
        // part name: 22 and 30 in a local header, 24 and 46 in a central one. Both copies must
        // agree, or the mismatch itself could be the reason for a refusal.
        for (const auto &[signature, sizeOffset, nameOffset] :
             {std::tuple{QByteArray("PK\x03\x04"), 22, 30}, std::tuple{QByteArray("PK\x01\x02"), 24, 46}}) {
            for (qsizetype at = bytes.indexOf(signature); at >= 0; at = bytes.indexOf(signature, at + 4)) {
                // Skips the headers of other parts, and also a signature that merely happens to
                // occur inside packed data.
                if (bytes.mid(at + nameOffset, name.size()) != name)
                    continue;
                // The size is four bytes, low byte first: 4 MiB, stored as 00 00 40 00, becomes 64
                // 00 00 00, which is 100. The packed size stays as it was, so the data can still
                // be found.
                bytes[at + sizeOffset] = char(100);
                for (int i = 1; i < 4; ++i)
                    bytes[at + sizeOffset + i] = 0;
            }
        }
        writeFile(path, bytes);
        XlsxLimits limits;
        // The limit of 1 MiB lies between the declared 100 bytes and the real 4 MiB, so only
        // counting the bytes as they unpack can trigger the refusal.
        limits.maxUncompressedBytes = 1024 * 1024;
        QVERIFY(refusalOf(path, limits).contains(QStringLiteral("too large")));
    }

    // Tests each limit at its last accepted value and one step beyond. The same path is written
    // again for each case, so every read has to come before the next writeZip.
    void boundsOfTheSheet()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bounds.xlsx"));
        writeZip(path, workbookParts("<row r=\"100000\"><c r=\"I100000\"><v>1</v></c></row>"));
        QCOMPARE(XlsxSheet::readFirstSheet(path).text(100000, 9), QStringLiteral("1"));
        // Rows that hold no value do not count.
        writeZip(path, workbookParts("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"200000\"><c r=\"A200000\" s=\"1\"/></row>"));
        QCOMPARE(XlsxSheet::readFirstSheet(path).lastRow(), 1);
        // Row 100000 was accepted above; one row more with a value in it is refused, whereas row
        // 200000 without a value was simply ignored.
        writeZip(path, workbookParts("<row r=\"100001\"><c r=\"A100001\"><v>1</v></c></row>"));
        QVERIFY(refusalOf(path).contains(QStringLiteral("too large")));

        // The longest text the writer accepts must also be readable. One character more is refused
        // both inline and in the shared strings, since the two are stored in different parts of
        // the package.
        const QByteArray longest(32767, 'a');
        writeZip(path, workbookParts("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + longest + "</t></is></c></row>"));
        QCOMPARE(XlsxSheet::readFirstSheet(path).text(1, 1).size(), 32767);
        writeZip(path, workbookParts("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + longest + "a</t></is></c></row>"));
        QVERIFY(refusalOf(path).contains(QStringLiteral("too large")));
        writeZip(path, workbookParts("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>", "<si><t>" + longest + "a</t></si>"));
        QVERIFY(refusalOf(path).contains(QStringLiteral("too large")));

        XlsxLimits limits;
        // Two cells are allowed and the row holds three, so C1 is the one that goes over.
        limits.maxCells = 2;
        writeZip(path, workbookParts("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>2</v></c><c r=\"C1\"><v>3</v></c></row>"));
        QVERIFY(refusalOf(path, limits).contains(QStringLiteral("too large")));
    }
};

QALVOR_TEST(XlsxTest)
#include "xlsx_test.moc"
