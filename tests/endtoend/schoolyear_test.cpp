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
        QCOMPARE(counts.absences, plan.school.absences + played.absenceEntries);
        QCOMPARE(counts.teachers, plan.school.teachers);
        QCOMPARE(played.partners, plan.partners);
        QCOMPARE(played.staff, plan.staff);
        QCOMPARE(played.markEntries, plan.markEntries);
        QCOMPARE(played.verdicts, plan.verdicts);
        for (const auto &[what, done, asked] :
             {std::tuple{"receipts", played.feeReceipts, plan.feeReceipts}, {"expenses", played.expenses, plan.expenses},
              {"bank operations", played.bankOperations, plan.bankOperations}, {"receipt deletions", played.receiptDeletions, plan.receiptDeletions},
              {"teacher payments", played.teacherPayments, plan.teacherPayments},
              {"teacher reversals", played.teacherReversals, plan.teacherReversals},
              {"partner movements", played.partnerMovements, plan.partnerMovements},
              {"partner reversals", played.partnerReversals, plan.partnerReversals},
              {"staff payments", played.staffPayments, plan.staffPayments},
              {"expense reversals", played.expenseReversals, plan.expenseReversals},
              {"bank reversals", played.bankReversals, plan.bankReversals}}) {
            QVERIFY2(done > asked / 2 && done <= asked, what);
        }
        QVERIFY(played.settlements > 0);
        QVERIFY(played.absenceEntries > 0);
        // Every booking has its two journal lines; a reversal takes its cash line away and books two more.
        const int reversals = played.receiptDeletions + played.teacherReversals + played.partnerReversals
            + played.expenseReversals + played.bankReversals;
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
