/*
 * Prints the fees reports to PDF and reads the text back, so the whole path from database rows to
 * page is covered. A test first puts the rows in place, by a direct insert for receipts or by
 * staging for the owing list, then builds the report from the catalog, writes it into the test
 * folder and searches the extracted text. Building comes last because the report takes its content
 * from those rows and from the session.
 */
#include "core/appcontext.h"
#include "core/database.h"
#include "core/session.h"
#include "core/yeardatabase.h"
#include "fees/feesreports.h"
#include "fees/feestexts.h"
#include "fees/owingstorage.h"
#include "platform/reportrenderer.h"
#include "platform/reportservice.h"
#include "shell/reportcatalog.h"
#include "support/reportcapture.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QTest>

using namespace qalvor;
using namespace qalvor::fees;

class FeesReportsTest : public QObject {
    Q_OBJECT
private slots:
    // The receipt alone, and with its archive copy on the same page; only the chosen receipt shows.
    void receipts_data()
    {
        // The number of copies is also the least number of times that each receipt value must be
        // found on the page.
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("copies");
        QTest::newRow("receipt") << kReceiptReport << 1;
        QTest::newRow("with archive copy") << kReceiptWithCopyReport << 2;
    }
    void receipts()
    {
        QFETCH(QString, report);
        QFETCH(int, copies);
        test::TestFolder folder;
        const auto context = folder.context();
        // The insert names the cards schema, so it needs the connection that withCards() returns.
        const Database &db = context->year().withCards();
        db.run(QStringLiteral("INSERT INTO cards.Trecus (rec, ser, cla, num, nom, mon, mois, dat, cas, ann, eco, res, tel, obs) "
                              "VALUES ('125', '0000123', 'الأولى', '4', 'أحمد سالم', '1500', 'التسجيل+اكتوبر', '2012-10-01', ?, "
                              "'2012-2013', 'مدرسة النور', '250', 'admin', 'دفع نقدا'), "
                              "('126', '0000124', 'الأولى', '5', 'غيره', '9', 'اكتوبر', '2012-10-01', ?, '2012-2013', 'مدرسة النور', "
                              "'0', 'admin', '')"),
               {texts::kComplete, texts::kComplete});
        const QString institution = QStringLiteral("مدرسة النور");
        // Set before the build, since the heading takes the institution from the session; the
        // receipt row holds the same text in eco, which lets the last check catch a second
        // printing.
        context->session().setPanel(Session::Institution, institution);
        const reports::Built built = reports::build(*context, reports::standardReports(), report,
                                                    reports::Filter::of(reports::FilterField::Rec, 125));
        // A failed build leaves the document null, so it is checked before being dereferenced, and
        // the error text becomes the failure message.
        QVERIFY2(built.document, qPrintable(built.error));
        const QString pdf = folder.file(QStringLiteral("receipt.pdf"));
        QVERIFY(reports::writePdf(*built.document, pdf));
        // One page is expected for both reports: the archive copy must fit below the receipt and
        // not move to a second page.
        QCOMPARE(test::pdfPageCount(pdf), 1);
        const QString text = test::squeezed(test::pdfText(pdf));
        // The date is stored as 2012-10-01 and expected as 01/10/2012. The count is a lower bound,
        // because short digits such as 125 may also turn up inside other text.
        for (const QString &expected : {QStringLiteral("125"), QStringLiteral("01/10/2012"), QStringLiteral("0000123"),
                                        QStringLiteral("1500"), QStringLiteral("admin"),
                                        test::squeezed(QStringLiteral("أحمد سالم")), test::squeezed(QStringLiteral("دفع نقدا"))})
            QVERIFY2(text.count(expected) >= copies, qPrintable(expected));
        // This is the name on receipt 126, which is stored next to 125 and must be kept out by the
        // filter.
        QVERIFY(!text.contains(QStringLiteral("غيره")));
        QCOMPARE(text.contains(test::squeezed(QStringLiteral("نسخة الأرشيف"))), copies == 2);
        // The page's heading names the receipt, the institution and the year; the receipt does not again.
        for (const QString &once : {test::squeezed(QStringLiteral("وصل دفع")), test::squeezed(institution), QStringLiteral("2012-2013")})
            QVERIFY2(text.count(once) == 1, qPrintable(once));
    }

    void owingListPrint()
    {
        test::TestFolder folder;
        const auto context = folder.context();
        // The report has no filter and prints what is staged, so staging must come first. The
        // second student has neither phone nor address and must still get a line.
        fees::stageOwingPrint(context->year(), QStringLiteral("الأولى"), QStringLiteral("أغسطس"),
                              {{1, "2", "أحمد", "0000123", "0611223344", "حي السلام"}, {2, "10", "سعيد", "0000124", "", ""}});
        const reports::Built built = reports::build(*context, reports::standardReports(), kOwingReport);
        QVERIFY2(built.document, qPrintable(built.error));
        const QString pdf = folder.file(QStringLiteral("owing.pdf"));
        QVERIFY(reports::writePdf(*built.document, pdf));
        const QString text = test::squeezed(test::pdfText(pdf));
        // One value from each student plus the month, which shows that both rows and the heading
        // data arrived.
        for (const QString &expected : {QStringLiteral("0611223344"), QStringLiteral("0000124"), QStringLiteral("أغسطس"),
                                        QStringLiteral("سعيد")})
            QVERIFY2(text.contains(expected), qPrintable(expected));
    }
};

QALVOR_TEST(FeesReportsTest)
#include "feesreports_test.moc"
