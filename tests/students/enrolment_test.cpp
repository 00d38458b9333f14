/*
 * Tests enrolling a student, from the plain helpers up to the full write across two schemas. The
 * first slots feed tables into the serial, number and form checks without a database. The later
 * ones build a fresh TestFolder, seed classes, students and the serial counter through its
 * context, then compare the outcome with what the tables hold. filledForm() supplies a form that
 * passes the checks, so a case changes just the fields it is about. Seeding has to come before the
 * call under test, because proposals, serials and refusals are worked out from the stored rows.
 */
#include "core/database.h"
#include "core/yeardatabase.h"
#include "students/enrolment.h"
#include "students/photograph.h"
#include "students/serialnumber.h"
#include "students/studentstexts.h"
#include "studentsfixture.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QSqlRecord>
#include <QTest>

using namespace qalvor;
using namespace qalvor::students;

// Lets a FormField be the type of a test table column, which checksInOrder() needs for its
// expected focus.
Q_DECLARE_METATYPE(qalvor::students::FormField)

namespace {

// The initialiser is positional, so its order has to follow the members of EnrolmentForm. Several
// members are strings, and swapping two of them would still compile.
EnrolmentForm filledForm()
{
    return {QStringLiteral("1A"), QStringLiteral("7"), QStringLiteral("سعاد"), texts::kGirl, QStringLiteral("0550"),
            QStringLiteral("123456"), QStringLiteral("وهران"), QStringLiteral("03/04/2005"), QDate(2012, 9, 16)};
}

// The table name is joined into the statement because SQL cannot bind an identifier. This also
// lets callers pass a name with its schema, such as cards.Tnni.
int rows(const Database &db, const QString &table)
{
    return db.value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

} // namespace

class EnrolmentTest : public QObject {
    Q_OBJECT
private slots:
    // Serials are padded to seven digits and grow to eight once the counter needs it: 42 gives
    // 0000042, 99999998 stays as it is. From 99999999 upwards, and for zero or less, no serial
    // exists, which the table writes as an empty string.
    void serialOfCounter_data()
    {
        QTest::addColumn<qint64>("counter");
        QTest::addColumn<QString>("serial");
        QTest::newRow("one") << qint64(1) << "0000001";
        QTest::newRow("42") << qint64(42) << "0000042";
        QTest::newRow("six digits") << qint64(999999) << "0999999";
        QTest::newRow("seven digits") << qint64(1000000) << "1000000";
        QTest::newRow("eight digits") << qint64(99999998) << "99999998";
        QTest::newRow("limit") << qint64(99999999) << QString();
        QTest::newRow("above limit") << qint64(123456789) << QString();
        QTest::newRow("zero") << qint64(0) << QString();
        QTest::newRow("negative") << qint64(-5) << QString();
    }
    void serialOfCounter()
    {
        QFETCH(qint64, counter);
        QFETCH(QString, serial);
        // The students:: qualifier is required, because inside this slot the member of the same
        // name hides the free function.
        const auto given = students::serialOfCounter(counter);
        QCOMPARE(given.value_or(QString()), serial);
    }

    // Leading blanks are skipped and reading stops at the first character that is not a digit, so
    // " 12ab" gives 12. Text with no digits gives 0, the same result as "000".
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value");
        QTest::newRow("zeros") << "000" << qint64(0);
        QTest::newRow("padded") << "0000123" << qint64(123);
        QTest::newRow("blank and letters") << " 12ab" << qint64(12);
        QTest::newRow("empty") << "" << qint64(0);
        // More digits than a qint64 can hold give the ceiling of fifteen nines instead of a
        // wrapped or zero value.
        QTest::newRow("huge") << "99999999999999999999999" << qint64(999999999999999LL);
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        QCOMPARE(students::leadingNumber(text), value);
    }

