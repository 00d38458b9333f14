/*
 * Plays the office's clicks on the archives page against seeded year databases, then checks what
 * the grids, labels and messages show and, in two of the tests, what was stored. A test first
 * seeds the source year's file, the working year's file or both, then opens the page on the wanted
 * tab, picks a source year where the tab has one, loads the lists with a button and clicks through
 * the grids. The fixture's prompter gathers the messages, so a test clears it before comparing an
 * exact list of them.
 */
#include "archivesfixture.h"

#include "core/database.h"
#include "core/sharedtexts.h"
#include "core/yearfiles.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"
#include "years/widgets/archivespage.h"
#include "years/yearstexts.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace qalvor;
using namespace qalvor::years;
using qalvor::test::ArchivesFixture;
using qalvor::test::clickGridCell;
using qalvor::test::control;
using qalvor::test::gridRows;

namespace {

const QString kSource = QStringLiteral("2011-2012");

// The connection is local to the call and the tests seed before Page::open, so the rows are in the
// file by the time the page looks for them.
void seed(const QString &path, const QStringList &statements)
{
    const auto db = Database::open(path);
    for (const QString &sql : statements)
        db->run(sql);
}

// Members are destroyed in reverse order, so the page goes before the fixture whose context it was
// given. Keep page declared after f.
struct Page {
    ArchivesFixture f{{kSource}};
    std::unique_ptr<ArchivesPage> page;

    // Has to run before get, click or chooseSource, which look for their widgets inside page. Both
    // tab numbers count from 0: outer is for SSTab1, tab for the tab widget named by inner.
    void open(int outer, const char *inner, int tab)
    {
        page = std::make_unique<ArchivesPage>(f.context(), nullptr);
        page->resize(1366, 768);
        page->show();
        get<QTabWidget>("SSTab1")->setCurrentIndex(outer);
        get<QTabWidget>(inner)->setCurrentIndex(tab);
    }
    template <class T>
    T *get(const char *name) const
    {
        return control<T>(page.get(), name);
    }
    void click(const char *button) const { QTest::mouseClick(get<QPushButton>(button), Qt::LeftButton); }
    // setCurrentIndex does not emit activated, the signal of a pick by the user. A year missing
    // from the box gives index -1, which leaves nothing selected.
    void chooseSource(const char *combo) const
    {
        auto *box = get<QComboBox>(combo);
        box->setCurrentIndex(box->findText(kSource));
    }
};

} // namespace

