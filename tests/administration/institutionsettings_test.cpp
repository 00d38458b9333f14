/*
 * Exercises the rules behind the institution settings on two levels. The form check, the share
 * complement and the date helpers are plain functions, so their cases run without a database. The
 * lock, the save and the calendar lookup each open their own TestFolder, whose context leads to
 * the year and from there to the database, so rows written by one test do not reach the next. The
 * save tests read the settings row back instead of relying on the call alone.
 */
#include "administration/institutionsettings.h"
#include "core/database.h"
#include "core/recordcountstorage.h"
#include "core/settingsstorage.h"
#include "core/yeardatabase.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QTest>

using namespace qalvor;
using namespace qalvor::administration;
using qalvor::test::TestFolder;

// Lets addColumn and QFETCH carry a whole form through Qt's meta-type system. The macro has to
// stand outside any namespace, hence the fully qualified name.
Q_DECLARE_METATYPE(qalvor::administration::InstitutionForm)

namespace {

// Gives each row its own name and number: a count of 3 inserts c0/1, c1/2 and c2/3. A count of
// zero or less inserts nothing. The numbering restarts with every call, so a second call on the
// same database would repeat names.
void addClasses(const Database &db, int count)
{
    for (int i = 0; i < count; ++i)
        db.run(QStringLiteral("INSERT INTO Tclasses (cla, num, act) VALUES (?, ?, '1')"),
               {QStringLiteral("c%1").arg(i), i + 1});
}

// The name is what the date messages must end with, and the two years are the bounds the start
// date is checked against.
const CalendarYear k2012{QStringLiteral("2012-2013"), 2012, 2013};

// Passes every check as it stands, so a test can change one field and know that this field alone
// decides the result.
InstitutionForm validForm()
{
    return {QStringLiteral("مدرسة"), k2012, QStringLiteral("30"), QDate(2012, 10, 1), QDate(2013, 9, 30)};
}

} // namespace

// QTest runs the private slots and feeds each one from the slot of the same name ending in _data,
// if there is one. Because the Q_OBJECT class is defined in a .cpp file, the .moc include at the
// end is required.
class InstitutionSettingsTest : public QObject {
    Q_OBJECT
private slots:
    // The rows share one form that is repaired step by step. Each row stores a copy of the form as
    // it is at that moment, so moving an assignment past a row changes what that row tests.
    void checksInTheirOrder_data()
    {
        QTest::addColumn<InstitutionForm>("form");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");

        using F = SettingsRefusal::Field;
        InstitutionForm f = validForm();
        QTest::newRow("valid") << f << QString() << int(F::None);

        // Every field wrong at once: the name speaks first, then the year, and so on.
        f = {QString(), std::nullopt, QString(), QDate(2015, 1, 1), QDate(2011, 1, 1)};
        QTest::newRow("name first") << f << QStringLiteral("ادخل اسم المؤسسة") << int(F::Name);
        f.name = QStringLiteral("x");
        // A missing year is refused without naming a field to focus, as are the date refusals
        // below.
        QTest::newRow("then the year") << f << QStringLiteral("قم باختيار السنة الدراسية") << int(F::None);
        f.year = k2012;
        QTest::newRow("then the share") << f << QStringLiteral("ادخل نسبة المؤسسة") << int(F::Share);
        f.share = QStringLiteral("  ");
        QTest::newRow("blank share") << f << QStringLiteral("ادخل نسبة المؤسسة") << int(F::Share);
        f.share = QStringLiteral("50");
        // The start is still 2015-01-01, past 2013. The end in 2011 is wrong too, but the start is
        // judged first.
        QTest::newRow("start after the year")
            << f << QStringLiteral("التاريخ المدخل متأخر عن السنة الدراسية ") + QStringLiteral("2012-2013") << int(F::None);
        // One day before 2012 begins: the lower bound is the calendar year, not the usual first
        // day of school.
        f.start = QDate(2011, 12, 31);
        QTest::newRow("start before the year")
            << f << QStringLiteral("التاريخ المدخل سابق للسنة الدراسية ") + QStringLiteral("2012-2013") << int(F::None);
        // The start now lies inside the year, so only the order of the two days is left to refuse,
        // and they are a single day apart.
        f.start = QDate(2013, 1, 2);
        f.end = QDate(2013, 1, 1);
        QTest::newRow("start after end") << f << QStringLiteral("تاريخ بداية السنةالدراسية يجب أن يكون قبل تاريخ نهاية السنةالدراسية") << int(F::None);

        f = validForm();
        f.end = f.start;
        QTest::newRow("equal days pass") << f << QString() << int(F::None);
        f.start = QDate(2013, 12, 31); // in the year's second calendar year
        f.end = QDate(2020, 1, 1);     // the last day may lie in any later year
        QTest::newRow("late start, far end") << f << QString() << int(F::None);
    }

