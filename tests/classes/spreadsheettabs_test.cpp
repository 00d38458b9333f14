/*
 * Drives the timetable and student import tabs of the classes page as an office worker would:
 * clicks, typed answers, and workbooks saved between two presses. Each test builds its own
 * SheetsPage, which sets up a fresh year, shows the page on one tab, records the paths it opens
 * and answers its prompts from a script. The results are read from the grids, the button states,
 * the messages, the written workbooks and the database. The import runs in steps, Command10 to
 * open, Command9 to show, Command11 to check and Command12 to save, with Command13 to start again,
 * and much of the testing is about which step is enabled after success or failure.
 */
#include "classes/timetablestorage.h"
#include "classes/widgets/classespage.h"
#include "classfixture.h"
#include "core/appcontext.h"
#include "core/database.h"
#include "core/settingsstorage.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "platform/xlsxreader.h"
#include "platform/xlsxworkbook.h"
#include "students/widgets/classespagebuild.h"
#include "support/scriptedprompter.h"
#include "support/testfolder.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QFileInfo>
#include <QTest>

using namespace qalvor;
using qalvor::test::TestFolder;
using Icon = Prompter::Icon;
namespace tt = qalvor::classes::timetable;

namespace {

// Expected after a successful save, and looked for in a failed one to make sure it is missing.
const QString kSaved = QStringLiteral("تم حفظ البيانات بنجاح");
// Expected when a lock file stands beside a workbook that the page would have to write.
const QString kCloseSpreadsheet = QStringLiteral("يجب اغلاق صفحة اكسل ان كانت مفتوحة");

// The classes page over a fresh year, shown on the given tab, recording what it opens.
struct SheetsPage {
    // The order of these members matters: the context is made from the folder and db refers into
    // the context. The page is declared last and so destroyed first, while everything it uses
    // still exists.
    TestFolder folder;
    std::unique_ptr<AppContext> context = folder.context();
    const Database &db = context->year().cont1();
    // Filled by the opener set in the constructor, in the order of the calls; it stays empty in a
    // test that sets an opener of its own.
    QStringList opened;
    std::unique_ptr<ClassesPage> page;

    // Classes are stored first, then before adds further rows, and the page is built after both,
    // so its first load already sees them.
    SheetsPage(std::initializer_list<std::pair<QString, QString>> classes, int tab,
               const std::function<void(const Database &)> &before = {})
    {
        for (const auto &[name, act] : classes)
            test::storeClass(db, name, act);
        // The default argument is an empty function, which tests false; calling it would throw.
        if (before)
            before(db);
        // The opener keeps this pointer, so a SheetsPage must stay where it was constructed.
        context->setOpener([this](const QString &path) { opened << path; });
        page = std::unique_ptr<ClassesPage>(newClassesPage(*context));
        page->resize(1100, 700);
        page->show();
        // A failed QVERIFY would merely return from the constructor and let the test go on with a
        // hidden page; an exception stops it.
        if (!QTest::qWaitForWindowExposed(page.get()))
            throw std::runtime_error("page not shown");
        // The tab is chosen once the window is shown, and the pending events are handled so that
        // the layout is settled before a test clicks into it.
        child<QTabWidget>("SSTab1")->setCurrentIndex(tab);
        QCoreApplication::processEvents();
    }

    ScriptedPrompter &prompter() { return test::prompterOf(*context); }

    template <class T>
    T *child(const char *name)
    {
        return test::control<T>(page.get(), name);
    }

    // A button of another tab is pressed as the keyboard would.
    void click(const char *name)
    {
        // A simulated mouse click needs a visible button, while click() also works on a hidden
        // tab. A disabled button reacts to neither, so pressing a step too early has no effect.
        auto *button = child<QPushButton>(name);
        if (button->isVisible())
            QTest::mouseClick(button, Qt::LeftButton);
        else
            button->click();
    }
    bool enabled(const char *button) { return child<QPushButton>(button)->isEnabled(); }

    void clickCell(const char *gridName, int row, int column) { test::clickGridCell(child<QTableWidget>(gridName), row, column); }

    // The rows of a grid, each as its cells joined with "|".
    QStringList rows(const char *gridName) { return test::gridRows(child<QTableWidget>(gridName)); }

    // A column without a header item reads as an empty text, so the list has one entry for each
    // column.
    QStringList headers(const char *gridName)
    {
        auto *grid = child<QTableWidget>(gridName);
        QStringList out;
        for (int c = 0; c < grid->columnCount(); ++c)
            out << (grid->horizontalHeaderItem(c) ? grid->horizontalHeaderItem(c)->text() : QString());
        return out;
    }