class BringTabsTest : public QObject {
    Q_OBJECT
private slots:
    // The students' tab as the office uses it: the classes of both years, a source class, the
    // receiving class, students picked and one taken back, the confirm, and the numbers shown.
    void bringingStudentsByClicks()
    {
        Page p;
        // Number 2 is stored ahead of number 1, so the order 1, 2 expected in grd5 cannot come
        // from the order of insertion.
        seed(p.f.file(yearfiles::archivedYearName(kSource)),
             {"INSERT INTO Tclasses (cla, num, act) VALUES ('1AS', 1, '1')",
              "INSERT INTO Tetudiants (cla, num, nom, pho, ser, act) VALUES ('1AS', '2', 'B', '01', '0000302', '1')",
              "INSERT INTO Tetudiants (cla, num, nom, pho, ser, act) VALUES ('1AS', '1', 'A', '01', '0000301', '1')"});
        seed(p.f.file(yearfiles::yearDatabaseName(p.f.year())),
             {"INSERT INTO Tclasses (cla, num, act) VALUES ('2AS', 1, '1')",
              "INSERT INTO Tetudiants (cla, num, nom, pho, ser, act) VALUES ('2AS', '4', 'Z', '01', '0000001', '1')"});
        p.open(1, "SSTab2", 1);
        p.chooseSource("Combo2");
        p.click("Command4");
        QCOMPARE(gridRows(p.get<QTableWidget>("grd3")), QStringList({"1AS"}));
        QCOMPARE(gridRows(p.get<QTableWidget>("grd4")), QStringList({"2AS"}));
        clickGridCell(p.get<QTableWidget>("grd3"), 0, 0);
        QCOMPARE(gridRows(p.get<QTableWidget>("grd5"), 1), QStringList({"1|A|0000301", "2|B|0000302"}));
        // No receiving class is chosen yet, so this click must bring the message and nothing else;
        // A enters grd6 through the later clicks.
        clickGridCell(p.get<QTableWidget>("grd5"), 0, 2);
        QCOMPARE(p.f.prompter().last().text, texts::kChooseTargetClass);
        clickGridCell(p.get<QTableWidget>("grd4"), 0, 0);
        QCOMPARE(p.get<QLabel>("Label4")->text(), QStringLiteral("2AS"));
        // Row 0 is clicked twice, yet A is expected once in grd6 and still ahead of B: a student
        // already waiting is not added again.
        for (int row : {0, 1, 0})
            clickGridCell(p.get<QTableWidget>("grd5"), row, 2);
        auto *receiving = p.get<QTableWidget>("grd6");
        // The star stands in place of a number while a student waits. Z, already in the class,
        // shows his stored number 4.
        QCOMPARE(gridRows(receiving, 1), QStringList({"4|Z|0000001", "*|A|0000301", "*|B|0000302"}));
        p.f.prompter().clear();
        clickGridCell(receiving, 0, 2); // a student of the year: nothing asked
        // Row 2 is B. The exact list of texts below proves that this click asked one question and
        // the click on Z none.
        clickGridCell(receiving, 2, 2);
        QCOMPARE(p.f.prompter().texts(), QStringList({texts::kRemoveLine}));
        QCOMPARE(gridRows(receiving, 1), QStringList({"4|Z|0000001", "*|A|0000301"}));
        p.click("Command3");
        // One student is counted because B was taken back. A gets number 5, one above the class's
        // highest number 4, not the 1 he had in the source year.
        QCOMPARE(p.f.prompter().last().text, texts::kBroughtPrefix + "1" + texts::kStudentsBrought);
        QCOMPARE(gridRows(receiving, 1), QStringList({"4|Z|0000001", "5|A|0000301"}));
        // Another source year chosen empties every grid.
        emit p.get<QComboBox>("Combo2")->activated(0);
        // The signal was emitted by hand because a change made from code would not send it. The
        // working year's own lists, grd4 and grd6, have to be emptied along with those of the
        // source.
        for (const char *grid : {"grd3", "grd4", "grd5", "grd6"})
            QCOMPARE(p.get<QTableWidget>(grid)->rowCount(), 0);
        QCOMPARE(p.f.context().session().panel(Session::Year), p.f.year());
    }

    // A receiving class whose name holds a number of several parts reads as written above its grid,
    // and the students go into that class as it is stored.
    void receivingClassWithANumber()
    {
        Page p;
        // After Arabic letters, a right-to-left layout can show the parts of 2-1 swapped, as 1-2.
        // The test therefore reads the label as it is seen, not just its text.
        const QString cla = QStringLiteral("قسم 2-1");
        seed(p.f.file(yearfiles::archivedYearName(kSource)),
             {"INSERT INTO Tclasses (cla, num, act) VALUES ('1AS', 1, '1')",
              "INSERT INTO Tetudiants (cla, num, nom, pho, ser, act) VALUES ('1AS', '1', 'A', '01', '0000301', '1')"});
        seed(p.f.file(yearfiles::yearDatabaseName(p.f.year())),
             {"INSERT INTO Tclasses (cla, num, act) VALUES ('" + cla + "', 1, '1')"});
        p.open(1, "SSTab2", 1);
        p.chooseSource("Combo2");
        p.click("Command4");
        clickGridCell(p.get<QTableWidget>("grd3"), 0, 0);
        clickGridCell(p.get<QTableWidget>("grd4"), 0, 0);
        const QString seen = test::linesSeen(p.get<QLabel>("Label4")).join(u'\n');
        QVERIFY2(seen.contains(QLatin1String("2-1")), qPrintable(seen));
        clickGridCell(p.get<QTableWidget>("grd5"), 0, 2);
        p.click("Command3");
        QCOMPARE(p.f.prompter().last().text, texts::kBroughtPrefix + "1" + texts::kStudentsBrought);
        const auto db = Database::open(p.f.file(yearfiles::yearDatabaseName(p.f.year())));
        // The stored class must equal the seeded name exactly, so nothing added to the name for
        // display may reach the row.
        QCOMPARE(db->value("SELECT cla FROM Tetudiants WHERE ser = '0000301'").toString(), cla);
    }

