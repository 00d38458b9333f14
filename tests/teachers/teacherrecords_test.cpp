/*
 * Checks the life of a teacher's record: a serial is derived from the counter in Tseries, the form
 * is checked, the teacher is stored, found again, listed, rewritten and marked as deleted. Each
 * test that touches the database works on its own Year and reads the outcome back through the
 * fixture, not through the functions under test alone. Two keys run through the tests: the serial,
 * which several rows may share, and the row key aut, which picks out one row for saving and
 * deleting. The act column decides whether a teacher can still be found.
 */
#include "core/database.h"
#include "support/testregistry.h"
#include "teachers/teacherrecords.h"
#include "teachers/teachertexts.h"
#include "teachersfixture.h"

#include <QTest>

using namespace qalvor;
using namespace qalvor::teachers;
using qalvor::test::teachers::Year;

namespace {

// Subject, address and date are fixed; they come back in the expected rows as "فيزياء", "حي النصر"
// and 2012-10-03. They differ from the values the fixture gives its own teachers, so a rewritten
// row can be told from an untouched one.
TeacherForm formOf(const QString &name, const QString &phone)
{
    return {name, phone, QStringLiteral("فيزياء"), QStringLiteral("حي النصر"), QDate(2012, 10, 3)};
}

QStringList serialsOf(const QList<storage::TeacherRow> &rows)
{
    QStringList serials;
    for (const auto &row : rows)
        serials << row.ser;
    return serials;
}

} // namespace

class TeacherRecordsTest : public QObject {
    Q_OBJECT
private slots:
    // A serial is the counter padded with zeros to seven digits, 42 giving "0000042". Eight digits
    // pass unpadded up to 99999998, and from 99999999 on the limit message is returned. Zero and
    // negative counters get the other refusal, since they stand for no usable serial.
    void serialOfTheCounter_data()
    {
        QTest::addColumn<qint64>("counter");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("one digit") << qint64(5) << "0000005" << "";
        QTest::newRow("two digits") << qint64(42) << "0000042" << "";
        QTest::newRow("six digits") << qint64(999999) << "0999999" << "";
        QTest::newRow("seven digits") << qint64(1000000) << "1000000" << "";
        QTest::newRow("eight digits") << qint64(99999998) << "99999998" << "";
        QTest::newRow("at the limit") << qint64(99999999) << "" << texts::kSerialLimit;
        QTest::newRow("beyond the limit") << qint64(123456789) << "" << texts::kSerialLimit;
        QTest::newRow("zero") << qint64(0) << "" << texts::kSerialUnavailable;
        QTest::newRow("negative") << qint64(-3) << "" << texts::kSerialUnavailable;
    }
    void serialOfTheCounter()
    {
        QFETCH(qint64, counter);
        QFETCH(QString, serial);
        QFETCH(QString, refusal);
        const Year year;
        year.setCounter(counter);
        const NextSerial next = nextSerial(year.context->year());
        // A refused serial is an empty optional. value_or() turns it into an empty string, which
        // compares equal to the "" of the refusal rows.
        QCOMPARE(next.serial.value_or(QString()), serial);
        QCOMPARE(next.refusal, refusal);
    }

    // A counter set back onto a stored teacher's serial gives no serial rather than a second teacher.
    void aSerialAlreadyHeldIsNotGivenAgain()
    {
        const Year year;
        // The holder of serial 7 is a deleted teacher: a serial stays taken even when its owner is
        // no longer active.
        year.teacher(QStringLiteral("0000007"), QStringLiteral("قديم"), QStringLiteral("0"));
        year.setCounter(7);
        QCOMPARE(nextSerial(year.context->year()).refusal, texts::kSerialUnavailable);
        // The serial is passed in directly, without going through nextSerial(), so this shows that
        // addTeacher() makes the check itself.
        QCOMPARE(addTeacher(year.context->year(), formOf("سالم", "0661"), QStringLiteral("0000007")), AddOutcome::SerialUnavailable);
        QCOMPARE(year.teachers().size(), 1);
        // A refused add must leave the counter where it was.
        QCOMPARE(year.counter(), 7);
    }

