/*
 * Checks what printing a teacher's register, or the list of teachers, leaves in the staging tables
 * and on the page. Each test builds its own Year, writes lines or teachers into it, takes the
 * database through withCards() so that the tables can be read under the cards prefix, and then
 * calls one of the print writers. stagedRows() compares the table row by row, and printedText()
 * turns the report of the same name into a PDF and reads its text back. Staging comes before
 * printing in each test, because the printed text is expected to show what was just staged.
 */
#include "core/database.h"
#include "core/yeardatabase.h"
#include "platform/reportrenderer.h"
#include "platform/reportservice.h"
#include "shell/reportcatalog.h"
#include "support/reportcapture.h"
#include "support/testregistry.h"
#include "teachers/registerview.h"
#include "teachers/teacherprint.h"
#include "teachers/teacherrecords.h"
#include "teachersfixture.h"

#include <QTest>

using namespace qalvor;
using namespace qalvor::teachers;
using registers::Kind;
using qalvor::test::teachers::Year;

namespace {

const QString kT1 = QStringLiteral("0000001");
// The period runs across New Year, so a register has to gather lines of December 2012 and January
// 2013 together.
const QDate kFrom(2012, 12, 1);
const QDate kTo(2013, 1, 31);

// The table name is joined into the SQL because an identifier cannot be bound as a value. Rows
// come back in rowid order, so the order of an expected list is part of the comparison, and SELECT
// * ties each expected string to the table's column order.
QStringList stagedRows(const Database &db, const QString &table)
{
    return test::teachers::rowsOf(db, QStringLiteral("SELECT * FROM cards.") + table + QStringLiteral(" ORDER BY rowid"));
}

// The lines are looked up with the same teacher, kind and dates that go into the heading, so
// heading and rows describe one period. The braces fill RegisterPrint by position: a change in the
// order of its fields must be followed here.
print::RegisterPrint periodPrint(const Year &year, Kind kind)
{
    return {kind, QStringLiteral("أحمد سالم"), kT1, kFrom, kTo, registers::periodOf(year.context->year(), kT1, kind, kFrom, kTo).lines};
}

// The report's text as its PDF reads, blanks taken out.
QString printedText(const Year &year, const QString &report)
{
    const reports::Built built = reports::build(*year.context, reports::standardReports(), report);
    // A failure comes back as text instead of stopping the test. It holds none of the expected
    // fragments, so the next contains() check fails and shows the reason. A check that something
    // is absent would pass on such text, so it needs a check for something present beside it.
    if (!built.document)
        return QStringLiteral("<no document: ") + built.error + u'>';
    const QString path = year.folder.file(report + QStringLiteral(".pdf"));
    if (!reports::writePdf(*built.document, path))
        return QStringLiteral("<no pdf>");
    return test::squeezed(test::pdfText(path));
}

} // namespace

class TeacherPrintTest : public QObject {
    Q_OBJECT
private slots:
    // Two lessons, 2 hours at 100 and 1 hour at 50 with 10 of bonus and 5 of arrears: both rows carry
    // the total 265, and the first line's row its own 200.
    void theHourlyRegisterCarriesItsTotal()
    {
        const Year year;
        year.line(kT1, "h", QDate(2012, 12, 3), "A", "100", "2", "08", "10");
        year.line(kT1, "h", QDate(2013, 1, 7), "B", "50", "1", "10", "11", "", "10", "5");
        // Dated a week after the period ends. Its amount of 1000 would change the total visibly if
        // the line were let in.
        year.line(kT1, "h", QDate(2013, 2, 7), "B", "1000", "1", "10", "11");
        const Database &db = year.context->year().withCards();
        print::writeRegister(year.context->year(), periodPrint(year, Kind::Hourly));
        // The later lesson is staged first. Each row holds its own product, 1 × 50 = 50 and 2 ×
        // 100 = 200, while the last column repeats the total of the whole period: 50 + 200 + 10 +
        // 5 = 265.
        QCOMPARE(stagedRows(db, "Tpresencesh"),
                 (QStringList{"أحمد سالم|0000001|2012-12-01|2013-01-31|2013-01-07|B|10|11|1|50|50|10|5|265",
                              "أحمد سالم|0000001|2012-12-01|2013-01-31|2012-12-03|A|08|10|2|100|200|0|0|265"}));
        const QString text = printedText(year, QStringLiteral("Tpresencesh"));
        // The fragments are written without spaces because the PDF text has lost its own. A label
        // and its value therefore run together, as in the total followed directly by 265.
        for (const QString &expected : {QStringLiteral("أحمدسالم"), QStringLiteral("0000001"), QStringLiteral("01/12/2012"),
                                        QStringLiteral("31/01/2013"), QStringLiteral("07/01/2013"), QStringLiteral("المجموع265"),
                                        QStringLiteral("يتقاضىبالساعة"), QStringLiteral("الاجمالي")})
            QVERIFY2(text.contains(expected), qPrintable(expected + u'\n' + text));
        QVERIFY(!text.contains(QStringLiteral("07/02/2013")));
    }