    // The classes' tab: a waiting class is taken back after a question; one brought.
    void bringingClassesByClicks()
    {
        Page p;
        // 2AS is stored with act '0' and must still be offered: it is the second row clicked in
        // grd1 below.
        seed(p.f.file(yearfiles::archivedYearName(kSource)),
             {"INSERT INTO Tclasses (cla, num, act) VALUES ('1AS', 1, '1')",
              "INSERT INTO Tclasses (cla, num, act) VALUES ('2AS', 2, '0')"});
        p.open(1, "SSTab2", 2);
        p.chooseSource("Combo1");
        p.click("Command8");
        auto *receiving = p.get<QTableWidget>("grd2");
        clickGridCell(p.get<QTableWidget>("grd1"), 0, 0);
        clickGridCell(p.get<QTableWidget>("grd1"), 1, 0);
        QCOMPARE(gridRows(receiving), QStringList({"1AS|" + texts::kPending, "2AS|" + texts::kPending}));
        // This takes 1AS out before the confirm, so the message counts 1 and 2AS alone goes from
        // pending to present.
        clickGridCell(receiving, 0, 0);
        p.click("Command2");
        QCOMPARE(gridRows(receiving), QStringList({"2AS|" + texts::kPresent}));
        QCOMPARE(p.f.prompter().last().text, texts::kBroughtPrefix + "1" + texts::kClassesBrought);
    }

    // The deleted students' tab: listed, one chosen with his class, restored with the popup, and the
    // list shown again without him.
    void restoringADeletedStudentByClicks()
    {
        Page p;
        // Both rows have act '1'; the number tells them apart. The student numbered 1000002 is
        // listed as deleted, the one numbered 6 is not.
        seed(p.f.file(yearfiles::yearDatabaseName(p.f.year())),
             {"INSERT INTO Tetudiants (cla, num, nom, pho, ser, act) VALUES ('3AS', '1000002', 'D', '01', '0000401', '1')",
              "INSERT INTO Tetudiants (cla, num, nom, pho, ser, act) VALUES ('3AS', '6', 'L', '01', '0000402', '1')"});
        p.open(4, "SSTab3", 2);
        // With no student chosen, the button must answer with a message and restore nobody: D is
        // still in the list loaded next.
        p.click("Command28");
        QCOMPARE(p.f.prompter().last().text, texts::kChooseDeletedStudent);
        p.click("Command12");
        auto *grid = p.get<QTableWidget>("grd9");
        QCOMPARE(gridRows(grid, 1), QStringList({"3AS|D|0000401"}));
        clickGridCell(grid, 0, 2);
        QCOMPARE(p.get<QLabel>("Label15")->text(), QStringLiteral("0000401"));
        p.f.prompter().clear();
        p.click("Command28");
        QCOMPARE(p.f.prompter().texts(), QStringList({texts::kConfirmUndeleteStudent, sharedtexts::kDone}));
        QCOMPARE(grid->rowCount(), 0);
        QVERIFY(p.get<QLabel>("Label15")->text().isEmpty());
        const auto db = Database::open(p.f.file(yearfiles::yearDatabaseName(p.f.year())));
        // The restored student is numbered after the highest ordinary number in his class, 6 + 1 =
        // 7; his old number is not reused.
        QCOMPARE(db->value("SELECT num FROM Tetudiants WHERE ser = '0000401'").toString(), QStringLiteral("7"));
    }
};

QALVOR_TEST(BringTabsTest)
#include "bringtabs_test.moc"
