/*
 * Checks the weekly timetable from its grid rows to the database and to an exported workbook.
 * weekOf makes a class week with recognisable cell texts. The storage tests save such weeks and
 * read them back with storedWeeks, while the export tests turn them into a grid with gridOf and
 * read the written sheet back with XlsxSheet. Grid rows count from 1 to 28, but the cells of a
 * week are a list from 0, so grid row r is always cell r - 1. Failed saves and exports are
 * expected to leave the earlier state whole.
 */
#include "classes/timetable.h"
#include "classes/timetablesheet.h"
#include "classes/timetablestorage.h"
#include "core/appcontext.h"
#include "core/database.h"
#include "core/yeardatabase.h"
#include "platform/xlsxreader.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace qalvor;
using qalvor::test::TestFolder;
namespace tt = qalvor::classes::timetable;

namespace {

// A week whose cell of grid row r holds "<prefix><r>".
tt::ClassWeek weekOf(const QString &cla, const QString &prefix)
{
    // The texts name their own row: weekOf("A", "a") gives a1 in cells[0] up to a28 in cells[27],
    // so a shifted cell shows at once.
    tt::ClassWeek week{cla, {}};
    for (int row = 1; row <= tt::kRows; ++row)
        week.cells << prefix + QString::number(row);
    return week;
}

// Duplicates and stored order are kept, so a class saved twice would appear twice.
QStringList storedClasses(YearDatabase &year)
{
    QStringList names;
    for (const tt::ClassWeek &week : tt::storedWeeks(year))
        names << week.cla;
    return names;
}

// The grid as the tab hands it to the export: row 0 the class names after two empty corners, then the
// 28 day and slot rows.
QList<QStringList> gridOf(const QList<tt::ClassWeek> &weeks)
{
    // The two empty corners stand above the day and slot labels, so class columns start at index
    // 2. With no weeks, each row is just two cells wide.
    QList<QStringList> grid{QStringList{QString(), QString()}};
    for (const tt::ClassWeek &week : weeks)
        grid.first() << week.cla;
    for (int row = 1; row <= tt::kRows; ++row) {
        QStringList cells{tt::dayText(row), tt::slotText(row)};
        for (const tt::ClassWeek &week : weeks)
            cells << week.cells.at(row - 1);
        grid << cells;
    }
    return grid;
}

} // namespace

