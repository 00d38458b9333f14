/*
 * Tests the student import beneath the page: how the list is read from the workbook, how its rows
 * are checked against a year, and how they are saved together with the serial counter. Helpers
 * turn short text lines into rows and cells into real workbook files, so reading goes through an
 * actual file. StoredYear supplies the classes and students that the checks can collide with. The
 * tests cover the stages in the order an import uses them: prepare the workbook, read it, check
 * the rows, save them.
 */
#include "students/importworkbook.h"
#include "students/studentimport.h"
#include "classfixture.h"
#include "core/appcontext.h"
#include "core/database.h"
#include "core/settingsstorage.h"
#include "core/yeardatabase.h"
#include "platform/spreadsheeterror.h"
#include "platform/xlsxreader.h"
#include "platform/xlsxworkbook.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace qalvor;
using qalvor::test::TestFolder;
namespace si = qalvor::students::studentimport;
using Fault = si::CheckFault;

// Lets the enum be stored as a column of test data. The macro specializes a Qt template, so it has
// to stand outside any namespace.
Q_DECLARE_METATYPE(si::CheckFault)

namespace {

// "cla|num|nom|tel|ser" per row.
QList<si::ImportRow> rowsOf(const QStringList &lines)
{
    // Splitting keeps empty parts, so "1AS|3|A||" still gives five cells, the last two empty.
    QList<si::ImportRow> rows;
    for (const QString &line : lines)
        rows << si::ImportRow::fromCells(line.split(u'|'));
    return rows;
}

// The names alone are enough to tell in which order checkImport left the rows.
QStringList namesOf(const QList<si::ImportRow> &rows)
{
    QStringList names;
    for (const si::ImportRow &row : rows)
        names << row.nom;
    return names;
}

QStringList cellsOf(const QList<std::pair<int, int>> &cells)
{
    QStringList out;
    for (const auto &[row, column] : cells)
        out << QStringLiteral("%1,%2").arg(row).arg(column);
    // The order in which cells are marked is not part of the test, so they are sorted as texts;
    // the expected lists have to be written in that order too.
    out.sort();
    return out;
}

// Writes a sheet of "L3=text" cells; a text of the form "#12" is written as the number 12.
void writeSheet(const QString &path, const QStringList &cells)
{
    XlsxWorkbook book(path);
    for (const QString &cell : cells) {
        // Cuts at the first "=" only, so "D3==HYPERLINK(...)" is cell D3 with a text that itself
        // begins with "=".
        const qsizetype equals = cell.indexOf(u'=');
        const QString name = cell.left(equals);
        const QString text = cell.mid(equals + 1);
        // Takes a single column letter: "K40" gives 'K' - 'A' + 1 = 11 and row 40.
        const int column = name.at(0).unicode() - 'A' + 1;
        const int row = name.mid(1).toInt();
        if (text.startsWith(u'#'))
            book.writeNumber(row, column, text.mid(1).toDouble());
        else
            book.writeText(row, column, text);
    }
    book.close();
}

// A year with an active and a disabled class and three stored students: an active one, a deleted
// one of the disabled class, and one stored without serial.
struct StoredYear {
    // Members are set up in this order: the context needs the folder, and db refers into the
    // context.
    TestFolder folder;
    std::unique_ptr<AppContext> context = folder.context();
    const Database &db = context->year().cont1();

    StoredYear()
    {
        test::storeClass(db, "1AS", "1");
        test::storeClass(db, "2AS", "0");
        // Omar's number 1000001 and act 0 mark him as deleted. His serial 200 still counts as
        // taken in the checks.
        db.run("INSERT INTO Tetudiants (cla, num, nom, ser, act) VALUES "
               "('1AS', '1', 'Ali', '0000100', '1'), ('2AS', '1000001', 'Omar', '0000200', '0')");
        test::storeStudent(db, "1AS", "2");
    }
};

} // namespace