    // Cells with a red background, as "row,column".
    QStringList redCells(const char *gridName)
    {
        auto *grid = child<QTableWidget>(gridName);
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                if (grid->item(r, c) && grid->item(r, c)->background().color() == QColor(255, 0, 0)
                    && grid->item(r, c)->background().style() != Qt::NoBrush)
                    out << QStringLiteral("%1,%2").arg(r).arg(c);
        return out;
    }

    // Tests replace this file between two presses, as the office does when it saves the workbook,
    // and the page then reads it from the same path.
    QString importFile() const { return context->path("NomEtudiants.xlsx"); }
};

// A failed QCOMPARE returns from this helper alone; the calling test is marked as failed but runs
// on.
void compareShown(const ScriptedPrompter::Shown &shown, const QString &text, Icon icon)
{
    QCOMPARE(shown.text, text);
    QCOMPARE(shown.icon, icon);
    QCOMPARE(shown.caption, QStringLiteral("Qalvor6"));
}

// Creates the file, or empties an existing one. An empty file is enough to act as the lock a
// spreadsheet program leaves beside an open workbook.
void touch(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write");
}

// What the office saves in the import workbook: headings in row 2, then "cla|num|nom|tel|ser" rows
// from row 3, columns B to F; numbers in class and serials typed as numbers when they are.
void saveOfficeSheet(const QString &path, const QStringList &lines)
{
    XlsxWorkbook book(path);
    // Differ from the Arabic headings that Open writes, so a test can tell that the shown headings
    // were read from this file.
    const QStringList headings{"c", "n", "m", "t", "s"};
    for (int column = 0; column < 5; ++column)
        book.writeText(2, column + 2, headings.at(column));
    for (int row = 0; row < lines.size(); ++row) {
        // Each line needs all five fields, since at() does not allow an index past the end; an
        // empty field is written as "||".
        const QStringList cells = lines.at(row).split(u'|');
        for (int column = 0; column < 5; ++column) {
            bool number = false;
            const double value = cells.at(column).toDouble(&number);
            // For "1AS|3|Sara|0550|250" the 3 and the 250 become number cells. "0550" stays text
            // because of its column, and a serial such as "0000120" because of its leading zero,
            // which a number would lose. Empty fields get no cell.
            if (number && (column == 1 || column == 4) && !cells.at(column).startsWith(u'0'))
                book.writeNumber(row + 3, column + 2, value);
            else if (!cells.at(column).isEmpty())
                book.writeText(row + 3, column + 2, cells.at(column));
        }
    }
    book.close();
}

// Fills the week with the prefix and the row counted from 1, so prefix "a" gives "a1" to "a28" and
// a cell's text tells which row it belongs to.
void storeWeek(const Database &db, const QString &cla, const QString &prefix)
{
    tt::ClassWeek week{cla, {}};
    for (int row = 1; row <= tt::kRows; ++row)
        week.cells << prefix + QString::number(row);
    tt::insertWeek(db, week);
}

} // namespace

class SpreadsheetTabsTest : public QObject {
    Q_OBJECT
private slots:
    // Day and slot columns, a column per class in the class table's order, the stored weeks in them.
    void timetableShowsEveryClassWeek()
    {
        // The classes are stored out of order and 1AS is disabled, yet both get a column, 1AS
        // first. The week of "gone" has no class and must not add one.
        SheetsPage p({{"2AS", "1"}, {"1AS", "0"}}, 1, [](const Database &db) {
            storeWeek(db, "1AS", "a");
            storeWeek(db, "gone", "g");
        });
        auto *grid = p.child<QTableWidget>("grd8");
        QCOMPARE(grid->rowCount(), 28);
        QCOMPARE(p.headers("grd8"), QStringList({"", "", "1AS", "2AS"}));
        // The last cell is empty because 2AS has no stored week.
        QCOMPARE(p.rows("grd8").at(0), QStringLiteral("Lundi|08-10|a1|"));
        // Later slots of a day carry a ditto mark in place of the day's name.
        QCOMPARE(p.rows("grd8").at(1), QStringLiteral("\"|10-12|a2|"));
        QCOMPARE(p.rows("grd8").at(27), QStringLiteral("\"|14-16|a28|"));
        QCOMPARE(grid->item(0, 3)->background().color(), QColor(255, 128, 0));
        QCOMPARE(grid->item(2, 2)->background().color(), QColor(255, 128, 255));
        QCOMPARE(grid->item(3, 1)->background().color(), QColor(0, 192, 0));
        // Slot labels read dark on their light colours; stored weeks show whole on hover.
        QCOMPARE(grid->item(3, 1)->foreground().color(), QColor(Qt::black));
        QCOMPARE(grid->item(0, 2)->toolTip(), QStringLiteral("a1"));

        // The day and slot columns stand beside the scrolling class columns.
        auto *labels = p.child<QTableView>("grd8Labels");
        // Both views show one model and hide complementary columns: 0 and 1 appear in the labels,
        // 2 and 3 in the grid. A column shown by both or by neither breaks the table apart.
        QCOMPARE(labels->model(), grid->model());
        for (int column = 0; column < 4; ++column) {
            QCOMPARE(grid->isColumnHidden(column), column < 2);
            QCOMPARE(labels->isColumnHidden(column), column >= 2);
        }
        // The labels must follow when the grid scrolls, or the days and slots would stand beside
        // the wrong rows.
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        QCOMPARE(labels->verticalScrollBar()->value(), grid->verticalScrollBar()->value());
        QVERIFY(p.prompter().shown.isEmpty());
    }