    void theMonthlyRegisterStagesTheAmountAsItsTotal()
    {
        const Year year;
        year.line(kT1, "m", QDate(2012, 12, 3), "A", "3000", "1", "", "", QStringLiteral("ديسمبر"), "150.5", "20");
        // Bonus and arrears are left at the fixture's default of "0", so this line adds just its
        // 2500 to the total.
        year.line(kT1, "m", QDate(2013, 1, 3), "A", "2500", "1", "", "", QStringLiteral("يناير"));
        const Database &db = year.context->year().withCards();
        print::writeRegister(year.context->year(), periodPrint(year, Kind::Monthly));
        // The December line is the last row because later dates come first. Its total covers both
        // months: 3000 + 2500 + 150.5 + 20 = 5670.5.
        QCOMPARE(stagedRows(db, "Tpresencesm").last(),
                 QStringLiteral("أحمد سالم|0000001|2012-12-01|2013-01-31|2012-12-03|A|ديسمبر|3000|3000|150.5|20|5670.5"));
        const QString text = printedText(year, QStringLiteral("Tpresencesm"));
        QVERIFY2(text.contains(QStringLiteral("المجموع5670.5")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("ديسمبر")) && text.contains(QStringLiteral("يناير")), qPrintable(text));
    }

    // A percentage line's share is not printed: its total is its bonuses and arrears.
    void thePercentageRegisterTotalsBonusesAndArrears()
    {
        const Year year;
        // The amount is empty and the count field carries the percentage, 12.5. The staged total
        // is 20 + 0 = 20, so the percentage has no part in it.
        year.line(kT1, "p", QDate(2012, 12, 3), "A", "", "12.5", "", "", QStringLiteral("ديسمبر"), "20", "0");
        const Database &db = year.context->year().withCards();
        print::writeRegister(year.context->year(), periodPrint(year, Kind::Percentage));
        QCOMPARE(stagedRows(db, "Tpresencesp"),
                 QStringList{"أحمد سالم|0000001|2012-12-01|2013-01-31|2012-12-03|A|ديسمبر|12.5|20|0|20"});
        const QString text = printedText(year, QStringLiteral("Tpresencesp"));
        QVERIFY2(text.contains(QStringLiteral("المجموع20")) && text.contains(QStringLiteral("12.5")), qPrintable(text));
    }

    // A print replaces the rows of the last one; an empty period prints the heading with no row.
    void aPrintReplacesTheLastOne()
    {
        const Year year;
        year.line(kT1, "h", QDate(2012, 12, 3), "A", "100", "2", "08", "10");
        const Database &db = year.context->year().withCards();
        print::writeRegister(year.context->year(), periodPrint(year, Kind::Hourly));
        print::RegisterPrint empty = periodPrint(year, Kind::Hourly);
        // Just the lines are emptied; kind, name, serial and dates stay, so the second print still
        // has a heading to show.
        empty.lines.clear();
        print::writeRegister(year.context->year(), empty);
        QVERIFY(stagedRows(db, "Tpresencesh").isEmpty());
        const QString text = printedText(year, QStringLiteral("Tpresencesh"));
        // "08" is the starting hour of the lesson staged first. It occurs neither in the serial
        // nor in the dates of the period, so finding it would point to a row left over from the
        // earlier print.
        QVERIFY2(text.contains(QStringLiteral("يتقاضىبالساعة")) && !text.contains(QStringLiteral("08")), qPrintable(text));
    }

    // The teachers are stored with 10 ahead of 2, so the expected order can only come from
    // sorting. The third one has act "0" and must be missing both from the table and from the
    // page.
    void theTeacherListIsStagedInSerialOrder()
    {
        const Year year;
        year.teacher(QStringLiteral("0000010"), QStringLiteral("العاشر"));
        year.teacher(QStringLiteral("0000002"), QStringLiteral("الثاني"));
        year.teacher(QStringLiteral("0000003"), QStringLiteral("المحذوف"), QStringLiteral("0"));
        const Database &db = year.context->year().withCards();
        print::writeTeacherList(year.context->year(), teacherList(year.context->year()));
        QCOMPARE(stagedRows(db, "Tprofesseurs"), (QStringList{"0000002|الثاني|0550|رياضيات|2012-09-20|",
                                                               "0000010|العاشر|0550|رياضيات|2012-09-20|"}));
        const QString text = printedText(year, QStringLiteral("Tprofesseurs"));
        QVERIFY2(text.contains(QStringLiteral("الثاني")) && text.contains(QStringLiteral("20/09/2012"))
                     && text.indexOf(QStringLiteral("0000002")) < text.indexOf(QStringLiteral("0000010")),
                 qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("المحذوف")));
    }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in this source file:
// its meta-object code has to be compiled where the class is visible.
QALVOR_TEST(TeacherPrintTest)
#include "teacherprint_test.moc"