class TimetableTest : public QObject {
    Q_OBJECT
private slots:
    // Seven days of four slots. The field name is col, then the day and the slot: row 10 gives (10
    // - 1) / 4 + 1 = 3 and (10 - 1) % 4 + 1 = 2, so col32. The day is written at its first slot
    // and a ditto mark stands at the other three. The colour goes with the slot, whatever the day.
    void gridRowsMapToDaysSlotsAndFields_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("first") << 1 << "Lundi" << "08-10" << "col11" << QColor(255, 128, 0);
        QTest::newRow("Monday's last") << 4 << "\"" << "14-16" << "col14" << QColor(0, 192, 0);
        QTest::newRow("Tuesday") << 5 << "Mardi" << "08-10" << "col21" << QColor(255, 128, 0);
        QTest::newRow("Wednesday 10-12") << 10 << "\"" << "10-12" << "col32" << QColor(0, 192, 0);
        QTest::newRow("Thursday 12-14") << 15 << "\"" << "12-14" << "col43" << QColor(255, 128, 255);
        QTest::newRow("Friday") << 17 << "Vendredi" << "08-10" << "col51" << QColor(255, 128, 0);
        QTest::newRow("Saturday") << 21 << "Samedi" << "08-10" << "col61" << QColor(255, 128, 0);
        QTest::newRow("Sunday") << 25 << "Dimanche" << "08-10" << "col71" << QColor(255, 128, 0);
        QTest::newRow("last") << 28 << "\"" << "14-16" << "col74" << QColor(0, 192, 0);
    }
    void gridRowsMapToDaysSlotsAndFields()
    {
        QFETCH(int, row);
        // QTEST compares with the column of that name in the current data row, so the expected
        // values need no QFETCH.
        QTEST(tt::dayText(row), "day");
        QTEST(tt::slotText(row), "slot");
        QTEST(tt::cellField(row), "field");
        QTEST(tt::slotColour(row), "colour");
    }

    // Rows fill the column of exactly their class name, in stored order; others are passed over.
    void storedRowsFillTheirColumns()
    {
        const QStringList classes{"1AS", "2AS", "3AS"};
        // 1as and "1AS " differ from 1AS in case or a trailing blank and fill nothing. 2AS is
        // stored twice, and the later row wins.
        const QList<QStringList> columns = tt::cellsOfColumns(
            classes, {weekOf("2AS", "a"), weekOf("gone", "g"), weekOf("1as", "x"), weekOf("1AS ", "y"),
                      weekOf("1AS", "b"), weekOf("2AS", "c")});
        QCOMPARE(columns.size(), 3);
        QCOMPARE(columns.at(0), weekOf("", "b").cells);
        QCOMPARE(columns.at(1), weekOf("", "c").cells);
        // A class with no stored row still gets a full column of 28 empty texts.
        QCOMPARE(columns.at(2), QStringList(tt::kRows));
    }

    // The stored timetable becomes exactly the grid: one row per class column, whatever was there.
    void saveReplacesAllRows()
    {
        const TestFolder folder;
        auto context = folder.context();
        const Database &db = context->year().cont1();
        // A class no longer in the grid and two rows for one class: none of the three may survive
        // the save.
        tt::insertWeek(db, weekOf("gone", "g"));
        tt::insertWeek(db, weekOf("1AS", "old"));
        tt::insertWeek(db, weekOf("1AS", "older"));

        tt::ClassWeek first{"1AS", QStringList(tt::kRows)};
        // Text that looks like a formula and text of blanks alone must both come back unchanged,
        // neither evaluated nor trimmed.
        first.cells[0] = "=SUM(A1:A2)";
        first.cells[27] = "  ";
        const QList<tt::ClassWeek> weeks{first, weekOf("B", "b")};
        tt::saveTimetable(context->year(), weeks);
        // The second save of the same weeks shows that rows are replaced and not added.
        tt::saveTimetable(context->year(), weeks);

        QCOMPARE(storedClasses(context->year()), QStringList({"1AS", "B"}));
        const QList<tt::ClassWeek> stored = tt::storedWeeks(context->year());
        QCOMPARE(stored.at(0).cells, first.cells);
        QCOMPARE(stored.at(1).cells, weekOf("B", "b").cells);
        // Empty cells are empty texts; the other cells of the row are left without a value.
        QCOMPARE(db.value("SELECT count(*) FROM Templois WHERE col12 = '' AND cla = '1AS'").toInt(), 1);
        // Both stored rows count here, as these columns are not part of the 28 cells.
        QCOMPARE(db.value("SELECT count(*) FROM Templois WHERE sa1 IS NULL AND j18 IS NULL AND j723 IS NULL").toInt(), 2);

        // An empty grid clears the table.
        tt::saveTimetable(context->year(), {});
        QCOMPARE(storedClasses(context->year()), QStringList());
    }

    // A failing row leaves the stored timetable as it was.
    void aFailedSaveChangesNothing()
    {
        const TestFolder folder;
        auto context = folder.context();
        const Database &db = context->year().cont1();
        tt::insertWeek(db, weekOf("A", "a"));
        // The refused week stands second, after one that is accepted. ABORT undoes just the
        // failing statement, so the old row of class A is kept only if the whole save is one
        // transaction that is rolled back.
        db.run("CREATE TRIGGER refuse BEFORE INSERT ON Templois WHEN NEW.cla = 'bad' "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, tt::saveTimetable(context->year(), {weekOf("B", "b"), weekOf("bad", "x")}));
        QCOMPARE(storedClasses(context->year()), QStringList{"A"});
        QCOMPARE(tt::storedWeeks(context->year()).first().cells, weekOf("A", "a").cells);
    }

    // Grid cell (r, c) lands in sheet row r + 3, column c + 1; texts stay texts.
    void exportPutsTheGridFromRowThree()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(tt::kSheetFile);
        tt::ClassWeek first = weekOf("1AS", "m");
        // This is grid row 2, so it lands in C5 and must be a text, not a formula. The null text
        // in the next cell lands in C6, which stays empty.
        first.cells[1] = "=1+1";
        first.cells[2] = QString();
        const QList<tt::ClassWeek> weeks{first, weekOf("رياضيات", "n")};
        QCOMPARE(tt::exportTimetable(path, gridOf(weeks)), tt::ExportOutcome::Done);

        const XlsxSheet sheet = XlsxSheet::readFirstSheet(path);
        QCOMPARE(sheet.cell(QStringLiteral("A3")).kind, XlsxCell::Kind::Empty);
        QCOMPARE(sheet.cell(QStringLiteral("B3")).kind, XlsxCell::Kind::Empty);
        QCOMPARE(sheet.text(QStringLiteral("C3")), QStringLiteral("1AS"));
        QCOMPARE(sheet.text(QStringLiteral("D3")), QStringLiteral("رياضيات"));
        QCOMPARE(sheet.text(QStringLiteral("A4")), QStringLiteral("Lundi"));
        QCOMPARE(sheet.text(QStringLiteral("A5")), QStringLiteral("\""));
        QCOMPARE(sheet.text(QStringLiteral("B4")), QStringLiteral("08-10"));
        QCOMPARE(sheet.text(QStringLiteral("C4")), QStringLiteral("m1"));
        QCOMPARE(sheet.cell(QStringLiteral("C5")).kind, XlsxCell::Kind::Text);
        QCOMPARE(sheet.text(QStringLiteral("C5")), QStringLiteral("=1+1"));
        QCOMPARE(sheet.cell(QStringLiteral("C6")).kind, XlsxCell::Kind::Empty);
        QCOMPARE(sheet.text(QStringLiteral("A28")), QStringLiteral("Dimanche"));
        QCOMPARE(sheet.text(QStringLiteral("B31")), QStringLiteral("14-16"));
        QCOMPARE(sheet.text(QStringLiteral("D31")), QStringLiteral("n28"));
        // 28 grid rows plus the offset of 3 end at row 31. Two label columns and two classes end
        // at column 4, which is D.
        QCOMPARE(sheet.lastRow(), 31);
        QCOMPARE(sheet.lastColumn(), 4);
        // Rows 1 and 2 hold the sheet's own title, nothing of the grid.
        QVERIFY(!sheet.text(QStringLiteral("A1")).isEmpty());
        QCOMPARE(sheet.cell(QStringLiteral("A2")).kind, XlsxCell::Kind::Empty);
    }

    void exportWithoutClassesFillsTheLabelColumnsOnly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(tt::kSheetFile);
        QCOMPARE(tt::exportTimetable(path, gridOf({})), tt::ExportOutcome::Done);
        const XlsxSheet sheet = XlsxSheet::readFirstSheet(path);
        QCOMPARE(sheet.lastColumn(), 2);
        // Sheet row 30 is grid row 27, the third slot of Sunday.
        QCOMPARE(sheet.text(QStringLiteral("B30")), QStringLiteral("12-14"));
    }

    // A workbook the spreadsheet program holds open is left alone.
    void exportRefusesAWorkbookHeldOpen()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(tt::kSheetFile);
        QCOMPARE(tt::exportTimetable(path, gridOf({weekOf("A", "first")})), tt::ExportOutcome::Done);
        // The name under which a spreadsheet program marks a workbook as open. The file's presence
        // is enough: it is closed again at once and stays empty.
        QFile lock(dir.filePath(".~lock." + tt::kSheetFile + "#"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.close();
        QCOMPARE(tt::exportTimetable(path, gridOf({weekOf("A", "second")})), tt::ExportOutcome::Refused);
        // C4 is the first slot of the first class. It still reads first1, so the refused export
        // did not touch the workbook.
        QCOMPARE(XlsxSheet::readFirstSheet(path).text(QStringLiteral("C4")), QStringLiteral("first1"));
    }

    // An export that fails while writing keeps the previous workbook whole and leaves nothing beside it.
    void aFailedExportKeepsThePreviousWorkbook()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(tt::kSheetFile);
        QCOMPARE(tt::exportTimetable(path, gridOf({weekOf("A", "first")})), tt::ExportOutcome::Done);
        tt::ClassWeek tooLong = weekOf("A", "second");
        // The oversized text sits in the last grid row, so the 27 rows before it are valid and the
        // failure does not come from them.
        tooLong.cells[27] = QString(40000, u'x'); // beyond what a spreadsheet cell holds
        QCOMPARE(tt::exportTimetable(path, gridOf({tooLong})), tt::ExportOutcome::NotWritten);
        QCOMPARE(XlsxSheet::readFirstSheet(path).text(QStringLiteral("C4")), QStringLiteral("first1"));
        // Hidden files are listed too, so a leftover temporary file with a leading dot would be
        // noticed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{tt::kSheetFile});
    }
};

QALVOR_TEST(TimetableTest)
#include "timetable_test.moc"