    void timetableCellsTakeTheTypedSubject()
    {
        SheetsPage p({{"1AS", "1"}, {"2AS", "1"}}, 1);
        // One answer is used up by each click below, in this order: a subject, an empty text, a
        // cancelled prompt, two blanks, and a text that looks like a formula.
        p.prompter().inputAnswers = {QString("رياضيات"), QString(), std::nullopt, QString("  "), QString("=1+1")};
        p.clickCell("grd8", 0, 2);
        QCOMPARE(p.prompter().shown.size(), 1);
        QCOMPARE(p.prompter().last().kind, ScriptedPrompter::Kind::Input);
        QCOMPARE(p.prompter().last().text, QStringLiteral("ادخل المادة"));
        QCOMPARE(p.prompter().last().caption, QStringLiteral("ادخال المادة"));
        QCOMPARE(p.rows("grd8").at(0), QStringLiteral("Lundi|08-10|رياضيات|"));
        // A cell narrower than its subject shows it whole on hover.
        QCOMPARE(p.child<QTableWidget>("grd8")->item(0, 2)->toolTip(), QStringLiteral("رياضيات"));
        // The empty answer and the cancelled prompt both leave the cell as it was.
        p.clickCell("grd8", 0, 2);
        p.clickCell("grd8", 0, 2);
        QCOMPARE(p.rows("grd8").at(0), QStringLiteral("Lundi|08-10|رياضيات|"));
        // Blanks are kept as typed, in the grid and in the stored week alike; they do not count as
        // an empty answer.
        p.clickCell("grd8", 27, 3);
        p.clickCell("grd8", 5, 3);
        QCOMPARE(p.rows("grd8").at(27), QStringLiteral("\"|14-16||  "));

        p.prompter().clear();
        p.click("Command16");
        QCOMPARE(p.prompter().shown.size(), 1);
        compareShown(p.prompter().last(), kSaved, Icon::Information);
        QVERIFY(p.enabled("Command16"));
        const QList<tt::ClassWeek> stored = tt::storedWeeks(p.context->year());
        QCOMPARE(stored.size(), 2);
        // Stored cells are indexed by grid row from 0, so the click on row 5 of the 2AS column is
        // found at cells.at(5) of the second week.
        QCOMPARE(stored.at(0).cla, QStringLiteral("1AS"));
        QCOMPARE(stored.at(0).cells.at(0), QStringLiteral("رياضيات"));
        QCOMPARE(stored.at(1).cells.at(5), QStringLiteral("=1+1"));
        QCOMPARE(stored.at(1).cells.at(27), QStringLiteral("  "));

        // Unsaved cells are dropped when the page rebuilds its class lists.
        p.prompter().inputAnswers = {QString("x")};
        p.clickCell("grd8", 1, 2);
        p.click("Command3");
        QCOMPARE(p.rows("grd8").at(1), QStringLiteral("\"|10-12||"));
        // Row 0 was saved before the rebuild and comes back, unlike the "x" typed into row 1.
        QCOMPARE(p.rows("grd8").at(0), QStringLiteral("Lundi|08-10|رياضيات|"));
    }

