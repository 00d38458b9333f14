#include "core/database.h"
#include "marksfixture.h"
#include "students/classmarks.h"
#include "students/recomputation.h"
#include "support/testregistry.h"

#include <QTest>

using namespace qalvor;
using namespace qalvor::students;
using qalvor::test::MarksYear;

// The figures a typed mark leaves, by both mark entries (the student's marks grid and the class marks
// grid), and what the recomputation of all averages puts in their place. The entries multiply the
// rounded subject average by the coefficient and keep the product as it is; the recomputation rounds
// the product of the exact average, so the two totals may differ in the last decimal. The subject
// average and the general average are the same either way.
namespace {

const QString kMaths = QStringLiteral("رياضيات");
const QString kPhysics = QStringLiteral("فيزياء");

// Student 1 types on his marks grid, student 2's marks are typed on the class grid.
const QString kPanelStudent = QStringLiteral("1");
const QString kClassStudent = QStringLiteral("2");

// The cells of a row, tests then exams, in the order they are typed; empty ones are left alone.
QList<QPair<int, QString>> typedCells(const QStringList &tests, const QStringList &exams, int firstTest, int firstExam)
{
    QList<QPair<int, QString>> cells;
    for (int i = 0; i < tests.size(); ++i)
        cells.append({firstTest + i, tests.at(i)});
    for (int i = 0; i < exams.size(); ++i) {
        if (!exams.at(i).isEmpty())
            cells.append({firstExam + i, exams.at(i)});
    }
    return cells;
}

} // namespace

class MarksTotalsTest : public QObject {
    Q_OBJECT
private slots:
    void totalsOfBothEntriesAndTheRecomputation_data()
    {
        QTest::addColumn<QStringList>("weights");
        QTest::addColumn<QString>("coefficient");
        QTest::addColumn<QStringList>("tests");
        QTest::addColumn<QStringList>("exams");
        // tests average, subject average, the entries' total, the recomputation's total
        QTest::addColumn<QStringList>("figures");
        // the general average, with physics at 12 under the coefficient 2 beside the subject
        QTest::addColumn<QString>("general");

        QTest::newRow("tests, exams, a zero and a word") << QStringList{"1", "1", "2", "2"} << "3"
                                                          << QStringList{"12", "15", "0", "abc"} << QStringList{"14", "", "10"}
                                                          << QStringList{"9", "10.75", "32.25", "32.25"} << "11.25";
        QTest::newRow("12.33 times 1.5") << QStringList{"1", "1", "1", "1"} << "1.5" << QStringList{"12.33"} << QStringList{}
                                         << QStringList{"12.33", "12.33", "18.495", "18.5"} << "12.14";
        QTest::newRow("7.42 times 2") << QStringList{"1", "1", "1", "1"} << "2" << QStringList{"7"} << QStringList{"7.27", "8"}
                                      << QStringList{"7", "7.42", "14.84", "14.85"} << "9.71";
        QTest::newRow("9.29 times 4") << QStringList{"3", "1", "2", "3"} << "4" << QStringList{"10"} << QStringList{"14", "", "7"}
                                      << QStringList{"10", "9.29", "37.16", "37.14"} << "10.19";
        QTest::newRow("9.71 times 4") << QStringList{"3", "1", "2", "3"} << "4" << QStringList{"10"} << QStringList{"14", "", "8"}
                                      << QStringList{"10", "9.71", "38.84", "38.86"} << "10.47";
        QTest::newRow("12.83 times 3") << QStringList{"1", "2", "1", "1"} << "3" << QStringList{"12", "13"} << QStringList{"13"}
                                       << QStringList{"12.5", "12.83", "38.49", "38.5"} << "12.5";
        QTest::newRow("12.67 times 3") << QStringList{"1", "1", "1", "1"} << "3" << QStringList{"12", "13", "13"}
                                       << QStringList{} << QStringList{"12.67", "12.67", "38.01", "38.01"} << "12.4";
        QTest::newRow("exam alone") << QStringList{"3", "1", "2", "3"} << "3" << QStringList{} << QStringList{"12"}
                                    << QStringList{"", "12", "36", "36"} << "12";
    }

    void totalsOfBothEntriesAndTheRecomputation()
    {
        QFETCH(QStringList, weights);
        QFETCH(QString, coefficient);
        QFETCH(QStringList, tests);
        QFETCH(QStringList, exams);
        QFETCH(QStringList, figures);
        QFETCH(QString, general);
        const MarksYear year({{kMaths, coefficient}, {kPhysics, "2"}});
        year.setWeights(weights);

        // The student's marks grid: what it shows after the last mark, and what it stores.
        const OpenedStudent student = year.student(kPanelStudent);
        QCOMPARE(year.enter(kPhysics, test::testColumn(1), "12", student).outcome, MarkEntryResult::Outcome::Stored);
        MarkEntryResult typed;
        for (const auto &[column, answer] :
             typedCells(tests, exams, markscolumn::kFirstTest, markscolumn::kFirstExam)) {
            typed = year.enter(kMaths, column, answer, student);
            QCOMPARE(typed.outcome, MarkEntryResult::Outcome::Stored);
        }
        const MarksRow &shown = typed.view.rows.at(0);
        QCOMPARE((QStringList{shown.testsAverage, shown.subjectAverage, shown.total}), figures.mid(0, 3));
        QCOMPARE(typed.view.general.average, general);
        QCOMPARE(year.marksRow("A", kPanelStudent, kMaths, {"md", "mm", "tot"}), figures.mid(0, 3));
        QCOMPARE(year.reportCard("A", kPanelStudent, {"md1", "mm1", "moy"}),
                 (QStringList{figures.at(0), figures.at(1), general}));

        // The class marks grid: the row it shows after the last mark, and what it stores.
        const ClassMarksRow clicked{kClassStudent, "تلميذ 2", "1000002", {}, {}, {}, {}};
        ClassMarkResult entered;
        for (const auto &[column, answer] :
             typedCells(tests, exams, classcolumn::kFirstTest, classcolumn::kFirstExam)) {
            entered = applyClassMarkEntry(year.context(), {"A", kMaths, clicked, column, answer});
            QCOMPARE(entered.outcome, ClassMarkResult::Outcome::Stored);
        }
        QCOMPARE((QStringList{entered.row.testsAverage, entered.row.subjectAverage, entered.row.total}),
                 figures.mid(0, 3));
        QCOMPARE(year.marksRow("A", kClassStudent, kMaths, {"md", "mm", "tot"}), figures.mid(0, 3));
        QCOMPARE(year.reportCard("A", kClassStudent, {"md1", "mm1"}), figures.mid(0, 2));

        // The recomputation rewrites the totals by its own rule and keeps every average.
        recomputeAverages(year.db());
        for (const QString &num : {kPanelStudent, kClassStudent}) {
            QCOMPARE(year.marksRow("A", num, kMaths, {"md", "mm", "tot"}),
                     (QStringList{figures.at(0), figures.at(1), figures.at(3)}));
        }
        QCOMPARE(year.reportCard("A", kPanelStudent, {"mm1", "moy"}), (QStringList{figures.at(1), general}));
    }
};

QALVOR_TEST(MarksTotalsTest)
#include "markstotals_test.moc"