    void addingStoresTheShownSerialAndRaisesTheCounter()
    {
        const Year year;
        year.setCounter(12);
        // Dereferencing is sound here because the counter of 12 is in range and no teacher holds
        // that serial yet. Storing "0000012" moves the counter to 13, from which the next serial,
        // "0000013", follows.
        const QString serial = *nextSerial(year.context->year()).serial;
        QCOMPARE(addTeacher(year.context->year(), formOf("سالم محمد", "0661"), serial), AddOutcome::Done);
        QCOMPARE(year.teachers(), QStringList{"0000012|سالم محمد|0661|فيزياء|2012-10-03|حي النصر|1"});
        QCOMPARE(year.counter(), 13);
        QCOMPARE(*nextSerial(year.context->year()).serial, QStringLiteral("0000013"));
        // The panel still shows the stored serial: a second save of it stores nothing.
        QCOMPARE(addTeacher(year.context->year(), formOf("سالم محمد", "0661"), serial), AddOutcome::SerialUnavailable);
        QCOMPARE(year.teachers().size(), 1);
    }

    // With both fields empty the phone is the one reported, which fixes the order of the two
    // checks. Values made of spaces or a tab count as empty.
    void theFormIsCheckedPhoneFirst_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        QTest::newRow("both empty") << "" << "" << texts::kEnterPhone << int(FormField::Phone);
        QTest::newRow("blank phone") << "سالم" << "   " << texts::kEnterPhone << int(FormField::Phone);
        QTest::newRow("blank name") << "  \t" << "0661" << texts::kEnterName << int(FormField::Name);
        QTest::newRow("complete") << " سالم " << "0661" << "" << int(FormField::None);
    }
    void theFormIsCheckedPhoneFirst()
    {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, message);
        QFETCH(int, focus);
        // checkForm() gets the trimmed form, as blanks around a value must be gone before it is
        // tested for emptiness. An empty optional means the form was accepted; it is mapped to an
        // empty message and FormField::None, so one pair of comparisons serves both outcomes.
        const auto refusal = checkForm(trimmed(formOf(name, phone)));
        QCOMPARE(refusal ? refusal->message : QString(), message);
        QCOMPARE(int(refusal ? refusal->focus : FormField::None), focus);
    }

    // "12", "012" and "0000012" are the same number and must open the same teacher, and blanks are
    // ignored even between digits. Text that is no number opens nobody. The eight-digit row covers
    // a serial longer than the padded width.
    void aTypedSerialOpensTheFirstActiveTeacherOfItsValue_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("opened");
        QTest::newRow("without zeros") << "12" << "الثاني";
        QTest::newRow("some zeros") << "012" << "الثاني";
        QTest::newRow("as stored") << "0000012" << "الثاني";
        QTest::newRow("blanks inside") << " 00 12" << "الثاني";
        QTest::newRow("deleted only") << "0000030" << "";
        QTest::newRow("unknown") << "99" << "";
        QTest::newRow("not a number") << "abc" << "";
        QTest::newRow("eight digits") << "12345678" << "الثامن";
    }
    void aTypedSerialOpensTheFirstActiveTeacherOfItsValue()
    {
        QFETCH(QString, typed);
        QFETCH(QString, opened);
        const Year year;
        // A deleted teacher with serial 12 is stored ahead of the two active ones, so the lookup
        // has to pass over him before it takes the first match. Of the active two, the one stored
        // earlier must win.
        year.teacher(QStringLiteral("0000012"), QStringLiteral("المحذوف"), QStringLiteral("0"));
        year.teacher(QStringLiteral("0000030"), QStringLiteral("المحذوف"), QStringLiteral("0"));
        year.teacher(QStringLiteral("0000012"), QStringLiteral("الثاني"));
        year.teacher(QStringLiteral("0000012"), QStringLiteral("الثالث"));
        year.teacher(QStringLiteral("12345678"), QStringLiteral("الثامن"));
        const auto teacher = openTeacher(year.context->year(), typed);
        QCOMPARE(teacher ? teacher->nom : QString(), opened);
    }

    // The lookup by value is an index lookup, not a scan of the teachers.
    void theLookupByValueUsesTheSerialIndex()
    {
        const Year year;
        // The statement is spelled out here and not taken from the lookup, so the two have to be
        // kept alike by hand. SQLite can answer an OR through indexes only when each side has one
        // it can use, which is why the comparison by number matters as much as the one by text.
        QSqlQuery plan = year.db.run(QStringLiteral("EXPLAIN QUERY PLAN SELECT aut FROM Tprofesseurs WHERE act = '1' "
                                                    "AND (ser = ? OR CAST(ser AS INTEGER) = ?) ORDER BY rowid LIMIT 1"),
                                     {QStringLiteral("12"), 12});
        QStringList steps;
        // The fourth column of EXPLAIN QUERY PLAN is the readable detail, where SQLite names the
        // index it uses.
        while (plan.next())
            steps << plan.value(3).toString();
        QVERIFY2(steps.join(u'\n').contains(QStringLiteral("Tprofesseurs_i2")), qPrintable(steps.join(u'\n')));
    }

    void theListHoldsActiveTeachersInSerialOrder()
    {
        const Year year;
        // Stored out of order, so that insertion order cannot pass for sorting. These serials are
        // all seven characters long, so order by text and order by number agree.
        for (const char *ser : {"0000010", "0000002", "0000100", "0000001"})
            year.teacher(QLatin1String(ser), QStringLiteral("أستاذ"));
        year.teacher(QStringLiteral("0000005"), QStringLiteral("محذوف"), QStringLiteral("0"));
        QCOMPARE(serialsOf(teacherList(year.context->year())), (QStringList{"0000001", "0000002", "0000010", "0000100"}));
    }

    // A record save rewrites the opened teacher's row, never the serial, and no register line.
    void aRecordSaveRewritesTheOpenedTeacherOnly()
    {
        const Year year;
        const qint64 first = year.teacher(QStringLiteral("0000004"), QStringLiteral("قديم"));
        // A second teacher with the same serial shows that the save goes by row key: an update by
        // serial alone would rewrite both.
        year.teacher(QStringLiteral("0000004"), QStringLiteral("آخر"));
        const qint64 line = year.line(QStringLiteral("0000004"), QStringLiteral("h"), QDate(2012, 10, 2), "A");
        // The whole line is kept as text, its stored teacher name included, so a rename that
        // reached the register would show in the comparison.
        const QString lineBefore = year.lineText(line);
        QVERIFY(saveRecord(year.context->year(), first, QStringLiteral("0000004"), formOf("جديد", "0770")));
        QCOMPARE(year.teachers(), (QStringList{"0000004|جديد|0770|فيزياء|2012-10-03|حي النصر|1",
                                               "0000004|آخر|0550|رياضيات|2012-09-20||1"}));
        QCOMPARE(year.lineText(line), lineBefore);
        // A row that no longer carries the serial is not rewritten.
        QVERIFY(!saveRecord(year.context->year(), first, QStringLiteral("0000009"), formOf("غيره", "0770")));
        // Here the serial exists but the row key does not; both have to match before anything is
        // written.
        QVERIFY(!saveRecord(year.context->year(), 999, QStringLiteral("0000004"), formOf("غيره", "0770")));
        QCOMPARE(year.teachers().first(), QStringLiteral("0000004|جديد|0770|فيزياء|2012-10-03|حي النصر|1"));
    }

    void aDeletedTeacherKeepsHisRowAndLinesButIsNoLongerFound()
    {
        const Year year;
        const qint64 aut = year.teacher(QStringLiteral("0000004"), QStringLiteral("سعيد"));
        year.line(QStringLiteral("0000004"), QStringLiteral("m"), QDate(2012, 10, 2), "A");
        // Deleting changes act from "1" to "0" and removes nothing: the row and its register line
        // are still counted below.
        QVERIFY(deleteTeacher(year.context->year(), aut));
        QCOMPARE(year.teachers(), QStringList{"0000004|سعيد|0550|رياضيات|2012-09-20||0"});
        QCOMPARE(year.lines().size(), 1);
        // "4" equals the stored serial by value, so the miss is due to act and not to the way the
        // number was typed.
        QVERIFY(!openTeacher(year.context->year(), QStringLiteral("4")));
        QVERIFY(teacherList(year.context->year()).isEmpty());
        // A key that matches no row is reported as false.
        QVERIFY(!deleteTeacher(year.context->year(), 999));
    }
};

QALVOR_TEST(TeacherRecordsTest)
#include "teacherrecords_test.moc"