    void aFailedTimetableSaveIsReported()
    {
        SheetsPage p({{"1AS", "1"}}, 1, [](const Database &db) { storeWeek(db, "1AS", "a"); });
        // Makes the database refuse each new week, so the save fails at its first insert. The page
        // was loaded before this and already holds the stored week.
        p.db.run("CREATE TRIGGER refuse BEFORE INSERT ON Templois BEGIN SELECT RAISE(ABORT, 'refused'); END");
        // Nothing was edited, yet the press still writes the weeks, or the trigger would have
        // nothing to refuse.
        p.click("Command16");
        QCOMPARE(p.prompter().last().icon, Icon::Error);
        QVERIFY(!p.prompter().texts().contains(kSaved));
        QVERIFY(p.enabled("Command16"));
        // The week stored earlier must survive the failed save.
        QCOMPARE(tt::storedWeeks(p.context->year()).size(), 1);
    }

    void timetableExportOpensTheWorkbook()
    {
        SheetsPage p({{"1AS", "1"}}, 1, [](const Database &db) { storeWeek(db, "1AS", "a"); });
        p.prompter().inputAnswers = {QString("=SUM(A1:A2)")};
        // Typed but not saved: the export takes what the grid shows, so C4 holds the typed text
        // while C5 holds the stored "a2".
        p.clickCell("grd8", 0, 2);
        p.click("Command15");
        const QString path = p.context->path("Emplois de Temps.xlsx");
        QCOMPARE(p.opened, QStringList{path});
        QVERIFY(p.enabled("Command15"));
        const XlsxSheet sheet = XlsxSheet::readFirstSheet(path);
        // Class names stand in row 3 and grid row 0 in row 4, with the columns in the same order:
        // cell (0, 2) of the grid is C4.
        QCOMPARE(sheet.text(QStringLiteral("C3")), QStringLiteral("1AS"));
        // The text begins with "=" and must arrive as text, or the spreadsheet program would
        // calculate it.
        QCOMPARE(sheet.cell(QStringLiteral("C4")).kind, XlsxCell::Kind::Text);
        QCOMPARE(sheet.text(QStringLiteral("C4")), QStringLiteral("=SUM(A1:A2)"));
        QCOMPARE(sheet.text(QStringLiteral("C5")), QStringLiteral("a2"));
        QCOMPARE(sheet.text(QStringLiteral("A4")), QStringLiteral("Lundi"));

        // The spreadsheet program still holds it: refused, the button usable again.
        touch(p.context->path(".~lock.Emplois de Temps.xlsx#"));
        // Drops the earlier prompts, so the last one belongs to the second press.
        p.prompter().clear();
        p.click("Command15");
        compareShown(p.prompter().last(), kCloseSpreadsheet, Icon::Warning);
        // Still the one path from the first export: a refused export opens nothing.
        QCOMPARE(p.opened.size(), 1);
        QVERIFY(p.enabled("Command15"));
    }

