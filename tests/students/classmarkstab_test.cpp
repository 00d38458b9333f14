/*
 * Drives the students page through its widgets, found by object name, and checks the result in
 * grid cells, prompter messages, database rows and captured reports. Each test builds its own
 * StudentsPageFixture, saves subjects through classes::saveSubject and adds students before it
 * touches the page. The control path is then a class in Combo11, a subject in Combo10, and
 * Command33 to fill grd8. A click on a test cell there asks the prompter for a mark, so the answer
 * has to be queued before the click.
 */
#include "classes/subjects.h"
#include "core/database.h"
#include "core/yeardatabase.h"
#include "students/annualcards.h"
#include "students/annualcardtexts.h"
#include "students/averagesreport.h"
#include "students/classmarkstexts.h"
#include "students/classupkeep.h"
#include "studentsfixture.h"
#include "support/reportcapture.h"
#include "support/testregistry.h"

#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace qalvor;
using qalvor::test::StudentsPageFixture;
namespace cm = qalvor::students::classmarkstexts;

namespace {

const QString kMaths = QStringLiteral("رياضيات");

// Reads a column from top to bottom. A cell without an item yields a null QString, which Qt
// compares equal to "", so an expected "" matches both a missing item and an empty one.
QStringList column(QTableWidget *grid, int c)
{
    QStringList cells;
    for (int r = 0; r < grid->rowCount(); ++r)
        cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
    return cells;
}

} // namespace

class ClassMarksTabTest : public QObject {
    Q_OBJECT
private slots:
    // A class and subject chosen, the results shown, a click on a test asks for the mark and shows the
    // stored row; a click on the name header sorts.
    void showsTheClassAndTakesAMark()
    {
        StudentsPageFixture f({{"A", "1"}});
        for (const auto &[name, cof] : {std::pair{kMaths, "3"}, std::pair{QStringLiteral("فيزياء"), "2"}}) {
            // The last field is 0 because the subject is not stored yet; an edit passes the row's
            // aut key there instead.
            const classes::SubjectEntry entry{"A", name, cof, "2", 0};
            QCOMPARE(classes::saveSubject(f.context->year(), entry, students::classUpkeep()), classes::SubjectOutcome::Done);
        }
        // Number 10 is added before 2 on purpose: insertion order and text order would both put
        // "10" first, so the expected 2, 10 rules both out.
        test::addStudent(f.db(), "A", "10", {}, "زينب", "1000010");
        test::addStudent(f.db(), "A", "2", {}, "أحمد", "1000002");
        f.child<QTabWidget>("SSTab1")->setCurrentIndex(1);
        f.child<QTabWidget>("SSTab3")->setCurrentIndex(0);
        // The class's tabs stay hidden until a class is chosen, never laid out: the button is pressed
        // without a pointer.
        f.child<QPushButton>("Command33")->click();
        // value(0) gives a default entry when nothing was shown, so a missing message fails the
        // comparison instead of reading past the end.
        QCOMPARE(f.prompter().shown.value(0).text, cm::kShowNoClass);
        f.choose("Combo11", "A");
        f.child<QTabWidget>("SSTab3")->setCurrentIndex(0);
        QCOMPARE(f.items("Combo10"), (QStringList{kMaths, "فيزياء"}));
        f.choose("Combo10", kMaths);
        f.click("Command33");
        auto *grid = f.child<QTableWidget>("grd8");
        QCOMPARE(column(grid, 0), (QStringList{"2", "10"}));
        // Column 2 carries the subject's coefficient: 3 is that of maths, while physics has 2, so
        // this also proves which subject was loaded.
        QCOMPARE(column(grid, 2), (QStringList{"3", "3"}));
        // The students' cells are white on black; the empty body below them is not painted black.
        QCoreApplication::processEvents();
        const QImage body = grid->viewport()->grab().toImage();
        const QRect cell = grid->visualItemRect(grid->item(1, 1));
        // The sample point lies three pixels inside the cell, away from its edge.
        QCOMPARE(body.pixelColor(cell.topLeft() + QPoint(3, 3)), QColor(Qt::black));
        // Row 1 is the last row, so there must be free viewport under it; otherwise the next
        // sample, three pixels from the bottom, would land on a cell.
        QVERIFY(body.height() > cell.bottom() + 10);
        QVERIFY(body.pixelColor(cell.left() + 3, body.height() - 3) != QColor(Qt::black));
        QCOMPARE(grid->item(1, 1)->foreground().color(), QColor(Qt::white));

        // The answer must be waiting before the signal is emitted, because the mark is asked for
        // while the click is handled.
        f.prompter().inputAnswers.push_back(QStringLiteral("15"));
        emit grid->cellClicked(1, 3);
        QCOMPARE(column(grid, 3), (QStringList{"", "15"}));
        // Row 1 is student 10: a single test of 15 times coefficient 3 gives 45. Row 0 has no mark
        // and stays blank.
        QCOMPARE(column(grid, 18), (QStringList{"", "45"}));
        QCOMPARE(f.db().value("SELECT de1 FROM Tnotes WHERE num = '10'").toString(), QStringLiteral("15"));

        emit grid->horizontalHeader()->sectionClicked(1);
        QCOMPARE(column(grid, 1), (QStringList{"أحمد", "زينب"}));
    }

