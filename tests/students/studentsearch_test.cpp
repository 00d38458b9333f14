/*
 * Checks the student search: by name, number, serial or phone, by enrolment date, and the detail
 * of one chosen student. Each test fills a fresh year with students picked to tempt a wrong match,
 * runs one search and compares the results as short lines of text. The order of those lines is
 * part of the check, as are the deleted and disabled students who must stay out.
 */
#include "core/database.h"
#include "recordfixture.h"
#include "students/studentsearch.h"
#include "support/testregistry.h"

#include <QTest>

using namespace qalvor;
using namespace qalvor::students::search;
using qalvor::test::recordfixture::Student;
using qalvor::test::recordfixture::Year;

// Lets a Field value travel through a QTest data column.
Q_DECLARE_METATYPE(qalvor::students::search::Field)

namespace {

// Rows as "num cla nom".
QStringList listed(const QList<Result> &results)
{
    QStringList out;
    for (const Result &r : results)
        out << r.num + ' ' + r.cla + ' ' + r.nom;
    return out;
}

// Students whose names hold the characters a search must take literally.
struct Names : Year {
    // Students are numbered from 1 in the order of the list, so "4 A ab" is the fourth name. The
    // near twins "a_b", "a\b", "a*b" and "ab" reveal a character that is taken as a wildcard.
    Names()
    {
        int n = 0;
        for (const QString name : {"O'Neil", "50% off", "a_b", "ab", "a\\b", "a*b", "Abc", "[x]"}) {
            ++n;
            student({"A", QString::number(n), name, QString::number(1000 + n), "0550" + QString::number(n)});
        }
    }
};

} // namespace