    // No refusal is compared as an empty text, which is why passing rows carry an empty message.
    // Their focus column is not looked at.
    void checksInTheirOrder()
    {
        QFETCH(InstitutionForm, form);
        QFETCH(QString, message);
        QFETCH(int, focus);
        const auto refusal = checkInstitution(form);
        QCOMPARE(refusal ? refusal->text() : QString(), message);
        if (refusal)
            QCOMPARE(int(refusal->focus), focus);
    }

    // The column otherBefore is what the other field shows before the edit. It matters for the
    // last three rows: with 100 before, "08" is rewritten to "8", while with 92 already there "8."
    // and "8.0" come back untouched, so the user can go on typing.
    void shareComplement_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("otherBefore");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("other");

        // The rest must be exact to the last decimal: 100 - 8.04 = 91.96.
        QTest::newRow("exact decimals") << "8.04" << "91.9" << "8.04" << "91.96";
        QTest::newRow("half") << "33.5" << "" << "33.5" << "66.5";
        QTest::newRow("hundred") << "100" << "" << "100" << "0";
        QTest::newRow("above hundred") << "150" << "" << "100" << "0";
        // The cut back to 100 must happen even though the other share does not change.
        QTest::newRow("above hundred, other already 0") << "150" << "0" << "100" << "0";
        QTest::newRow("empty empties the other") << "" << "70" << "" << "";
        QTest::newRow("blanks count as empty") << "  " << "70" << "" << "";
        QTest::newRow("written back in short form") << "08" << "100" << "8" << "92";
        QTest::newRow("a point being typed stays") << "8." << "92" << "8." << "92";
        QTest::newRow("a trailing zero being typed stays") << "8.0" << "92" << "8.0" << "92";
    }

    void shareComplement()
    {
        QFETCH(QString, typed);
        QFETCH(QString, otherBefore);
        QFETCH(QString, own);
        QFETCH(QString, other);
        // The qualifier is needed: inside the class, the plain name finds this test slot and hides
        // the function under test.
        const SharePair pair = administration::shareComplement(typed, otherBefore);
        QCOMPARE(pair.own, own);
        QCOMPARE(pair.other, other);
    }

    // Both ends lie 364 days after the start. With 29 February 2012 in between, that gives 29
    // September instead of 30.
    void endDateProposal_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::newRow("2012") << QDate(2012, 10, 1) << QDate(2013, 9, 30);
        QTest::newRow("leap year in between") << QDate(2011, 10, 1) << QDate(2012, 9, 29);
    }

    void endDateProposal()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QCOMPARE(proposedEndDate(start), end);
    }

    void anotherYearKeepsDayAndMonth()
    {
        QCOMPARE(withYear(QDate(2012, 11, 15), 2014), QDate(2014, 11, 15));
        // 29 February does not exist in 2013, so the day falls back to the 28th instead of giving
        // an invalid date.
        QCOMPARE(withYear(QDate(2012, 2, 29), 2013), QDate(2013, 2, 28));
    }

    void lockAboveThirtyOneCountedRows()
    {
        const TestFolder folder;
        const auto context = folder.context();
        const Database &db = context->year().cont1();
        // A new year may already hold counted rows. They are measured here so that only the
        // difference to 31 is added later.
        const long long fresh = countYearRecords(db);
        QVERIFY(fresh < kSettingsLockLimit);

        // Staff and staff pay are not counted.
        for (int i = 0; i < 40; ++i)
            db.run(QStringLiteral("INSERT INTO Tfonctionnaires (nom, tel, foc) VALUES ('a', '1', 'b')"));
        // Forty staff rows would pass the limit by themselves if they counted.
        QVERIFY(!settingsLocked(db));

        addClasses(db, int(31 - fresh));
        QCOMPARE(countYearRecords(db), 31LL);
        QVERIFY(!settingsLocked(db));
        // The 32nd row goes into another table than the classes, so the lock must rest on the sum
        // over tables.
        db.run(QStringLiteral("INSERT INTO Tutilisateurs (uti, mot, Dir) VALUES ('b', 'x', 1)"));
        QCOMPARE(countYearRecords(db), 32LL);
        QVERIFY(settingsLocked(db));
    }

    void lockCountsEveryTableEvenWhenOneIsLarge()
    {
        const TestFolder folder;
        const auto context = folder.context();
        const Database &db = context->year().cont1();
        // A single table is enough to lock: 100 classes are well past the 31 rows that are still
        // open above.
        addClasses(db, 100);
        QVERIFY(settingsLocked(db));
    }

    void saveWritesTheFiveSettings()
    {
        const TestFolder folder;
        const auto context = folder.context();
        const Database &db = context->year().cont1();
        InstitutionForm form = validForm();
        // The trailing zero shows that the share is stored in short form, "8.10" becoming "8.1".
        // The dates below differ from those of validForm() as well.
        form.share = QStringLiteral("8.10");
        form.start = QDate(2012, 9, 16);
        form.end = QDate(2013, 7, 1);
        saveInstitution(context->year(), form);
        const SettingsRow s = readSettings(db);
        QCOMPARE(s.eco, QStringLiteral("مدرسة"));
        QCOMPARE(s.ann, QStringLiteral("2012-2013"));
        QCOMPARE(s.pou, QStringLiteral("8.1"));
        QCOMPARE(s.dat, QStringLiteral("2012-09-16"));
        QCOMPARE(s.dtf, QStringLiteral("2013-07-01"));
        QVERIFY(s.startDateSet());
        // The counters are left alone.
        QCOMPARE(s.nes, 1000000LL);
    }

    void failedSaveChangesNothing()
    {
        const TestFolder folder;
        const auto context = folder.context();
        const Database &db = context->year().cont1();
        // The trigger makes SQLite abort any update that touches dtf. The other settings must then
        // keep their first values, so a save may not leave part of the form behind.
        db.run(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF dtf ON Tseries BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, saveInstitution(context->year(), validForm()));
        const SettingsRow s = readSettings(db);
        QCOMPARE(s.dat, QStringLiteral("Rien"));
        QCOMPARE(s.eco, QStringLiteral("مدرسة النجاح"));

        // The trigger goes first, so that the second failure can only come from the missing
        // settings row. An UPDATE that matches no row is no error in SQL, so the save has to
        // notice this itself.
        db.run(QStringLiteral("DROP TRIGGER refuse"));
        db.run(QStringLiteral("DELETE FROM Tseries"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, saveInstitution(context->year(), validForm()));
    }

    void calendarLookup()
    {
        const TestFolder folder;
        const auto context = folder.context();
        const Database &db = context->year().cont1();
        const auto year = calendarYearNamed(db, QStringLiteral("2014-2015"));
        QVERIFY(year);
        QCOMPARE(year->firstYear, 2014);
        QCOMPARE(year->secondYear, 2015);
        // A name that is not in the calendar gives an empty result, not an error.
        QVERIFY(!calendarYearNamed(db, QStringLiteral("1990-1991")));
    }
};

QALVOR_TEST(InstitutionSettingsTest)
#include "institutionsettings_test.moc"