    // An empty message means the form is accepted. A focus of None alongside a message means the
    // refusal names no box to return to, as for a number that was entered but is not valid.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<FormField>("focus");
        QTest::newRow("no class") << "cla" << "" << texts::kChooseClass << FormField::None;
        QTest::newRow("no number") << "number" << "" << texts::kEnterNumber << FormField::Number;
        QTest::newRow("zero") << "number" << "0" << texts::kBadNumber << FormField::None;
        QTest::newRow("zeros") << "number" << "000" << texts::kBadNumber << FormField::None;
        QTest::newRow("seven digits") << "number" << "1000000" << texts::kNumberTooLong << FormField::None;
        // Too many digits for a 64-bit integer must still be reported as too long, not as a bad
        // number.
        QTest::newRow("many digits") << "number" << "123456789012345678901" << texts::kNumberTooLong << FormField::None;
        QTest::newRow("no name") << "name" << "" << texts::kEnterName << FormField::Name;
        // With both fields empty the name is reported, which fixes its check ahead of the one for
        // the phone.
        QTest::newRow("name and phone empty") << "name+phone" << "" << texts::kEnterName << FormField::Name;
        QTest::newRow("no sex") << "sex" << "" << texts::kChooseSex << FormField::None;
        QTest::newRow("no phone") << "phone" << "" << texts::kEnterPhone << FormField::Phone;
        // 999999 is the highest number the form accepts; the row with 1000000 above is the first
        // one refused.
        QTest::newRow("last number") << "number" << "999999" << QString() << FormField::None;
        QTest::newRow("no national number") << "nni" << "" << QString() << FormField::None;
    }
    void checksInOrder()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(FormField, focus);
        EnrolmentForm form = filledForm();
        // A plus sign joins several fields that get the same value. Any name the chain does not
        // recognise ends at nationalNumber, so a new field needs its own branch here.
        for (const QString &name : field.split(u'+')) {
            QString *target = name == QLatin1String("cla")      ? &form.cla
                : name == QLatin1String("number")              ? &form.number
                : name == QLatin1String("name")                ? &form.name
                : name == QLatin1String("sex")                 ? &form.sex
                : name == QLatin1String("phone")               ? &form.phone
                                                               : &form.nationalNumber;
            *target = value;
        }
        const auto refusal = checkForm(form);
        QCOMPARE(refusal ? refusal->message : QString(), message);
        QCOMPARE(refusal ? refusal->focus : FormField::None, focus);
    }

    // The proposal is the highest live number in the class plus one, returned with the count of
    // students, of boys and of all others. Numbers 1, 2 and 5 therefore give 6, not the gap at 3.
    void proposalCountsLiveStudentsOnly()
    {
        test::TestFolder folder;
        auto context = folder.context();
        const Database &db = context->year().cont1();
        for (const char *num : {"1", "2", "5"})
            test::addStudent(db, QStringLiteral("1A"), QString::fromLatin1(num), texts::kBoy);
        // A number above 999999 is left out of both the maximum and the counts: were it included,
        // the proposal would be 1000004 and the count 4. The 9 added to 1B shows that other
        // classes have no influence.
        test::addStudent(db, QStringLiteral("1A"), QStringLiteral("1000003"), texts::kGirl);
        test::addStudent(db, QStringLiteral("1B"), QStringLiteral("9"), texts::kGirl);
        ClassProposal p = proposeNumber(context->year(), QStringLiteral("1A"));
        QCOMPARE(QList<qint64>({p.number, p.count, p.boys, p.others}), QList<qint64>({6, 3, 3, 0}));

        test::addStudent(db, QStringLiteral("2A"), QStringLiteral("1"), texts::kBoy);
        test::addStudent(db, QStringLiteral("2A"), QStringLiteral("2"), texts::kBoy);
        test::addStudent(db, QStringLiteral("2A"), QStringLiteral("3"), texts::kGirl);
        // The 10 proves that numbers are compared by value, since as text "3" sorts after "10" and
        // the proposal would be 4. Its empty sex falls under others, giving 4 students as 2 boys
        // and 2 others.
        test::addStudent(db, QStringLiteral("2A"), QStringLiteral("10"), QString());
        p = proposeNumber(context->year(), QStringLiteral("2A"));
        QCOMPARE(QList<qint64>({p.number, p.count, p.boys, p.others}), QList<qint64>({11, 4, 2, 2}));

        // A class without students starts at number 1 with zero counts.
        p = proposeNumber(context->year(), QStringLiteral("3A"));
        QCOMPARE(QList<qint64>({p.number, p.count, p.boys, p.others}), QList<qint64>({1, 0, 0, 0}));
    }

    // An empty storedSerial means that no student is added. A result carries either a serial or a
    // refusal text, and the unused one is expected to be empty.
    void nextSerial_data()
    {
        QTest::addColumn<qint64>("counter");
        QTest::addColumn<QString>("storedSerial");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("42") << qint64(42) << "" << "0000042" << QString();
        QTest::newRow("limit") << qint64(99999999) << "" << QString() << texts::kSerialLimit;
        QTest::newRow("zero") << qint64(0) << "" << QString() << texts::kSerialUnavailable;
        // Stored serials are matched by value: counter 123 would give 0000123, which the unpadded
        // "123" already holds.
        QTest::newRow("imported without zeros") << qint64(123) << "123" << QString() << texts::kSerialUnavailable;
        QTest::newRow("other serial stored") << qint64(124) << "0000123" << "0000124" << QString();
    }
    void nextSerial()
    {
        QFETCH(qint64, counter);
        QFETCH(QString, storedSerial);
        QFETCH(QString, serial);
        QFETCH(QString, refusal);
        test::TestFolder folder;
        auto context = folder.context();
        const Database &db = context->year().cont1();
        test::setSerialCounter(db, counter);
        if (!storedSerial.isEmpty())
            test::addStudent(db, QStringLiteral("1A"), QStringLiteral("1"), texts::kBoy, QString(), storedSerial);
        const NextSerial next = students::nextSerial(context->year());
        QCOMPARE(next.serial.value_or(QString()), serial);
        QCOMPARE(next.refusal, refusal);
    }

    // One enrolment has to write the student row, the identity row in the cards schema and the
    // advanced counter.
    void enrolmentStoresBothRowsAndPhotograph()
    {
        test::TestFolder folder;
        auto context = folder.context();
        const Database &db = context->year().withCards();
        const qint64 classNumber = test::addClass(db, QStringLiteral("1A"));
        test::setSerialCounter(db, 42);
        // The tail holds a zero byte and 0xff, so the comparison fails if the photograph is cut at
        // a terminator or passes through a text conversion. The length of 7 is given because a
        // plain literal would end at the zero byte.
        const QByteArray photo = defaultPhoto(texts::kGirl) + QByteArray("\0\xff tail", 7);
        EnrolmentForm form = filledForm();
        // Leading zeros are dropped on storing, so the rows below expect "7".
        form.number = QStringLiteral("007");
        QCOMPARE(enrol(context->year(), form, QStringLiteral("0000042"), photo), EnrolOutcome::Done);

        const auto student = db.firstRow(QStringLiteral("SELECT cla, num, nom, sex, tel, adr, ser, dat, act, pho "
                                                        "FROM Tetudiants"));
        QVERIFY(student);
        QStringList fields;
        // Stops before column 9, the photograph, which is compared as raw bytes further down.
        for (int i = 0; i < 9; ++i)
            fields << student->value(i).toString();
        QCOMPARE(fields, QStringList({"1A", "7", "سعاد", texts::kGirl, "0550", "123456", "0000042", "2012-09-16", "1"}));
        QCOMPARE(student->value(9).toByteArray(), photo);
        QCOMPARE(db.value(QStringLiteral("SELECT num FROM Tseries")).toLongLong(), 43);

        const auto identity = db.firstRow(QStringLiteral("SELECT ser, nni, liu, dat, cla, num, dti, nom, sex, tel, ncla "
                                                         "FROM cards.Tnni"));
        QVERIFY(identity);
        fields.clear();
        for (int i = 0; i < 11; ++i)
            fields << identity->value(i).toString();
        // The two tables use dat differently: here it holds the date text typed in the form, while
        // the enrolment date goes to dti. In Tetudiants dat is the enrolment date, in ISO form.
        QCOMPARE(fields, QStringList({"0000042", "123456", "وهران", "03/04/2005", "1A", "7", "2012-09-16", "سعاد",
                                      texts::kGirl, "0550", QString::number(classNumber)}));
    }

    void enrolmentRefusals_data()
    {
        QTest::addColumn<QString>("cla");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<EnrolOutcome>("outcome");
        // "07" collides with the stored 7, because numbers are compared by value.
        QTest::newRow("number held by value") << "1A" << "07" << "0000042" << EnrolOutcome::NumberTaken;
        QTest::newRow("same number other class") << "1B" << "7" << "0000042" << EnrolOutcome::Done;
        // The seeded row numbered 1000005 does not keep number 5 from being given out.
        QTest::newRow("deleted number never collides") << "1A" << "5" << "0000042" << EnrolOutcome::Done;
        QTest::newRow("disabled class") << "1C" << "1" << "0000042" << EnrolOutcome::ClassMissing;
        QTest::newRow("unknown class") << "9Z" << "1" << "0000042" << EnrolOutcome::ClassMissing;
        // The form was opened with a serial that no longer matches the counter at 42, so the save
        // is refused rather than stored under another serial.
        QTest::newRow("counter moved on") << "1A" << "8" << "0000041" << EnrolOutcome::SerialUnavailable;
    }
    void enrolmentRefusals()
    {
        QFETCH(QString, cla);
        QFETCH(QString, number);
        QFETCH(QString, serial);
        QFETCH(EnrolOutcome, outcome);
        test::TestFolder folder;
        auto context = folder.context();
        const Database &db = context->year().withCards();
        test::addClass(db, QStringLiteral("1A"));
        test::addClass(db, QStringLiteral("1B"));
        // The "0" marks the class as disabled, and enrol() answers for it just as for a class that
        // does not exist.
        test::addClass(db, QStringLiteral("1C"), QStringLiteral("0"));
        test::addStudent(db, QStringLiteral("1A"), QStringLiteral("7"), texts::kBoy, QString(), QStringLiteral("0000001"));
        test::addStudent(db, QStringLiteral("1A"), QStringLiteral("1000005"), texts::kBoy, QString(),
                         QStringLiteral("0000002"));
        test::setSerialCounter(db, 42);
        EnrolmentForm form = filledForm();
        form.cla = cla;
        form.number = number;
        QCOMPARE(enrol(context->year(), form, serial, QByteArray("x")), outcome);
        const bool stored = outcome == EnrolOutcome::Done;
        // Two students are seeded, so success means three rows, one card and counter 43. Any
        // refusal has to leave all three figures as they were.
        QCOMPARE(rows(db, QStringLiteral("Tetudiants")), stored ? 3 : 2);
        QCOMPARE(rows(db, QStringLiteral("cards.Tnni")), stored ? 1 : 0);
        QCOMPARE(db.value(QStringLiteral("SELECT num FROM Tseries")).toLongLong(), stored ? 43 : 42);
    }

    void cardsFailureLeavesNoRowAnywhere()
    {
        test::TestFolder folder;
        auto context = folder.context();
        const Database &db = context->year().withCards();
        test::addClass(db, QStringLiteral("1A"));
        test::setSerialCounter(db, 42);
        // The trigger makes the insert into the cards schema fail while Tetudiants stays writable.
        // The checks below then hold only if the student row and the counter are undone together
        // with it.
        db.run(QStringLiteral("CREATE TRIGGER cards.refuse BEFORE INSERT ON Tnni BEGIN SELECT RAISE(ABORT, 'full'); END"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 enrol(context->year(), filledForm(), QStringLiteral("0000042"), QByteArray("x")));
        QCOMPARE(rows(db, QStringLiteral("Tetudiants")), 0);
        QCOMPARE(rows(db, QStringLiteral("cards.Tnni")), 0);
        QCOMPARE(db.value(QStringLiteral("SELECT num FROM Tseries")).toLongLong(), 42);
    }
};

// The moc include below has to stay: the Q_OBJECT class is defined in a .cpp file, so its
// generated meta-object code must be compiled in the same unit.
QALVOR_TEST(EnrolmentTest)
#include "enrolment_test.moc"