    // The desktop has no program for the written workbook: the office learns where it is.
    void aWorkbookThatCannotBeOpenedSaysWhereItIs_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("file");
        // The tab index comes first, because each button lives on its own tab: 1 for the
        // timetable, 0 for the import.
        QTest::newRow("timetable") << 1 << "Command15" << "Emplois de Temps.xlsx";
        QTest::newRow("import template") << 0 << "Command10" << "NomEtudiants.xlsx";
    }
    void aWorkbookThatCannotBeOpenedSaysWhereItIs()
    {
        QFETCH(int, tab);
        QFETCH(QString, button);
        QFETCH(QString, file);
        SheetsPage p({{"1AS", "1"}}, tab, [](const Database &db) { storeWeek(db, "1AS", "a"); });
        // Takes the place of the recording opener and reports failure, as a desktop without a
        // fitting program does.
        p.context->setOpener([](const QString &) { return false; });
        p.click(qPrintable(button));
        const QString path = p.context->path(file);
        // The workbook is written before it is opened, so it exists even though the opening
        // failed.
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(p.prompter().texts(), QStringList{sharedtexts::notOpened(path)});
        QCOMPARE(p.prompter().last().icon, Icon::Warning);
        QVERIFY(p.prompter().last().text.contains(leftToRightPath(path)));
    }

    // Open, show, check (a fault, mended by adding the class), save: each step enables the next.
    void importFromOpenToSave()
    {
        SheetsPage p({{"1AS", "1"}, {"2AS", "0"}}, 0, [](const Database &db) {
            // Serial 100 is taken and written with leading zeros; the serials imported below lie
            // above it.
            db.run("INSERT INTO Tetudiants (cla, num, nom, ser, act) VALUES ('1AS', '1', 'Ali', '0000100', '1')");
        });
        QCOMPARE(p.rows("grd6"), QStringList({"1AS", "2AS"}));
        QCOMPARE(p.headers("grd6"), QStringList{"الأقسام"});
        QCOMPARE(p.child<QLabel>("Label19")->text(), QStringLiteral("الأقسام الموجودة"));
        QCOMPARE(p.child<QLabel>("Label20")->text(), QStringLiteral("مجموع التلاميذ"));
        QCOMPARE(p.child<QLabel>("Label21")->text(), QStringLiteral("0"));
        // One digit per button, 1 for enabled, in the order open, show, check, save, start again.
        // "10001" means the office can open the workbook or start again and do nothing else.
        auto states = [&p] {
            QString s;
            for (const char *b : {"Command10", "Command9", "Command11", "Command12", "Command13"})
                s += p.enabled(b) ? u'1' : u'0';
            return s;
        };
        QCOMPARE(states(), QStringLiteral("10001"));

        p.click("Command10");
        QCOMPARE(p.opened, QStringList{p.importFile()});
        QCOMPARE(XlsxSheet::readFirstSheet(p.importFile()).text(QStringLiteral("F2")), QStringLiteral("الرقم التسلسلي"));
        QCOMPARE(states(), QStringLiteral("01001"));

        // Replaces the workbook that Open wrote. The serial 250 is saved as a number and the other
        // two as shown: "0000120" as text, 110 as a number.
        saveOfficeSheet(p.importFile(), {"1AS|3|Sara|0550|250", "3AS|1|Nour||0000120", "2AS|2|Omar||110"});
        p.click("Command9");
        QCOMPARE(states(), QStringLiteral("00101"));
        QCOMPARE(p.child<QLabel>("Label21")->text(), QStringLiteral("3"));
        QCOMPARE(p.headers("grd7"), QStringList({"c", "n", "m", "t", "s"}));
        // Show keeps the order of the sheet; the rows are sorted later, by the check.
        QCOMPARE(p.rows("grd7"),
                 QStringList({"1AS|3|Sara|0550|250", "3AS|1|Nour||0000120", "2AS|2|Omar||110"}));

        p.click("Command11");
        compareShown(p.prompter().last(), QStringLiteral("تم اكتشاف اقسام غير متطابقة مع الأقسام الموجودة في القائمة باليمين , تم تلوينها باللون الأحمر, يجب تصحيح الوضعية حتى يتسنى حفظ البيانات بالكامل"), Icon::Warning);
        // Row 1 is the 3AS row and column 0 its class, the one cell at fault.
        QCOMPARE(p.redCells("grd7"), QStringList{"1,0"});
        QCOMPARE(states(), QStringLiteral("00101"));

        // Adding the class on the class register asks for a new check and lists the class.
        p.child<QLineEdit>("Text1")->setText("3AS");
        p.click("Command1");
        QCOMPARE(p.rows("grd6"), QStringList({"1AS", "2AS", "3AS"}));
        p.click("Command11");
        QCOMPARE(p.prompter().last().text, QStringLiteral("تمت العملية بنجاح"));
        QCOMPARE(p.redCells("grd7"), QStringList());
        QCOMPARE(states(), QStringLiteral("00011"));
        // A passed check leaves the rows sorted by serial value: 110, 120, 250. The texts
        // themselves keep their spelling, leading zeros included.
        QCOMPARE(p.rows("grd7"),
                 QStringList({"2AS|2|Omar||110", "3AS|1|Nour||0000120", "1AS|3|Sara|0550|250"}));

        p.click("Command12");
        compareShown(p.prompter().last(), kSaved, Icon::Information);
        QCOMPARE(states(), QStringLiteral("10001"));
        QCOMPARE(p.child<QLabel>("Label21")->text(), QStringLiteral("0"));
        QCOMPARE(p.child<QTableWidget>("grd7")->rowCount(), 0);
        // Ordered by aut, the students follow the sorted rows, after Ali who was there before.
        QCOMPARE(p.db.value("SELECT group_concat(nom, ',') FROM (SELECT nom FROM Tetudiants ORDER BY aut)").toString(),
                 QStringLiteral("Ali,Omar,Nour,Sara"));
        // Three columns joined: act "1", pho "01" and dat "2012-10-01", none of which the sheet
        // provides.
        QCOMPARE(p.db.value("SELECT act || pho || dat FROM Tetudiants WHERE nom = 'Omar'").toString(),
                 QStringLiteral("1012012-10-01"));
        // The largest serial is 250, so the next one to give out is 251.
        QCOMPARE(readSettings(p.db).num, 251);
    }

    // The message and the red cells are both fixed for each fault. The control character row
    // splits its literal after "\x01", since "\x01B" would be read as a single escape.
    void importChecksShowTheirMessage_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("red");
        // "0100" meets the stored "100" because serials are compared by value. The row with serial
        // 9 is sorted first, so the fault stands in row 1.
        QTest::newRow("stored serial")
            << QStringList{"1AS|5|A||9", "1AS|6|B||0100"}
            << "تم اكتشاف رقم تسلسلي متطابق مع رقم تسلسلي موجود في قاعدة البيانات , تم تلوينه باللون الأحمر, يجب تصحيح الوضعية حتى يتسنى حفظ البيانات بالكامل"
            << QStringList{"1,4"};
        QTest::newRow("stored student")
            << QStringList{"1AS|1|Ali||300"}
            << "تم اكتشاف اقسام وأسماء وأرقام تلاميذ متطابقة مع أقسام وأسماء وأرقام تلاميذ موجودة في قاعدة البيانات , تم تلوينها باللون الأحمر, يجب تصحيح الوضعية حتى يتسنى حفظ البيانات بالكامل"
            << QStringList{"0,0", "0,1", "0,2"};
        // After the sort the serial 4 comes first and the two spellings of 30 stand next to each
        // other in rows 1 and 2.
        QTest::newRow("duplicate serials")
            << QStringList{"1AS|1|A||30", "1AS|2|B||4", "1AS|3|C||030"}
            << "تم اكتشاف رقمي تسلسل متطابقين , تم تلوينهما باللون الأحمر, يجب تصحيح الوضعية حتى يتسنى حفظ البيانات بالكامل"
            << QStringList{"1,4", "2,4"};
        // The sheet carries the control character as an "_x0001_" escape.
        QTest::newRow("control character in a name")
            << QStringList{"1AS|5|A\x01" "B||9"}
            << "تم اكتشاف خانات تحتوي على رموز غير صالحة (رموز تحكم أو حروف غير مكتملة) , تم تلوينها باللون الأحمر, يجب تصحيح الوضعية حتى يتسنى حفظ البيانات بالكامل"
            << QStringList{"0,2"};
        QTest::newRow("not a number")
            << QStringList{"1AS|x|A||5"} << "يوجد خطأ , يجب التحقق من الأرقام التسلسلية أو الأرقام داخل القسم"
            << QStringList{"0,1"};
    }
    void importChecksShowTheirMessage()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, message);
        QFETCH(QStringList, red);
        SheetsPage p({{"1AS", "1"}}, 0, [](const Database &db) {
            db.run("INSERT INTO Tetudiants (cla, num, nom, ser, act) VALUES ('1AS', '1', 'Ali', '100', '1')");
        });
        p.click("Command10");
        saveOfficeSheet(p.importFile(), lines);
        p.click("Command9");
        p.click("Command11");
        // One prompt after three presses: Open and Show succeeded without a message.
        QCOMPARE(p.prompter().shown.size(), 1);
        compareShown(p.prompter().last(), message, Icon::Warning);
        QCOMPARE(p.redCells("grd7"), red);
        QVERIFY(p.enabled("Command11"));
        QVERIFY(!p.enabled("Command12"));
        // Still just the student stored at the start: a check writes nothing.
        QCOMPARE(p.db.value("SELECT count(*) FROM Tetudiants").toInt(), 1);
    }

    // An empty list passes the check at once; its save adds nobody but still moves the counter.
    void anEmptyListOnlyMovesTheCounter()
    {
        SheetsPage p({{"1AS", "1"}}, 0, [](const Database &db) {
            db.run("INSERT INTO Tetudiants (cla, num, nom, ser, act) VALUES ('1AS', '1', 'Ali', '0000100', '1')");
        });
        // Open writes a workbook with headings alone, and Show reads it as a list of no rows.
        p.click("Command10");
        p.click("Command9");
        QCOMPARE(p.child<QLabel>("Label21")->text(), QStringLiteral("0"));
        QCOMPARE(p.child<QTableWidget>("grd7")->rowCount(), 0);
        p.click("Command11");
        QVERIFY(p.prompter().shown.isEmpty());
        QVERIFY(p.enabled("Command12"));
        p.click("Command12");
        compareShown(p.prompter().last(), kSaved, Icon::Information);
        QCOMPARE(p.db.value("SELECT count(*) FROM Tetudiants").toInt(), 1);
        // No serial was imported, so the stored 100 is the largest and the counter moves to 101.
        QCOMPARE(readSettings(p.db).num, 101);
    }

    // A save the database refuses is reported, writes nothing and keeps the checked rows for another try.
    void aFailedImportSaveIsReported()
    {
        SheetsPage p({{"1AS", "1"}}, 0);
        const long long counter = readSettings(p.db).num;
        p.click("Command10");
        // Sorted by serial, Sara (500) is inserted before the refused row (501), so her row has to
        // be taken back.
        saveOfficeSheet(p.importFile(), {"1AS|1|Sara||500", "1AS|2|bad||501"});
        p.click("Command9");
        p.click("Command11");
        QVERIFY(p.enabled("Command12"));
        // Added after the check, so that the check passes and the failure comes from the save.
        p.db.run("CREATE TRIGGER refuse BEFORE INSERT ON Tetudiants WHEN NEW.nom = 'bad' "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        p.click("Command12");
        QCOMPARE(p.prompter().shown.size(), 1);
        QCOMPARE(p.prompter().last().icon, Icon::Error);
        QVERIFY(p.enabled("Command12"));
        QCOMPARE(p.rows("grd7"), QStringList({"1AS|1|Sara||500", "1AS|2|bad||501"}));
        QCOMPARE(p.db.value("SELECT count(*) FROM Tetudiants").toInt(), 0);
        // Had the counter moved, it would have reached 502 for students who are not there.
        QCOMPARE(readSettings(p.db).num, counter);
    }

    // A workbook that is not one is refused with a message; Show can be tried again.
    void anUnreadableImportWorkbookIsReported()
    {
        SheetsPage p({{"1AS", "1"}}, 0);
        p.click("Command10");
        QFile file(p.importFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Plain text under the workbook's name, as if the list had been saved in another format.
        file.write("1AS;1;Ali;;100\n");
        file.close();
        p.click("Command9");
        QCOMPARE(p.prompter().last().icon, Icon::Error);
        QVERIFY(p.prompter().last().text.contains("NomEtudiants.xlsx"));
        QCOMPARE(p.child<QTableWidget>("grd7")->rowCount(), 0);
        QCOMPARE(p.child<QLabel>("Label21")->text(), QStringLiteral("0"));
        // Show stays enabled and the check disabled, so the office can save the file properly and
        // press Show again without opening anew.
        QVERIFY(p.enabled("Command9"));
        QVERIFY(!p.enabled("Command11"));

        saveOfficeSheet(p.importFile(), {"1AS|1|Ali||100"});
        p.click("Command9");
        QCOMPARE(p.child<QLabel>("Label21")->text(), QStringLiteral("1"));
        QVERIFY(p.enabled("Command11"));
    }

    // A workbook the program cannot read (held by the spreadsheet program half saved, a folder or a
    // dangling link in its place) is named in the message; the year and the workbook stay as they were,
    // and Show can be tried again once the office saved it.
    void aWorkbookThatCannotBeReadChangesNothing_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("half saved") << "half";
        QTest::newRow("half saved while held open") << "held";
        QTest::newRow("a folder in its place") << "folder";
        QTest::newRow("a link to nothing") << "link";
    }
    void aWorkbookThatCannotBeReadChangesNothing()
    {
        QFETCH(QString, state);
        SheetsPage p({{"1AS", "1"}}, 0, [](const Database &db) {
            db.run("INSERT INTO Tetudiants (cla, num, nom, ser, act) VALUES ('1AS', '1', 'Ali', '0000100', '1')");
        });
        // Taken before the first step, so the comparison at the end covers the whole run.
        const long long counter = readSettings(p.db).num;
        p.click("Command10");
        saveOfficeSheet(p.importFile(), {"1AS|2|Sara||500"});
        QFile saved(p.importFile());
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // A workbook is a zip archive with its directory at the end. The first half begins like a
        // real one and still cannot be read.
        const QByteArray half = saved.read(saved.size() / 2);
        saved.close();
        // The name has to be free before a folder or a link can take it.
        QVERIFY(QFile::remove(p.importFile()));
        if (state == "half" || state == "held") {
            QFile file(p.importFile());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(half);
            file.close();
            if (state == "held")
                touch(p.context->path(".~lock.NomEtudiants.xlsx#"));
        } else if (state == "folder") {
            QVERIFY(QDir().mkdir(p.importFile()));
        } else {
            // The first argument is the target, which is not created, and the second the link
            // itself.
            QVERIFY(QFile::link(p.context->path("gone.xlsx"), p.importFile()));
        }

        p.click("Command9");
        QCOMPARE(p.prompter().shown.size(), 1);
        // U+2066 and U+2069 set the file name apart as left-to-right text, so it keeps its order
        // inside the Arabic sentence.
        compareShown(p.prompter().last(),
                     QStringLiteral("تعذرت قراءة ملف اكسل ") + QChar(0x2066) + QStringLiteral("NomEtudiants.xlsx") + QChar(0x2069)
                         + QStringLiteral(" , الرجاء التأكد من حفظه ثم اعادة المحاولة"),
                     Icon::Error);
        QCOMPARE(p.child<QTableWidget>("grd7")->rowCount(), 0);
        QCOMPARE(p.child<QLabel>("Label21")->text(), QStringLiteral("0"));
        QVERIFY(p.enabled("Command9"));
        QVERIFY(!p.enabled("Command11"));
        QVERIFY(!p.enabled("Command12"));
        QCOMPARE(p.db.value("SELECT group_concat(nom) FROM Tetudiants").toString(), QStringLiteral("Ali"));
        QCOMPARE(readSettings(p.db).num, counter);
        if (state == "half" || state == "held") {
            QFile file(p.importFile());
            QVERIFY(file.open(QIODevice::ReadOnly));
            // Reading must not repair or replace the workbook: its bytes are the same as before
            // the press.
            QCOMPARE(file.readAll(), half);
        } else {
            QCOMPARE(QFileInfo(p.importFile()).isDir(), state == "folder");
            QVERIFY(QFileInfo(p.importFile()).isSymLink() == (state == "link"));
        }
    }

    // After a refused check the office starts again: the second Open keeps the workbook as it was
    // left, rows and all, opens it without a word, and Show reads the same list.
    void aSecondOpenKeepsTheList()
    {
        SheetsPage p({{"1AS", "1"}}, 0, [](const Database &db) {
            db.run("INSERT INTO Tetudiants (cla, num, nom, ser, act) VALUES ('1AS', '1', 'Ali', '100', '1')");
        });
        p.click("Command10");
        saveOfficeSheet(p.importFile(), {"1AS|5|Sara||100", "1AS|6|Omar||101"});
        p.click("Command9");
        p.click("Command11");
        QCOMPARE(p.prompter().shown.size(), 1);
        // Sara's serial 100 belongs to Ali already, so the check fails and the office has a reason
        // to start again.
        QCOMPARE(p.redCells("grd7"), QStringList{"0,4"});
        QFile file(p.importFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray left = file.readAll();
        // Closed so that the same object can be opened again below and read from the start.
        file.close();

        // Command13 goes back to the first step; without it Open would still be disabled.
        p.click("Command13");
        p.click("Command10");
        QCOMPARE(p.prompter().shown.size(), 1);
        // Two entries with the same path, one for each press of Open.
        QCOMPARE(p.opened, QStringList(2, p.importFile()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), left);
        const XlsxSheet sheet = XlsxSheet::readFirstSheet(p.importFile());
        // Addressed as row, column: (3, 4) is D3 and (4, 6) is F4. The outer parentheses keep the
        // commas in the braces from splitting the macro's arguments.
        QCOMPARE((QStringList{sheet.text(3, 4), sheet.text(4, 4), sheet.text(4, 6)}), QStringList({"Sara", "Omar", "101"}));
        p.click("Command9");
        QCOMPARE(p.child<QLabel>("Label21")->text(), QStringLiteral("2"));
        QCOMPARE(p.rows("grd7"), QStringList({"1AS|5|Sara||100", "1AS|6|Omar||101"}));
    }

    // The workbook the office still has open is opened as it is, earlier rows included.
    void openKeepsAWorkbookHeldOpen()
    {
        SheetsPage p({{"1AS", "1"}}, 0);
        // The workbook and its lock exist before the first press, as when the office left the
        // spreadsheet program running.
        saveOfficeSheet(p.importFile(), {"1AS|1|Ali||100"});
        touch(p.context->path(".~lock.NomEtudiants.xlsx#"));
        p.click("Command10");
        QCOMPARE(p.opened, QStringList{p.importFile()});
        QVERIFY(p.enabled("Command9"));
        p.click("Command9");
        QCOMPARE(p.child<QLabel>("Label21")->text(), QStringLiteral("1"));

        // The lock stays while the workbook goes. There is nothing to open and none may be
        // written, so Open is refused and the page stays on its first step.
        QFile::remove(p.importFile());
        p.click("Command13");
        p.click("Command10");
        compareShown(p.prompter().last(), kCloseSpreadsheet, Icon::Warning);
        QVERIFY(p.enabled("Command10"));
        QVERIFY(!p.enabled("Command9"));
    }
};

QALVOR_TEST(SpreadsheetTabsTest)
#include "spreadsheettabs_test.moc"