class GeneralSearchTest : public QObject {
    Q_OBJECT

private slots:
    void namesMatchEveryCharacterLiterally_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("quote") << "'" << QStringList{"1 A O'Neil"};
        // Taken as an SQL LIKE wildcard, the percent sign would list all eight students.
        QTest::newRow("percent") << "%" << QStringList{"2 A 50% off"};
        QTest::newRow("underscore") << "_" << QStringList{"3 A a_b"};
        // As a wildcard the underscore would stand for any one character, and "a_" would also find
        // "ab", "a*b" and "Abc".
        QTest::newRow("underscore is no wildcard") << "a_" << QStringList{"3 A a_b"};
        QTest::newRow("backslash") << "\\" << QStringList{"5 A a\\b"};
        QTest::newRow("asterisk") << "*" << QStringList{"6 A a*b"};
        // An opening bracket starts a character set in a GLOB pattern; here it is plain text.
        QTest::newRow("brackets") << "[x" << QStringList{"8 A [x]"};
        // The match ignores case and may lie anywhere in the name, so "ab" finds "Abc" but not
        // "a_b".
        QTest::newRow("contained") << "ab" << QStringList{"4 A ab", "7 A Abc"};
        QTest::newRow("nothing") << "zz" << QStringList{};
    }
    void namesMatchEveryCharacterLiterally()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        const Names year;
        QCOMPARE(listed(byField(year.context->year(), Field::Name, typed)), found);
    }

    // The letters the office treats as one match each other, whichever is typed and whichever is stored.
    void lettersTakenAsOneMatch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("bare alef finds hamza above") << "احمد" << QStringList{"1 A أحمد"};
        QTest::newRow("hamza above finds itself") << "أحمد" << QStringList{"1 A أحمد"};
        QTest::newRow("hamza below finds bare alef") << "إيمان" << QStringList{"2 A ايمان"};
        QTest::newRow("madda") << "امال" << QStringList{"3 A آمال"};
        QTest::newRow("ta marbuta as ha") << "فاطمه" << QStringList{"4 A فاطمة"};
        QTest::newRow("ta marbuta typed finds ha") << "طة" << QStringList{"5 A طه"};
        QTest::newRow("alef maqsura as ya") << "مصطفي" << QStringList{"6 A مصطفى"};
        QTest::newRow("ya typed as alef maqsura") << "هدى" << QStringList{"7 A هدي"};
        // The typed name differs from the first student's in its last letter alone, so folding the
        // alef forms must not loosen the other letters.
        QTest::newRow("other letters stay apart") << "احمر" << QStringList{};
        // These digits read 0002 and must find the serial stored in ASCII digits.
        QTest::newRow("Arabic-Indic digits find the serial") << "٠٠٠٢" << QStringList{"2 A ايمان"};
    }
    void lettersTakenAsOneMatch()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        const Year year;
        int n = 0;
        for (const QString name : {"أحمد", "ايمان", "آمال", "فاطمة", "طه", "مصطفى", "هدي"}) {
            ++n;
            year.student({"A", QString::number(n), name, QStringLiteral("000%1").arg(n)});
        }
        // isDigit() is also true for Arabic-Indic digits, so that one row searches by serial and
        // the others by name.
        const Field field = typed.at(0).isDigit() ? Field::Serial : Field::Name;
        QCOMPARE(listed(byField(year.context->year(), field, typed)), found);
    }

    void numbersSerialsAndPhonesMatchTheirText_data()
    {
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        // Sorted by value, 100 comes after 21; sorted as text it would follow 10. The students are
        // inserted in another order, so the result cannot be right by accident. The deleted
        // 1000001 and the disabled student with number 1 also contain the digit and must be
        // absent.
        QTest::newRow("digit in numbers, by value") << Field::Number << "1"
                                                    << QStringList{"1 A one", "10 A ten", "11 A eleven", "21 A x",
                                                                   "100 A hundred"};
        QTest::newRow("number prefix") << Field::Number << "10" << QStringList{"10 A ten", "100 A hundred"};
        // "0001" lies inside both 0000001 and 0000010. It also lies inside 0000011, whose student
        // is disabled and therefore left out.
        QTest::newRow("serial part") << Field::Serial << "0001" << QStringList{"1 A one", "10 A ten"};
        // Even the complete serial does not bring back a deleted student.
        QTest::newRow("whole serial of a deleted student") << Field::Serial << "0000009" << QStringList{};
        QTest::newRow("phone") << Field::Phone << "077" << QStringList{"11 A eleven"};
    }
    void numbersSerialsAndPhonesMatchTheirText()
    {
        QFETCH(Field, field);
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        const Year year;
        year.student({"A", "100", "hundred", "0000300"});
        year.student({"A", "21", "x", "0000301"});
        year.student({"A", "11", "eleven", "0000302", "0770"});
        year.student({"A", "10", "ten", "0000010"});
        year.student({"A", "1", "one", "0000001"});
        year.student({"A", "2", "two", "0000303"});
        year.student({"A", "1000001", "deleted", "0000009"});
        year.student({"C", "1", "disabled", "0000011", "0550", "2012-10-01", "", "0"});
        QCOMPARE(listed(byField(year.context->year(), field, typed)), found);
    }

    // Empty text matches everyone, which leaves the order to be checked: by number value, then by
    // class, with a number that is not numeric at the end. So 2 of A comes before 2 of B, and 10
    // follows both.
    void sameNumbersOfTwoClassesStandTogether()
    {
        const Year year;
        year.student({"B", "2", "b2", "1"});
        year.student({"A", "10", "a10", "2"});
        year.student({"A", "2", "a2", "3"});
        year.student({"B", "x", "bx", "4"});
        QCOMPARE(listed(byField(year.context->year(), Field::Serial, "")), QStringList({"2 A a2", "2 B b2", "10 A a10", "x B bx"}));
    }

    void dateFindsTheDaysEnrolments()
    {
        const Year year;
        year.student({"A", "2", "first", "1", "0", "2012-10-01"});
        year.student({"B", "1", "second", "2", "0", "2012-10-01"});
        // The eleventh differs from the first by one digit, so the date has to match whole.
        year.student({"A", "3", "later", "3", "0", "2012-10-11"});
        year.student({"A", "1000002", "deleted", "4", "0", "2012-10-01"});
        QCOMPARE(listed(byEnrolment(year.context->year(), QDate(2012, 10, 1))), QStringList({"1 B second", "2 A first"}));
        // This is the first of October with day and month swapped; it must find nothing.
        QCOMPARE(listed(byEnrolment(year.context->year(), QDate(2012, 1, 10))), QStringList());
    }

    // Number 2 exists in both classes, so the class and the number are needed together to pick a
    // student.
    void detailShowsTheClickedStudent()
    {
        const Year year;
        year.student({"A", "2", "a2", "0000005", "0661", "2012-10-01", "", "1", "JPEG"});
        year.student({"B", "2", "b2", "0000006"});
        const auto a = studentByClassAndNumber(year.context->year(), "A", "2");
        QVERIFY(a);
        QCOMPARE(QStringList({a->cla, a->num, a->nom, a->ser, a->tel}),
                 QStringList({"A", "2", "a2", "0000005", "0661"}));
        QCOMPARE(a->photo, QByteArray("JPEG"));
        QCOMPARE(studentByClassAndNumber(year.context->year(), "B", "2")->nom, QString("b2"));
        // Class B has no number 3, and the search must answer with nothing instead of class A's or
        // a neighbouring student.
        QVERIFY(!studentByClassAndNumber(year.context->year(), "B", "3"));
    }
};

QALVOR_TEST(GeneralSearchTest)
#include "studentsearch_test.moc"
