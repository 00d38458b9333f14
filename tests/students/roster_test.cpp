/*
 * Checks the class list on the students page: which students it shows and in what order, what it
 * prints, and which serial a click reports. The fixture stores students in three classes whose
 * names differ just by a trailing blank or by letter case, so a loose comparison of names would
 * mix them up. Tests choose a class in the combo box and compare the grid, row by row, as joined
 * text.
 */
#include "core/database.h"
#include "core/yeardatabase.h"
#include "students/studentstexts.h"
#include "students/widgets/rosterpanel.h"
#include "studentsfixture.h"
#include "support/reportcapture.h"
#include "support/testregistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTableWidget>

using namespace qalvor;
using qalvor::test::StudentsPageFixture;
namespace texts = qalvor::students::texts;

namespace {


// Class 1A with its students stored out of order, one deleted, and look-alike classes.
struct RosterFixture : StudentsPageFixture {
    RosterFixture()
        : StudentsPageFixture({{"1A", "1"}, {"1A ", "1"}, {"1a", "1"}})
    {
        const Database &d = db();
        // The numbers go in as 10, 2, 1000000, 999999 and 1. They are stored as text, and a text
        // sort would put 10 before 2, so the expected order 1, 2, 10, 999999 needs a numeric
        // comparison.
        test::addStudent(d, QStringLiteral("1A"), QStringLiteral("10"), texts::kBoy, QStringLiteral("عمر"),
                         QStringLiteral("0000003"));
        test::addStudent(d, QStringLiteral("1A"), QStringLiteral("2"), texts::kGirl, QStringLiteral("ليلى"),
                         QStringLiteral("0000002"));
        // Number 1000000 marks a deleted student, who must not be listed.
        test::addStudent(d, QStringLiteral("1A"), QStringLiteral("1000000"), texts::kBoy, QStringLiteral("محذوف"),
                         QStringLiteral("0000004"));
        // 999999 is the last number below that mark, so this student still counts as live.
        test::addStudent(d, QStringLiteral("1A"), QStringLiteral("999999"), texts::kBoy, QStringLiteral("آخر"),
                         QStringLiteral("0000005"));
        test::addStudent(d, QStringLiteral("1A"), QStringLiteral("1"), texts::kBoy, QStringLiteral("أحمد"),
                         QStringLiteral("0000001"));
        test::addStudent(d, QStringLiteral("1A "), QStringLiteral("3"), texts::kBoy, QStringLiteral("فارغ"),
                         QStringLiteral("0000006"));
        test::addStudent(d, QStringLiteral("1a"), QStringLiteral("4"), texts::kBoy, QStringLiteral("صغير"),
                         QStringLiteral("0000007"));
        // Phone and address are derived from the number, which ties each to its row: number 10
        // gets "0510" and "N10". Students added after this statement keep their own values.
        d.run(QStringLiteral("UPDATE Tetudiants SET tel = '05' || num, adr = 'N' || num"));
    }
    // The joined cells start at column 1, the number, and include phone and address although the
    // grid does not show those columns.
    QStringList listed() { return test::gridRows(child<QTableWidget>("grd25"), 1); }
};

} // namespace

class RosterTest : public QObject {
    Q_OBJECT
private slots:
    void classChoiceListsLiveStudentsByNumber()
    {
        RosterFixture f;
        f.choose("Combo5", QStringLiteral("1A"));
        QCOMPARE(f.listed(), QStringList({"1|أحمد|0000001|051|N1", "2|ليلى|0000002|052|N2", "10|عمر|0000003|0510|N10",
                                          "999999|آخر|0000005|05999999|N999999"}));
        auto *grid = f.child<QTableWidget>("grd25");
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), texts::kNumber);
        QCOMPARE(grid->horizontalHeaderItem(3)->text(), texts::kSerialHeader);
        // A column may be hidden outright or have no width; either way the user does not see it.
        for (int hidden : {0, 4, 5})
            QVERIFY(grid->isColumnHidden(hidden) || grid->columnWidth(hidden) == 0);
        // The blank at the end is part of the class name, so this choice lists one student and
        // none of 1A.
        f.choose("Combo5", QStringLiteral("1A "));
        QCOMPARE(f.listed(), QStringList({"3|فارغ|0000006|053|N3"}));
    }

    void classChoiceClosesOpenStudent()
    {
        RosterFixture f;
        // The open student is staged by hand, with a serial in the box and the record view shown,
        // so the test does not depend on opening a real record.
        f.child<QLineEdit>("Text1")->setText(QStringLiteral("0000001"));
        f.child<QWidget>("Picture6")->show();
        f.choose("Combo5", QStringLiteral("1a"));
        QVERIFY(!f.child<QWidget>("Picture6")->isVisible());
        QVERIFY(!f.child<QWidget>("Picture4")->isVisible());
        QCOMPARE(f.child<QLineEdit>("Text1")->text(), QString());
        // The widget's name is passed as the failure message, which tells which of the four was
        // not visible.
        for (const char *shown : {"grd25", "Command10", "Command43", "Command44"})
            QVERIFY2(f.child<QWidget>(shown)->isVisible(), shown);
        QCOMPARE(f.listed(), QStringList({"4|صغير|0000007|054|N4"}));
    }

    void printReadsTheListAgainFirst()
    {
        RosterFixture f;
        // Must exist before the print click, so that the preview is captured here.
        test::CapturedReports previews(*f.context);
        f.choose("Combo5", QStringLiteral("1a"));
        // Added after the class was chosen, so the grid does not contain her yet; she can appear
        // only if printing reads the database again.
        test::addStudent(f.db(), QStringLiteral("1a"), QStringLiteral("1"), texts::kGirl, QStringLiteral("جديدة"),
                         QStringLiteral("0000008"));
        f.click("Command10");
        QCOMPARE(previews.documents.size(), std::size_t(1));
        QCOMPARE(previews.documents.front().name, QStringLiteral("Tetudiants"));
        // The new student's last two cells are empty because the fixture's update of phones and
        // addresses ran before she was added.
        QCOMPARE(f.listed(), QStringList({"1|جديدة|0000008||", "4|صغير|0000007|054|N4"}));
        // The printed rows carry the class name in front and otherwise match the refreshed grid.
        QCOMPARE(test::classListPrintRows(*f.context), QStringList({"1a|1|جديدة|0000008||", "1a|4|صغير|0000007|054|N4"}));
        QVERIFY(f.child<QPushButton>("Command10")->isEnabled());
    }

    void clickNamesTheStudentsSerial()
    {
        RosterFixture f;
        f.choose("Combo5", QStringLiteral("1A"));
        QSignalSpy chosen(f.page->findChild<RosterPanel *>(), &RosterPanel::studentChosen);
        // Row 2 is the third listed student, number 10. The click lands on the name column, yet
        // the signal must carry the serial of that row, 0000003.
        test::clickGridCell(f.child<QTableWidget>("grd25"), 2, 2);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.at(0).at(0).toString(), QStringLiteral("0000003"));
    }
};

QALVOR_TEST(RosterTest)
#include "roster_test.moc"