    // The class's annual cards: refused without a class or a subject, else filled and opened.
    void classCards()
    {
        namespace at = qalvor::students::annualcardtexts;
        StudentsPageFixture f({{"A", "1"}});
        const classes::SubjectEntry entry{"A", kMaths, "3", "1", 0};
        QCOMPARE(classes::saveSubject(f.context->year(), entry, students::classUpkeep()), classes::SubjectOutcome::Done);
        test::addStudent(f.db(), "A", "1", {}, "زينب", "1000001");
        // Has to exist before the buttons are pressed, since it collects the reports that are
        // opened from here on.
        test::CapturedReports shown(*f.context);
        f.child<QTabWidget>("SSTab1")->setCurrentIndex(1);
        f.child<QTabWidget>("SSTab3")->setCurrentIndex(0);
        f.child<QPushButton>("Command34")->click();
        f.child<QPushButton>("Command41")->click();
        QCOMPARE(f.prompter().shown.size(), 2);
        QCOMPARE(f.prompter().shown.at(1).text, at::kAveragesNoClass);
        // Drops the averages message so that the card refusal stays at index 0 and the next
        // refusal lands at index 1.
        f.prompter().shown.removeLast();
        f.choose("Combo11", "A");
        f.child<QTabWidget>("SSTab3")->setCurrentIndex(0);
        f.click("Command34");
        QCOMPARE(f.prompter().shown.size(), 2);
        QCOMPARE(f.prompter().shown.at(0).text, at::kCardNoClass);
        QCOMPARE(f.prompter().shown.at(1).text, at::kCardNoSubject);
        QVERIFY(shown.documents.empty());
        f.choose("Combo10", kMaths);
        f.click("Command33");
        f.prompter().inputAnswers.push_back(QStringLiteral("14"));
        emit f.child<QTableWidget>("grd8")->cellClicked(0, 3);
        // Baseline for the rest of the test: an unchanged count after each button means that it
        // opened its report without a message.
        const qsizetype messages = f.prompter().shown.size();
        f.click("Command34");
        QCOMPARE(f.prompter().shown.size(), messages);
        QCOMPARE(int(shown.documents.size()), 1);
        QCOMPARE(shown.documents.front().name, students::kAnnualCardSmall);
        // Joining both columns checks them in one query: the only mark, 14, is the average, and
        // the only student gets 1 in ran.
        QCOMPARE(f.db().value("SELECT moy || '|' || ran FROM cards.Tbulletin WHERE mtr = '1'").toString(),
                 QStringLiteral("14|1"));
        QVERIFY(f.child<QPushButton>("Command34")->isEnabled());
        f.click("Command41");
        QCOMPARE(f.prompter().shown.size(), messages);
        // Captured documents accumulate, so the count rises by one for each button and back() is
        // the newest report.
        QCOMPARE(int(shown.documents.size()), 2);
        QCOMPARE(shown.documents.back().name, students::kAveragesReport);
        f.click("Command39");
        QCOMPARE(f.prompter().shown.size(), messages);
        QCOMPARE(int(shown.documents.size()), 3);
        QCOMPARE(shown.documents.back().name, students::semesterCardLayoutFor(2, 1));
    }
};

QALVOR_TEST(ClassMarksTabTest)
#include "classmarkstab_test.moc"
