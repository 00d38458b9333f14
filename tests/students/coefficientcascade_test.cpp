/*
 * Checks that saving a subject with a changed coefficient or name carries through to the marks
 * rows and report cards of its class. Each test prepares a year with marks or stored averages,
 * calls classes::saveSubject with students::classUpkeep(), then reads the rows back as text with
 * marksRow and reportCard. The entry carries the subject's key, so keyOf has to be read from the
 * same year before the save. The last test makes the card update fail and expects the subject and
 * its marks to keep their old values.
 */
#include "classes/classstorage.h"
#include "classes/subjects.h"
#include "core/appcontext.h"
#include "core/database.h"
#include "marksfixture.h"
#include "students/classupkeep.h"
#include "support/testregistry.h"

#include <QTest>

using namespace qalvor;
using qalvor::test::examColumn;
using qalvor::test::MarksYear;
using qalvor::test::testColumn;
using Outcome = students::MarkEntryResult::Outcome;

namespace {

const QString kMaths = QStringLiteral("رياضيات");
const QString kPhysics = QStringLiteral("فيزياء");

// Both class and name are needed to find the row, since the fixture has maths in class A and in
// class B.
qint64 keyOf(const Database &db, const QString &cla, const QString &mat)
{
    return db.value("SELECT aut FROM Tmatiers WHERE cla = ? AND mat = ?", {cla, mat}).toLongLong();
}

// Two students of class A with marks in maths (coefficient 3) and physics (2), and a class B whose
// maths row must not move.
struct Marked : MarksYear {
    Marked()
    {
        // Throws rather than using QCOMPARE, which would only return from this lambda and let the
        // test run on with a mark missing.
        const auto ok = [](const students::MarkEntryResult &r) {
            if (r.outcome != Outcome::Stored)
                throw std::runtime_error("fixture mark refused");
        };
        ok(enter(kMaths, testColumn(1), "12", student("1")));
        ok(enter(kPhysics, examColumn(1), "15", student("1")));
        // Student 2 gets no physics mark, which leaves a report card with a single marked subject.
        ok(enter(kMaths, testColumn(1), "9.5", student("2")));
        classes::insertClass(db(), "B");
        // Class B starts with the same coefficient, 3, and its student has the same number, 1, so
        // only the class separates the rows. A cascade that ignored the class would show up as a 5
        // here.
        db().run("INSERT INTO Tmatiers (cla, mat, cof, nbr, nme) VALUES ('B', ?, '3', 1, 2)", {kMaths});
        ok(enter(kMaths, testColumn(1), "10", student("1", "B")));
    }
};

} // namespace

class CoefficientCascadeTest : public QObject {
    Q_OBJECT
private slots:
    // A new coefficient on the classes page reaches the class's marks rows and report cards, with
    // the totals and averages that follow from it.
    void aNewCoefficientReachesMarksAndReportCards()
    {
        Marked year;
        const classes::SubjectEntry entry{"A", kMaths, "5", "3", keyOf(year.db(), "A", kMaths)};
        QCOMPARE(classes::saveSubject(year.context().year(), entry, students::classUpkeep()), classes::SubjectOutcome::Done);

        // The average stays and only the product moves: 12 * 5 = 60, and 9.5 * 5 = 47.5 for
        // student 2. Physics keeps 15 * 2 = 30.
        QCOMPARE(year.marksRow("A", "1", kMaths, {"cof", "mm", "tot"}), (QStringList{"5", "12", "60"}));
        QCOMPARE(year.marksRow("A", "2", kMaths, {"cof", "mm", "tot"}), (QStringList{"5", "9.5", "47.5"}));
        QCOMPARE(year.marksRow("A", "1", kPhysics, {"cof", "tot"}), (QStringList{"2", "30"}));
        // (12 * 5 + 15 * 2) / 7 = 12.857… → 12.86
        QCOMPARE(year.reportCard("A", "1", {"cof1", "mm1", "moy", "mena"}), (QStringList{"5", "12", "12.86", "جيد"}));
        // Only marked subjects count: 9.5 * 5 / 5 = 9.5. Counting the empty physics with its
        // coefficient 2 would pull the average down to 47.5 / 7.
        QCOMPARE(year.reportCard("A", "2", {"cof1", "moy"}), (QStringList{"5", "9.5"}));
        QCOMPARE(year.marksRow("B", "1", kMaths, {"cof", "tot"}), (QStringList{"3", "30"}));
        QCOMPARE(year.reportCard("B", "1", {"cof1", "moy"}), (QStringList{"3", "10"}));
    }

