/*
 * Checks the three teacher pay prints twice over: in the table that a print fills and in the text
 * of the PDF made from it. A case opens its own year, passes rows to one of the write functions,
 * compares the stored columns, then builds the report and searches its text. The report gets no
 * rows from the test directly, only through the table, so the write must come before the build.
 */
#include "payyear.h"

#include "platform/reportrenderer.h"
#include "platform/reportservice.h"
#include "support/reportcapture.h"
#include "support/testregistry.h"
#include "teacherpay/teacherpayprint.h"

#include <QTest>

using namespace qalvor;
using namespace qalvor::teacherpay;
using qalvor::test::PayYear;

namespace {

// The report's text as its PDF reads, blanks taken out.
QString printedText(PayYear &year, const QString &report)
{
    reports::Registry registry;
    for (reports::Definition definition : teacherpay::reports())
        registry.add(std::move(definition));
    // Neither a failed build nor a failed PDF stops the test here: both come back as a marked text
    // in angle brackets, so the caller's search for an expected text fails on it.
    const reports::Built built = reports::build(*year.context, registry, report);
    if (!built.document)
        return QStringLiteral("<no document: ") + built.error + u'>';
    const QString path = year.folder.file(report + QStringLiteral(".pdf"));
    if (!reports::writePdf(*built.document, path))
        return QStringLiteral("<no pdf>");
    // Expected texts that may hold blanks must go through the same squeeze before they are
    // searched for.
    return test::squeezed(test::pdfText(path));
}

// Takes the first field of each row as text, in the order the query returns them, so a comparison
// also checks row order.
QStringList column(PayYear &year, const QString &sql)
{
    QStringList values;
    QSqlQuery query = year.db().run(sql);
    while (query.next())
        values << query.value(0).toString();
    return values;
}

// The result is unwrapped at once, so pass only text that reads as a number.
ExactNumber number(const char *text)
{
    return ExactNumber::read(QLatin1String(text)).value();
}

} // namespace

class TeacherPayPrintTest : public QObject {
    Q_OBJECT
private slots:
    void payments()
    {
        PayYear year;
        const QList<Payment> shown = {{1, QStringLiteral("2012-10-01"), QStringLiteral("09:00:00"), QStringLiteral("100")},
                                      {2, QStringLiteral("2012-10-02"), QStringLiteral("10:00:00"), QStringLiteral("250")},
                                      {3, QStringLiteral("2012-10-03"), QStringLiteral("11:00:00"), QStringLiteral("50")}};
        writePaymentsPrint(year.context->year(), {QStringLiteral("سالم"), QStringLiteral("200")}, QDate(2012, 9, 1), QDate(2012, 10, 1),
                           shown);
        // The total of the print, 100 + 250 + 50 = 400, is repeated on all three rows.
        QCOMPARE(column(year, QStringLiteral("SELECT tos FROM cards.Tprofpaspaye")), QStringList(3, QStringLiteral("400")));
        QCOMPARE(column(year, QStringLiteral("SELECT DISTINCT ser FROM cards.Tprofpaspaye")), QStringList{"200"});
        const QString text = printedText(year, kUnpaidReport);
        // 01/10/2012 is both the end of the period and the day of the first payment, so 02/10/2012
        // is the date that proves a payment row was printed.
        for (const char *expected : {"سالم", "01/09/2012", "01/10/2012", "02/10/2012", "250", "10:00:00", "400"})
            QVERIFY2(text.contains(test::squeezed(QString::fromUtf8(expected))), expected);

        // The next print, for another teacher, replaces every row.
        writePaymentsPrint(year.context->year(), {QStringLiteral("أحمد"), QStringLiteral("7")}, QDate(2012, 9, 1), QDate(2012, 10, 1),
                           shown.mid(1, 1));
        // Only the second payment is passed, so one row with a total of 250 shows that the old
        // rows and the old total of 400 are both gone.
        QCOMPARE(column(year, QStringLiteral("SELECT nom || tos FROM cards.Tprofpaspaye")), QStringList{"أحمد250"});
    }

    void percentageDetails()
    {
        PayYear year;
        // The figures agree with one another: 9500 - 4150 = 5350, 30 percent of it is 1605, which
        // leaves 3745; over 3 class hours that is about 1248 an hour, and 2 hours come to 2497
        // after rounding. Two such rows make the 4994 passed as the total.
        PercentageRow row;
        row.month = 10;
        row.cla = QStringLiteral("الأولى");
        row.students = number("9500");
        row.teachers = number("4150");
        row.remainder = number("5350");
        row.institution = number("1605");
        row.pool = number("3745");
        row.classHours = number("3");
        row.hourShare = number("1248");
        row.teacherHours = number("2");
        row.due = number("2497");
        PercentageRow january = row;
        january.month = 1;
        writePercentagePrint(year.context->year(), {QStringLiteral("سالم"), QStringLiteral("200")}, QStringLiteral("30"),
                             QStringLiteral("4994"), {row, january});
        // October stays before January: rows are stored in the order passed, not by month number.
        QCOMPARE(column(year, QStringLiteral("SELECT moi FROM cards.Tprofpourcentage")), QStringList({"10", "1"}));
        const QString text = printedText(year, kPercentageReport);
        for (const char *expected : {"الأولى", "9500", "4150", "5350", "1605", "3745", "1248", "2497", "4994"})
            QVERIFY2(text.contains(test::squeezed(QString::fromUtf8(expected))), expected);
        // The percent beside its sign, in whichever order the reader gives the run.
        QVERIFY(text.contains(QStringLiteral("%30")) || text.contains(QStringLiteral("30%")));

        // No percentage lines: the table is emptied and the report has no rows.
        writePercentagePrint(year.context->year(), {QStringLiteral("سالم"), QStringLiteral("200")}, QStringLiteral("30"),
                             QStringLiteral("0"), {});
        QCOMPARE(column(year, QStringLiteral("SELECT count(*) FROM cards.Tprofpourcentage")), QStringList{"0"});
        QVERIFY(!printedText(year, kPercentageReport).contains(QStringLiteral("9500")));
    }

    void balances()
    {
        PayYear year;
        const QList<Balance> shown = {{QStringLiteral("0000002"), QStringLiteral("ب"), number("500"), number("0")},
                                      {QStringLiteral("0000001"), QStringLiteral("أ"), number("300"), number("400")}};
        writeBalancesPrint(year.context->year(), QDate(2012, 10, 1), QDate(2012, 10, 31), shown);
        // The remainder belongs to the row, 500 - 0 = 500 and 300 - 400 = -100, while the totals
        // repeat on both: due 500 + 300 = 800, paid 0 + 400 = 400, remaining 800 - 400 = 400. An
        // overpaid teacher keeps a negative remainder, which lowers the total.
        QCOMPARE(column(year, QStringLiteral("SELECT res || '|' || tdu || '|' || tpy || '|' || trs FROM cards.Tpayprof")),
                 QStringList({"500|800|400|400", "-100|800|400|400"}));
        const QString text = printedText(year, kBalancesReport);
        for (const char *expected : {"0000002", "0000001", "800", "-100", "31/10/2012"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    }
};

QALVOR_TEST(TeacherPayPrintTest)
#include "teacherpayprint_test.moc"
