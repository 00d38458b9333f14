/*
 * Writes a results sheet into a temporary folder, reads the file back and compares single cells,
 * both their text and whether they are numbers. The remaining tests cover the two ways an export
 * can fail, which callers must be able to tell apart: a sheet that is open elsewhere, and a path
 * that cannot be written. All of them export the same small sheet of one heading row and two
 * subjects.
 */
#include "platform/outputfile.h"
#include "platform/xlsxreader.h"
#include "students/resultssheet.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace qalvor;
using namespace qalvor::students;

namespace {

// Each table row has 19 entries. Entry 0 is not exported and entry n lands in column n, so 1 goes
// to A, 13 to M and 18 to R. The heading row becomes sheet row 3, and the subjects follow in rows
// 4 and 5.
ResultsSheet twoSubjects()
{
    QStringList header(19);
    header[1] = "المادة";
    header[2] = "ضارب";
    header[18] = "المجموع";
    QStringList maths(19);
    maths[0] = "hidden";
    maths[1] = "رياضيات";
    maths[2] = "3";
    // Text that looks like a formula must arrive as the plain text "=12", neither calculated nor
    // turned into a number.
    maths[3] = "=12";
    maths[13] = "12";
    maths[17] = "12.5";
    maths[18] = "37.5";
    QStringList physics(19);
    physics[1] = "فيزياء";
    physics[16] = "0";
    // These eight values fill sheet row 1, in this order: A1, C1, E1, G1, I1, M1, O1 and Q1.
    return {"جيد", "13.25", "2", "3.5", "سعيد", "7", "1 متوسط أ", "0000123", {header, maths, physics}};
}

} // namespace

class ResultsSheetTest : public QObject {
    Q_OBJECT
private slots:
    void cellsByPosition_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("text");
        // The empty expectations cover a gap in the first row (B1), an entry left blank (B5) and
        // the row after the last subject (A6).
        const QList<std::pair<const char *, const char *>> cells{
            {"A1", "جيد"},     {"C1", "13.25"},  {"E1", "2"},      {"G1", "3.5"},     {"I1", "سعيد"},
            {"M1", "7"},       {"O1", "1 متوسط أ"}, {"Q1", "0000123"}, {"A3", "المادة"},  {"B3", "ضارب"},
            {"R3", "المجموع"}, {"A4", "رياضيات"}, {"B4", "3"},      {"C4", "=12"},     {"M4", "12"},
            {"Q4", "12.5"},    {"R4", "37.5"},   {"A5", "فيزياء"}, {"P5", "0"},       {"B5", ""},
            {"B1", ""},        {"A6", ""}};
        // The figures users add up are number cells; names, ranks, serials and headings stay text.
        const QStringList figures{"C1", "G1", "B4", "M4", "Q4", "R4", "P5"};
        // E1 and M1 hold digits and are still expected as text. Q1 must be text as well, since a
        // number cell would lose the leading zeros of 0000123.
        QTest::addColumn<bool>("number");
        for (const auto &[cell, text] : cells)
            QTest::newRow(cell) << QString::fromLatin1(cell) << QString::fromUtf8(text)
                                << figures.contains(QString::fromLatin1(cell));
    }
    void cellsByPosition()
    {
        QFETCH(QString, cell);
        QFETCH(QString, text);
        test::TestFolder folder;
        const QString path = folder.file(kResultsSheetFile);
        QCOMPARE(writeResultsSheet(path, twoSubjects()), SheetOutcome::Done);
        const XlsxSheet sheet = XlsxSheet::readFirstSheet(path);
        QCOMPARE(sheet.text(cell), text);
        QTEST(sheet.cell(cell).kind == XlsxCell::Kind::Number, "number");
        // Column 18 is R, so the unexported entry 0 has not pushed the table one column further.
        QCOMPARE(sheet.lastColumn(), 18);
    }

    // A sheet held open by the spreadsheet program is refused and the earlier export stays.
    void openSheetIsRefused()
    {
        test::TestFolder folder;
        const QString path = folder.file(kResultsSheetFile);
        QCOMPARE(writeResultsSheet(path, twoSubjects()), SheetOutcome::Done);
        // LibreOffice puts a lock file with this kind of name beside a document it has open. Here
        // an empty one is enough, and it remains in the folder after close.
        QFile lock(folder.file(QStringLiteral(".~lock.Notes_Etudiant.xlsx#")));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.close();
        ResultsSheet other = twoSubjects();
        // The changed name makes the two exports distinguishable: I1 must still show the first one
        // after the refusal.
        other.name = "غيره";
        QCOMPARE(writeResultsSheet(path, other), SheetOutcome::Refused);
        QCOMPARE(XlsxSheet::readFirstSheet(path).text(QStringLiteral("I1")), QStringLiteral("سعيد"));
    }

    // A file that cannot be written for another reason is told as such, not as a sheet left open.
    void aSheetThatCannotBeWrittenIsToldApart_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("a folder at the path") << "folder";
        QTest::newRow("no folder to write in") << "missing folder";
    }
    void aSheetThatCannotBeWrittenIsToldApart()
    {
        QFETCH(QString, obstacle);
        test::TestFolder folder;
        QString path = folder.file(kResultsSheetFile);
        // Either a folder already occupies the file's path, or the folder that should hold the
        // file does not exist.
        if (obstacle == "folder")
            QVERIFY(QDir().mkdir(path));
        else
            path = folder.file(QStringLiteral("missing/") + kResultsSheetFile);
        QCOMPARE(writeResultsSheet(path, twoSubjects()), SheetOutcome::NotWritten);
        // U+2066 and U+2069 isolate the file name as left-to-right text, which keeps its parts in
        // order inside a right-to-left message.
        QVERIFY(outputfile::notWrittenMessage(path).contains(QChar(0x2066) + kResultsSheetFile + QChar(0x2069)));
    }
};

QALVOR_TEST(ResultsSheetTest)
#include "resultssheet_test.moc"