class StudentImportTest : public QObject {
    Q_OBJECT
private slots:
    // The value is itself a text in plain decimal form, so serials of any length can be compared
    // without rounding.
    void serialValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "1234567" << "1234567";
        QTest::newRow("leading zeros") << "0000100" << "100";
        // Blanks are dropped even between digits, so " 1 2 " reads as 12 and not as 1.
        QTest::newRow("blanks anywhere") << " 1 2 " << "12";
        QTest::newRow("trailing letters") << "12abc" << "12";
        QTest::newRow("no number") << "abc" << "0";
        QTest::newRow("empty") << "" << "0";
        // Zeros that do not change the value go at both ends: "012.50" becomes "12.5".
        QTest::newRow("fraction") << "012.50" << "12.5";
        QTest::newRow("point first") << ".5" << "0.5";
        QTest::newRow("negative") << "-7" << "-7";
        QTest::newRow("minus zero") << "-0" << "0";
        // Thirty digits come back whole, more than a double or a 64-bit integer could hold.
        QTest::newRow("beyond any counter") << "123456789012345678901234567890" << "123456789012345678901234567890";
    }
    void serialValues()
    {
        QFETCH(QString, text);
        QTEST(si::serialValue(text), "value");
    }

    void listLength_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<int>("length");
        QTest::newRow("empty sheet") << QStringList{} << 0;
        // Without markers the list ends at the first row with no entries: rows 3, 4 and 5 count,
        // row 6 is blank, and B7 is not reached.
        QTest::newRow("rows without markers")
            << QStringList{"B3=1AS", "D4=name only", "F5=#12", "B7=after a gap"} << 3;
        // Markers stand in column I. Rows 3 and 4 carry 1 and 2 and count, and the 0 in row 5 ends
        // the list before row 6.
        QTest::newRow("markers end the list")
            << QStringList{"B3=1AS", "I3=#1", "B4=1AS", "I4=#2", "B5=1AS", "I5=#0", "B6=1AS"} << 2;
        // A marker that is no number takes the answer of the row above, so x and y both continue
        // the 1 of row 3.
        QTest::newRow("a word repeats the row before")
            << QStringList{"B3=1AS", "I3=#1", "B4=1AS", "I4=x", "B5=1AS", "I5=y"} << 3;
        // There is no row above to repeat, which leaves the list empty despite the entry in B3.
        QTest::newRow("a word on the first row ends at once") << QStringList{"B3=1AS", "I3=x"} << 0;
        QTest::newRow("a marker counts without entries") << QStringList{"I3=#1", "I4=#1"} << 2;
        // Markers typed as text work like numbers: "1" counts row 3 and "0" ends the list.
        QTest::newRow("a text marker") << QStringList{"B3=1AS", "I3=1", "B4=1AS", "I4=0"} << 1;
    }
    void listLength()
    {
        QFETCH(QStringList, cells);
        QTemporaryDir dir;
        const QString path = dir.filePath("sheet.xlsx");
        writeSheet(path, cells);
        QTEST(si::listLength(XlsxSheet::readFirstSheet(path)), "length");
    }

    // Headings from row 2 and the rows of the list from row 3, columns B to F, as texts.
    void theSheetReadsBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(si::kWorkbookFile);
        QCOMPARE(si::prepareImportWorkbook(path), si::PrepareOutcome::Written);
        const si::ImportSheet empty = si::readImportSheet(path);
        QCOMPARE(empty.headings, QStringList({"القسم", "الرقم", "الاسم", "الهاتف", "الرقم التسلسلي"}));
        QVERIFY(empty.rows.isEmpty());

        // Columns A and G lie just outside the list and must not show up in the rows. F3 is a
        // number cell and F4 a text.
        writeSheet(path, {"B2=c", "C2=n", "D2=m", "E2=t", "F2=s", "B3=1AS", "C3=#7", "D3==HYPERLINK(\"x\")",
                          "E3=0550", "F3=#1234567", "A3=ignored", "G3=ignored", "B4=2AS", "F4=0012.50"});
        const si::ImportSheet sheet = si::readImportSheet(path);
        QCOMPARE(sheet.headings, QStringList({"c", "n", "m", "t", "s"}));
        QCOMPARE(sheet.rows.size(), 2);
        // The number 1234567 reads back as plain digits, and the text that looks like a formula
        // unchanged.
        QCOMPARE(sheet.rows.at(0).cells(), QStringList({"1AS", "7", "=HYPERLINK(\"x\")", "0550", "1234567"}));
        // Missing cells read as empty texts, so a row has five cells in any case.
        QCOMPARE(sheet.rows.at(1).cells(), QStringList({"2AS", "", "", "", "0012.50"}));
    }

    void aDamagedWorkbookIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not a zip") << QByteArray("B3;1AS;1;Ali\n");
        // The length is given because the bytes contain NULs; without it the array would end at
        // the first one.
        QTest::newRow("cut short") << QByteArray("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10);
        QTest::newRow("empty file") << QByteArray();
    }
    void aDamagedWorkbookIsRefused()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(si::kWorkbookFile);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QVERIFY_THROWS_EXCEPTION(SpreadsheetError, si::readImportSheet(path));
        QFile::remove(path);
        // A missing file raises the same error type as a damaged one.
        QVERIFY_THROWS_EXCEPTION(SpreadsheetError, si::readImportSheet(path));
    }

    // Open puts an empty workbook only where nothing the office typed can be lost: no file, an empty
    // file, or a workbook with nothing below its headings. Anything from row 3 on, wherever it stands,
    // and a file that cannot be read keep their bytes.
    void openingKeepsWhatTheOfficeTyped_data()
    {
        QTest::addColumn<QStringList>("cells"); // a workbook of these cells, unless bytes are given
        QTest::addColumn<QByteArray>("bytes");  // the file's bytes; null for no file
        QTest::addColumn<bool>("kept");
        QTest::newRow("no file") << QStringList{} << QByteArray() << false;
        // QByteArray("") is empty but not null, which tells an empty file from the row above,
        // where no file is written.
        QTest::newRow("an empty file") << QStringList{} << QByteArray("") << false;
        QTest::newRow("headings only") << QStringList{"B2=c", "F2=s"} << QByteArray() << false;
        QTest::newRow("a list") << QStringList{"B3=1AS", "C3=#1", "D3=Ali", "F3=#100"} << QByteArray() << true;
        QTest::newRow("a list below blank rows") << QStringList{"B7=1AS", "F7=#100"} << QByteArray() << true;
        // K40 lies outside columns B to F, where reading the list would miss it, yet it is
        // something the office typed.
        QTest::newRow("a note beside the columns") << QStringList{"K40=x"} << QByteArray() << true;
        QTest::newRow("not a workbook") << QStringList{} << QByteArray("1AS;1;Ali;;100\n") << true;
    }
    void openingKeepsWhatTheOfficeTyped()
    {
        QFETCH(QStringList, cells);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, kept);
        QTemporaryDir dir;
        const QString path = dir.filePath(si::kWorkbookFile);
        if (!cells.isEmpty()) {
            writeSheet(path, cells);
        } else if (!bytes.isNull()) {
            // Its scope ends with this block, so the file is closed before prepareImportWorkbook
            // looks at it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        QFile before(path);
        // With no file the open fails and the bytes stay empty; that row expects a new workbook
        // and does not use them.
        const QByteArray stored = before.open(QIODevice::ReadOnly) ? before.readAll() : QByteArray();
        before.close();

        QCOMPARE(si::prepareImportWorkbook(path), kept ? si::PrepareOutcome::Kept : si::PrepareOutcome::Written);
        QFile after(path);
        QVERIFY(after.open(QIODevice::ReadOnly));
        if (kept) {
            QCOMPARE(after.readAll(), stored);
            return;
        }
        const XlsxSheet sheet = XlsxSheet::readFirstSheet(path);
        // Row 2 holds the headings, so a new workbook has nothing below them.
        QCOMPARE(sheet.lastRow(), 2);
        QCOMPARE(si::importSheetOf(sheet).headings, QStringList({"القسم", "الرقم", "الاسم", "الهاتف", "الرقم التسلسلي"}));
    }

    // The workbook the office is typing in stays as it is; without it there is nothing to open.
    void aWorkbookHeldOpenIsKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(si::kWorkbookFile);
        // The lock is created before the workbook, to cover first the case in which there is
        // nothing to open.
        QFile lock(dir.filePath(".~lock." + si::kWorkbookFile + "#"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.close();
        QCOMPARE(si::prepareImportWorkbook(path), si::PrepareOutcome::Refused);
        writeSheet(path, {"B3=1AS"});
        // KeptOpen differs from Kept by the lock: the workbook was not examined as free but left
        // to the program that holds it.
        QCOMPARE(si::prepareImportWorkbook(path), si::PrepareOutcome::KeptOpen);
        QCOMPARE(si::readImportSheet(path).rows.size(), 1);
    }

    void checks_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QStringList>("red");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("nothing to check") << QStringList{} << Fault::None << QStringList{} << QStringList{};
        // Two blank rows are NoData, while a list without rows passes. The cells holding a single
        // blank count as empty.
        QTest::newRow("blank rows only: no data")
            << QStringList{"||||", " | ||| "} << Fault::NoData << QStringList{} << QStringList{"", ""};
        // A trailing blank or another case makes a class unknown. Serial 100 in the 2AS row is
        // taken but not marked, because unknown classes end the check first. The rows are also
        // still unsorted, or D (7) would stand before C (100).
        QTest::newRow("unknown classes, exact names")
            << QStringList{"1AS |1|A||5", "3AS|2|B||6", "2AS|3|C||100", "1as|4|D||7"} << Fault::UnknownClass
            << QStringList{"0,0", "1,0", "3,0"} << QStringList{"A", "B", "C", "D"};
        QTest::newRow("stored serial written with zeros")
            << QStringList{"1AS|5|A||9", "1AS|6|B||100"} << Fault::StoredSerial << QStringList{"1,4"}
            << QStringList{"A", "B"};
        // "200.0" equals the serial of the deleted Omar, so his serial cannot be given out again.
        QTest::newRow("a deleted student's serial")
            << QStringList{"2AS|6|B||200.0"} << Fault::StoredSerial << QStringList{"0,4"} << QStringList{"B"};
        QTest::newRow("stored student")
            << QStringList{"1AS|1|Ali||300"} << Fault::StoredStudent << QStringList{"0,0", "0,1", "0,2"}
            << QStringList{"Ali"};
        // Both faults are marked in one pass, and one message is chosen for them. The rows keep
        // their order, since the sort comes after the checks against stored data.
        QTest::newRow("both: the serial message wins")
            << QStringList{"1AS|1|Ali||301", "1AS|9|Sara||00100"} << Fault::StoredSerial
            << QStringList{"0,0", "0,1", "0,2", "1,4"} << QStringList{"Ali", "Sara"};
        // A stored student is met when class, number and name all agree; here the name differs.
        QTest::newRow("same class and number, other name")
            << QStringList{"1AS|1|Ahmed||300"} << Fault::None << QStringList{} << QStringList{"Ahmed"};
        // The sort gives 4, 030, 30: equal values follow their text, so C comes before A.
        QTest::newRow("duplicate serials meet after the sort")
            << QStringList{"1AS|1|A||30", "1AS|2|B||4", "1AS|3|C||030"} << Fault::DuplicateSerial
            << QStringList{"1,4", "2,4"} << QStringList{"B", "C", "A"};
        QTest::newRow("number in class is no number")
            << QStringList{"1AS|x|A||5"} << Fault::NotANumber << QStringList{"0,1"} << QStringList{"A"};
        // The enrolment's rule: 1 to 999999, whole; a million and above marks a deleted student.
        QTest::newRow("numbers the enrolment refuses, marked after the sort")
            << QStringList{"1AS|0|A||5", "1AS|-3|B||1", "1AS|1.5|C||2", "1AS|99999999999|D||3", "1AS|1000000|E||4",
                           "1AS|999999|F||6", "1AS|07|G||7"}
            << Fault::NotANumber << QStringList{"0,1", "1,1", "2,1", "3,1", "4,1"}
            << QStringList{"B", "C", "D", "E", "A", "F", "G"};
        // The empty serial sorts behind 7, as a text behind a number, and no cell is marked for
        // it.
        QTest::newRow("empty serial")
            << QStringList{"1AS|3|A||", "1AS|4|B||7"} << Fault::NotANumber << QStringList{} << QStringList{"B", "A"};
        // A sheet's "_xD800_" and "_x0000_" escapes read as a lone surrogate and a NUL: the database
        // would store "Sa" + "a" for the first, so such cells are marked before anything else.
        QTest::newRow("lone surrogate and NUL cells")
            << QStringList{"1AS|1|Sa" + QString(QChar(0xD800)) + "ra||5", "1AS|2|B||6",
                           "9AS|3|C|" + QString(QChar(0)) + "|7"}
            << Fault::InvalidText << QStringList{"0,2", "2,3"} << QStringList{"Sa" + QString(QChar(0xD800)) + "ra", "B", "C"};
        QTest::newRow("line break and tab in a name are kept")
            << QStringList{"1AS|2|Ali\tBen\nSalah||9"} << Fault::None << QStringList{} << QStringList{"Ali\tBen\nSalah"};
        // By value the serials run 8, 9, 10; as texts 10 would come first. Two rows share class
        // 1AS and number 2, which is no fault.
        QTest::newRow("passes, sorted by serial, shared numbers allowed")
            << QStringList{"1AS|2|B||9", "2AS|1|C||10", "1AS|2|D||8"} << Fault::None << QStringList{}
            << QStringList{"D", "B", "C"};
    }
    void checks()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, red);
        QFETCH(QStringList, order);
        // Built anew for each data row, so no case sees what another left behind.
        StoredYear year;
        const si::CheckResult result = si::checkImport(year.context->year(), rowsOf(rows), {"1AS", "2AS"});
        QTEST(result.fault, "fault");
        QCOMPARE(cellsOf(result.redCells), red);
        QCOMPARE(namesOf(result.rows), order);
    }

    void theCounter_data()
    {
        QTest::addColumn<QStringList>("serials");
        QTest::addColumn<qlonglong>("next");
        QTest::newRow("no serial") << QStringList{} << 1LL;
        // Stricter than serialValue: "12a" is skipped here and not read as 12, so the counter
        // starts at 1.
        QTest::newRow("none reads as a number") << QStringList{"abc", "", "12a", "1e3"} << 1LL;
        QTest::newRow("largest by value") << QStringList{"0000100", "99", " 42 "} << 101LL;
        // A negative serial does not pull the counter below 1.
        QTest::newRow("negative only") << QStringList{"-5"} << 1LL;
        // The counter follows the whole part of the largest serial: 12.5 gives 12 + 1 = 13.
        QTest::newRow("a fraction") << QStringList{"12.5", "3"} << 13LL;
        QTest::newRow("largest number read") << QStringList{"999999999999999", "7"} << 1000000000000000LL;
        QTest::newRow("sixteen digits") << QStringList{"9999999999999999", "7"} << 10000000000000000LL;
        // The many decimals must not disturb the whole part, which still gives 1000000000000000 +
        // 1.
        QTest::newRow("thirty decimals") << QStringList{"1000000000000000.123456789012345678901234567890", "7"}
                                         << 1000000000000001LL;
    }
    void theCounter()
    {
        QFETCH(QStringList, serials);
        QTEST(si::nextSerialCounter(serials), "next");
    }

    void aCounterBeyond64BitsIsRefused()
    {
        // The whole part plus 1 is exactly the largest signed 64-bit value. One serial higher
        // there is no next value left, so an error is raised and the counter does not wrap around.
        QCOMPARE(si::nextSerialCounter({"9223372036854775806.5"}), 9223372036854775807LL);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, si::nextSerialCounter({"9223372036854775807"}));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, si::nextSerialCounter({"123456789012345678901234567890"}));
    }

    void saveAddsTheRowsAndMovesTheCounter()
    {
        StoredYear year;
        // The save does not repeat the checks: the serial "abc" is stored as it is and ignored for
        // the counter.
        si::saveImportedStudents(year.context->year(),
                                 rowsOf({"2AS|007|=HYPERLINK(\"x\")|0550|0000250", "1AS|3|Sara||abc"}),
                                 year.context->today());
        const auto row = year.db.firstRow(
            "SELECT cla, num, nom, tel, ser, sex, adr, pho, dat, act FROM Tetudiants WHERE ser = '0000250'");
        QVERIFY(row);
        // In the order of the SELECT. Number and serial keep their leading zeros, and sex, adr,
        // pho, dat and act are filled in by the save.
        const QStringList expected{"2AS", "007", "=HYPERLINK(\"x\")", "0550", "0000250", "", "", "01", "2012-10-01", "1"};
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(row->value(i).toString(), expected.at(i));
        QCOMPARE(year.db.value("SELECT count(*) FROM Tetudiants").toInt(), 5);
        // The largest serial is now the imported 250, above the stored 100 and 200.
        QCOMPARE(readSettings(year.db).num, 251);
    }

    // A row that cannot be written leaves the students and the counter as they were.
    void aFailedSaveChangesNothing()
    {
        StoredYear year;
        const long long counter = readSettings(year.db).num;
        // Refuses the second row only, so the first has already been inserted and must be taken
        // back.
        year.db.run("CREATE TRIGGER refuse BEFORE INSERT ON Tetudiants WHEN NEW.nom = 'bad' "
                    "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 si::saveImportedStudents(year.context->year(), rowsOf({"1AS|5|good||900", "1AS|6|bad||901"}),
                                                          year.context->today()));
        QCOMPARE(year.db.value("SELECT count(*) FROM Tetudiants").toInt(), 3);
        QCOMPARE(readSettings(year.db).num, counter);

        // With the trigger gone the row itself can be written; what fails now is the step that
        // needs the emptied Tseries. The inserted student must disappear again here too, leaving
        // the three stored ones.
        year.db.run("DROP TRIGGER refuse");
        year.db.run("DELETE FROM Tseries");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, si::saveImportedStudents(year.context->year(), rowsOf({"1AS|5|good||900"}),
                                                                         year.context->today()));
        QCOMPARE(year.db.value("SELECT count(*) FROM Tetudiants").toInt(), 3);
    }
};

QALVOR_TEST(StudentImportTest)
#include "studentimport_test.moc"
