#include "yearplay.h"

#include "schoolstorage.h"
#include "core/appcontext.h"
#include "core/yeardatabase.h"

#include "support/testregistry.h"

#include <QTemporaryDir>
#include <QTest>

using namespace qalvor;
using namespace qalvor::schoolyear;

// The played year stores what its plan asks for: every kind of operation, in about the numbers asked
// (a refusal the office could meet stores nothing and is counted apart).
class SchoolYearTest : public QObject {
    Q_OBJECT
private slots:
    void playedYearCounts_data()
    {
        QTest::addColumn<unsigned>("seed");
        QTest::newRow("seed 1") << 1u;
        QTest::newRow("seed 7") << 7u;
    }
    void playedYearCounts()
    {
        QFETCH(unsigned, seed);
        QTemporaryDir dir;
        const YearPlan plan = smallYear();
        const Played played = playSchoolYear(dir.path(), plan, seed);
        const bench::SchoolCounts counts = bench::countSchool(dir.path());
        QCOMPARE(counts.students, plan.school.classes * plan.school.studentsPerClass);
        QCOMPARE(counts.reportCards, counts.students);
        QCOMPARE(counts.marksRows, counts.students * plan.school.subjects);
        QCOMPARE(counts.absences, plan.school.absences + played.done.absenceEntries);
        QCOMPARE(counts.teachers, plan.school.teachers);
        const Operations &done = played.done;
        const Operations &asked = plan.operations;
        QCOMPARE(done.staff, asked.staff);
        QCOMPARE(done.markEntries, asked.markEntries);
        QCOMPARE(done.verdicts, asked.verdicts);
        for (const auto &[what, stored, wanted] :
             {std::tuple{"receipts", done.feeReceipts, asked.feeReceipts}, {"expenses", done.expenses, asked.expenses},
              {"bank operations", done.bankOperations, asked.bankOperations},
              {"receipt deletions", done.receiptDeletions, asked.receiptDeletions},
              {"teacher payments", done.teacherPayments, asked.teacherPayments},
              {"teacher reversals", done.teacherReversals, asked.teacherReversals},
              {"partner movements", done.partnerMovements, asked.partnerMovements},
              {"partner reversals", done.partnerReversals, asked.partnerReversals},
              {"staff payments", done.staffPayments, asked.staffPayments},
              {"expense reversals", done.expenseReversals, asked.expenseReversals},
              {"bank reversals", done.bankReversals, asked.bankReversals}}) {
            QVERIFY2(stored > wanted / 2 && stored <= wanted, what);
        }
        QVERIFY(played.settlements > 0);
        QVERIFY(done.absenceEntries > 0);
        // Every booking has its two journal lines; a reversal takes its cash line away and books two more.
        const int reversals =
            done.receiptDeletions + done.teacherReversals + done.partnerReversals + done.expenseReversals + done.bankReversals;
        QCOMPARE(counts.journalLines, 2 * (counts.cashLines + 2 * reversals));
    }

    // The next year opens on the played one and takes every class, teacher and student over.
    void nextYearBringsEveryone()
    {
        QTemporaryDir dir;
        const YearPlan plan = smallYear();
        playSchoolYear(dir.path(), plan, 3);
        const Brought brought = openNextYear(dir.path());
        QCOMPARE(brought.classes, plan.school.classes);
        QCOMPARE(brought.teachers, plan.school.teachers);
        QCOMPARE(brought.students, plan.school.classes * plan.school.studentsPerClass);
        const auto next = nextYearContext(dir.path());
        const Database &db = next->year().withCards();
        QCOMPARE(bench::storage::countRows(db, "Tetudiants"), brought.students);
        QCOMPARE(bench::storage::countRows(db, "Tprofesseurs"), brought.teachers);
        // Nothing of the past year's marks or bookings comes along; the opening books the carried figures.
        QCOMPARE(bench::storage::countRows(db, "Tnotes"), 0);
        QCOMPARE(bench::storage::countRows(db, "Trecus"), 0);
    }
};

QALVOR_TEST(SchoolYearTest)
#include "schoolyear_test.moc"