    // Averages stored with no tests behind them (older or imported marks) are recomputed from the
    // stored tests average, never emptied.
    void averagesWithoutTestsFollowANewCoefficient()
    {
        MarksYear year({{kMaths, "2"}, {kPhysics, "1"}});
        // The three values are md, mm and tot, with tot already multiplied: 12 * 2 = 24.
        year.storeAverages("A", "1", kMaths, "2", {"12", "12", "24"});
        year.storeAverages("A", "1", kPhysics, "1", {"15", "15", "15"});
        // The stored moy fits the old coefficients: (12 * 2 + 15 * 1) / 3 = 13. The ran and Abs
        // values are there to show that the recomputation leaves other card columns alone, down to
        // the leading zeros of "003".
        year.storeReportCard("A", "1", {{"mat1", kMaths}, {"cof1", "2"}, {"md1", "12"}, {"mm1", "12"},
                                        {"mat2", kPhysics}, {"cof2", "1"}, {"md2", "15"}, {"mm2", "15"},
                                        {"moy", "13"}, {"mena", "جيد"}, {"ran", "003"}, {"Abs", "4"}});
        const classes::SubjectEntry entry{"A", kMaths, "3", "2", keyOf(year.db(), "A", kMaths)};
        QCOMPARE(classes::saveSubject(year.context().year(), entry, students::classUpkeep()), classes::SubjectOutcome::Done);

        QCOMPARE(year.marksRow("A", "1", kMaths, {"cof", "md", "mm", "tot"}), (QStringList{"3", "12", "12", "36"}));
        QCOMPARE(year.marksRow("A", "1", kPhysics, {"cof", "md", "mm", "tot"}), (QStringList{"1", "15", "15", "15"}));
        // (12 * 3 + 15 * 1) / 4 = 12.75
        QCOMPARE(year.reportCard("A", "1", {"cof1", "md1", "mm1", "cof2", "md2", "mm2", "moy", "mena", "ran", "Abs"}),
                 (QStringList{"3", "12", "12", "1", "15", "15", "12.75", "جيد", "003", "4"}));
    }

    void aNewNameAndCoefficientTogether()
    {
        Marked year;
        // The key still identifies the row although the name in the entry no longer matches the
        // stored one.
        const classes::SubjectEntry entry{"A", "الرياضيات", "1", "3", keyOf(year.db(), "A", kMaths)};
        QCOMPARE(classes::saveSubject(year.context().year(), entry, students::classUpkeep()), classes::SubjectOutcome::Done);
        // Finding the row under the new name proves that the marks rows were renamed too; tot is
        // 12 * 1 = 12.
        QCOMPARE(year.marksRow("A", "1", "الرياضيات", {"cof", "tot"}), (QStringList{"1", "12"}));
        // (12 * 1 + 15 * 2) / 3 = 14
        QCOMPARE(year.reportCard("A", "1", {"mat1", "cof1", "moy"}), (QStringList{"الرياضيات", "1", "14"}));
    }

    // A failure in the report cards leaves the subject, its marks rows and the cards as they were.
    void aFailedCascadeChangesNothing()
    {
        Marked year;
        // The trigger aborts each update of a report card, so the failure strikes inside the
        // cascade and not while the entry is being checked.
        year.db().run("CREATE TRIGGER cards.refuse BEFORE UPDATE ON Tbulletin BEGIN SELECT RAISE(ABORT, 'no'); END");
        const qint64 key = keyOf(year.db(), "A", kMaths);
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 classes::saveSubject(year.context().year(), {"A", kMaths, "5", "3", key}, students::classUpkeep()));
        // The subject still has 3 and the marks row 12 * 3 = 36, so no part of the save remains
        // once the error has passed out of saveSubject.
        QCOMPARE(year.db().value("SELECT cof FROM Tmatiers WHERE aut = ?", {key}).toString(), QStringLiteral("3"));
        QCOMPARE(year.marksRow("A", "1", kMaths, {"cof", "tot"}), (QStringList{"3", "36"}));
    }
};

QALVOR_TEST(CoefficientCascadeTest)
#include "coefficientcascade_test.moc"
