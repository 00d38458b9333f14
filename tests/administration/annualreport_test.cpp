/*
 * Runs the end-of-year decisions and the outputs drawn from the same report cards: one class's
 * grid, its workbook and the printed decision report. The tests fill cards.Tbulletin through
 * CardsFixture, call the production function and read the result back from the table, the xlsx
 * file or the PDF text. The workbook test passes the grid from annualGrid on to writeAnnualSheet,
 * and the report test writes the decisions before it opens the report. Table-driven tests build a
 * new fixture for each row, so no decision carries over from one row to the next.
 */
#include "administration/administrationtexts.h"
#include "administration/annualdecisions.h"
#include "administration/annualreport.h"
#include "administration/decisionreport.h"
#include "core/database.h"
#include "core/yeardatabase.h"
#include "platform/reportrenderer.h"
#include "platform/reportservice.h"
#include "platform/xlsxreader.h"
#include "platform/ziptools.h"
#include "support/reportcapture.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QFile>
#include <QTest>

using namespace qalvor;
using namespace qalvor::administration;

namespace {

// A year whose cards database holds the given report cards.
struct CardsFixture {
    CardsFixture() { test::logIn(*context); }

    // Declared before context, which is built from it: members are destroyed in reverse order, so
    // the context goes first and the folder last.
    test::TestFolder folder;
    std::unique_ptr<AppContext> context = folder.context();

    // The statements below address the table with the cards. prefix, so they go through the
    // connection withCards() returns.
    const Database &cards() { return context->year().withCards(); }
    // A card of the class with two subjects; a null average when `moy` is null.
    qint64 add(const QString &cla, const QString &nom, const QString &moy, const QString &mm1 = QStringLiteral("12"))
    {
        // The returned id is what decision() looks up as num. A null QString must reach the table
        // as NULL, but in Qt 6 a QVariant holding a null QString is not itself null, hence the
        // explicitly typed null variant. The counter gives the first card mtr 1 and each later
        // card the next number.
        return cards().insert(
            QStringLiteral("INSERT INTO cards.Tbulletin (cla, mtr, nom, moy, mat1, mat2, mm1, mm2) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {cla, QString::number(++m_number), nom, moy.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(moy),
             QStringLiteral("رياضيات"), QStringLiteral("فيزياء"), mm1, QStringLiteral("9.5")});
    }
    QString decision(qint64 num)
    {
        // An unset obs17 reads as an empty string, which the refusal test relies on to show that
        // nothing was written.
        return cards().value(QStringLiteral("SELECT obs17 FROM cards.Tbulletin WHERE num = ?"), {num}).toString();
    }

private:
    int m_number = 0;
};

} // namespace

class AnnualReportTest : public QObject {
    Q_OBJECT
private slots:
    // The rows fix the order of the comparisons: an average at or above the pass mark passes;
    // otherwise one at or below the expulsion mark is expelled; what lies between fails. With
    // marks 8 and 5, 7.99 misses 8 but stays above 5, so it fails.
    void decisions_data()
    {
        QTest::addColumn<QString>("moy");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<QString>("expel");
        QTest::addColumn<QString>("decision");
        QTest::newRow("above pass") << "10" << "8" << "5" << texts::kPassed;
        QTest::newRow("equal to pass") << "8" << "8" << "5" << texts::kPassed;
        QTest::newRow("just under pass") << "7.99" << "8" << "5" << texts::kFailed;
        QTest::newRow("equal to expulsion") << "5" << "8" << "5" << texts::kExpelled;
        QTest::newRow("under expulsion") << "0" << "8" << "5" << texts::kExpelled;
        // A missing average is not read as 0, which would be expelled under an expulsion mark of
        // 5.
        QTest::newRow("never set") << QString() << "8" << "5" << texts::kFailed;
        QTest::newRow("no number") << "غائب" << "8" << "5" << texts::kFailed;
        // As text, "10" sorts before "9" and would miss the pass mark; as numbers it passes.
        QTest::newRow("by value, not by text") << "10" << "9" << "5" << texts::kPassed;
        QTest::newRow("marks in arabic digits") << "8.5" << "٨.٥" << "٥" << texts::kPassed;
        QTest::newRow("equal marks") << "8" << "8" << "8" << texts::kPassed;
        // With equal marks there is no band left for a failure: 7 is under 8 and so goes straight
        // to expulsion.
        QTest::newRow("equal marks, under") << "7" << "8" << "8" << texts::kExpelled;
        // Here 5 meets both conditions, at least 5 and at most 8, so the result depends on the
        // pass mark being tested first.
        QTest::newRow("pass under expulsion, pass wins") << "5" << "5" << "8" << texts::kPassed;
        QTest::newRow("pass under expulsion, below") << "4.5" << "5" << "8" << texts::kExpelled;
        QTest::newRow("pass under expulsion, null") << QString() << "5" << "8" << texts::kFailed;
    }
    // Every card of every class gets its decision, whatever class is shown.
    void decisions()
    {
        QFETCH(QString, moy);
        QFETCH(QString, pass);
        QFETCH(QString, expel);
        CardsFixture f;
        // An average of 20 lies above every pass mark in the table, so this card of another class
        // passes in each row.
        const qint64 other = f.add(QStringLiteral("2"), QStringLiteral("عمر"), QStringLiteral("20"));
        const qint64 num = f.add(QStringLiteral("1"), QStringLiteral("زيد"), moy);
        // A result that tests false means the marks were accepted; otherwise it carries the
        // refusal's message.
        QVERIFY(!writeAnnualDecisions(*f.context, pass, expel));
        QTEST(f.decision(num), "decision");
        QCOMPARE(f.decision(other), texts::kPassed);
    }

    void marksThatAreNoNumbersWriteNothing_data()
    {
        QTest::addColumn<QString>("pass");
        QTest::addColumn<QString>("expel");
        QTest::addColumn<QString>("message");
        QTest::newRow("pass") << "ثمانية" << "5" << texts::kEnterPassMark;
        QTest::newRow("empty pass") << "" << "5" << texts::kEnterPassMark;
        // A comma is not taken as a decimal mark, and the message names the expulsion mark as the
        // one to enter.
        QTest::newRow("expulsion") << "8" << "5,5" << texts::kEnterExpelMark;
    }
    void marksThatAreNoNumbersWriteNothing()
    {
        QFETCH(QString, pass);
        QFETCH(QString, expel);
        CardsFixture f;
        const qint64 num = f.add(QStringLiteral("1"), QStringLiteral("زيد"), QStringLiteral("12"));
        const auto refusal = writeAnnualDecisions(*f.context, pass, expel);
        QVERIFY(refusal);
        QTEST(refusal->message, "message");
        // An average of 12 would have earned a decision under a pass mark of 8, so the empty value
        // shows the refusal came before any write.
        QCOMPARE(f.decision(num), QString());
    }

    // Class "1" beside class "11": only its own cards, under the subjects of its first card.
    void gridOfOneClass()
    {
        CardsFixture f;
        f.add(QStringLiteral("1"), QStringLiteral("زيد"), QStringLiteral("12.25"));
        f.add(QStringLiteral("11"), QStringLiteral("عمر"), QStringLiteral("10"));
        f.add(QStringLiteral("1"), QStringLiteral("سعاد"), QString(), QString());
        const AnnualGrid grid = annualGrid(f.context->year(), QStringLiteral("1"));
        QCOMPARE(grid.header.size(), kAnnualGridColumns);
        QCOMPARE(grid.header.at(0), texts::kGridName);
        QCOMPARE(grid.header.at(1), QStringLiteral("رياضيات"));
        QCOMPARE(grid.header.at(2), QStringLiteral("فيزياء"));
        // The card names two subjects; the remaining subject columns keep an empty header instead
        // of being dropped, so the average stays at index 21.
        QCOMPARE(grid.header.at(3), QString());
        QCOMPARE(grid.header.at(21), texts::kGridAverage);
        QCOMPARE(grid.rows.size(), 2);
        // The name and two marks, 18 empty subjects and the average: 3 + 18 + 1 = 22 columns, as
        // wide as the header.
        QCOMPARE(grid.rows.at(0), (QStringList{QStringLiteral("زيد"), QStringLiteral("12"), QStringLiteral("9.5")}
                                   + QStringList(18) + QStringList{QStringLiteral("12.25")}));
        QCOMPARE(grid.rows.at(1).at(0), QStringLiteral("سعاد"));
        QCOMPARE(grid.rows.at(1).at(1), QString());
        QCOMPARE(grid.rows.at(1).at(21), QString());
        // A class without cards gives no header at all, not a header with no rows.
        QVERIFY(annualGrid(f.context->year(), QStringLiteral("3")).header.isEmpty());
    }

    // The workbook read back: the class in L3, the headers on row 5, the students from row 6, the name
    // in V and the general average in A; names and subjects are text, averages numbers; the sheet reads
    // right to left like every other export.
    void workbookReadBack()
    {
        CardsFixture f;
        f.add(QStringLiteral("1"), QStringLiteral("زيد"), QStringLiteral("12.25"));
        // A name made of digits shows that text cells stay text: stored as a number, "0012" would
        // lose its zeros.
        f.add(QStringLiteral("1"), QStringLiteral("0012"), QStringLiteral("9"));
        f.add(QStringLiteral("1"), QStringLiteral("=سعاد"), QString(), QString());
        const AnnualGrid grid = annualGrid(f.context->year(), QStringLiteral("1"));
        const QString path = f.folder.file(kAnnualSheetFile);
        QCOMPARE(writeAnnualSheet(path, QStringLiteral("1"), QList<QStringList>{grid.header} + grid.rows),
                 students::SheetOutcome::Done);
        const XlsxSheet sheet = XlsxSheet::readFirstSheet(path);
        QCOMPARE(sheet.text(u"L3"), QStringLiteral("1"));
        // The grid is laid out from the last column backwards: index 0 goes to V, 1 to U, 2 to T
        // and 21 to A.
        QCOMPARE(sheet.text(u"V5"), texts::kGridName);
        QCOMPARE(sheet.text(u"U5"), QStringLiteral("رياضيات"));
        QCOMPARE(sheet.text(u"T5"), QStringLiteral("فيزياء"));
        QCOMPARE(sheet.text(u"S5"), QString());
        QCOMPARE(sheet.text(u"A5"), texts::kGridAverage);
        QCOMPARE(sheet.text(u"V6"), QStringLiteral("زيد"));
        QCOMPARE(sheet.text(u"U6"), QStringLiteral("12"));
        QVERIFY(sheet.cell(u"U6").kind == XlsxCell::Kind::Number);
        QCOMPARE(sheet.text(u"A6"), QStringLiteral("12.25"));
        QVERIFY(sheet.cell(u"V7").kind == XlsxCell::Kind::Text);
        QCOMPARE(sheet.text(u"V7"), QStringLiteral("0012"));
        QCOMPARE(sheet.text(u"V8"), QStringLiteral("=سعاد"));
        // Three students from row 6 end on row 8.
        QCOMPARE(sheet.lastRow(), 8);
        QCOMPARE(sheet.lastColumn(), 22);
        QVERIFY(test::zipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml")).value_or("").contains("rightToLeft=\"1\""));

        // Only the header: nothing to export, and the earlier workbook stays.
        QCOMPARE(writeAnnualSheet(path, QStringLiteral("1"), {grid.header}), students::SheetOutcome::NoData);
        QCOMPARE(XlsxSheet::readFirstSheet(path).text(u"V6"), QStringLiteral("زيد"));
        // A file with this name beside the workbook marks it as open in an office program. Its
        // presence is enough, so it is created empty and closed.
        QFile lock(f.folder.file(QStringLiteral(".~lock.") + kAnnualSheetFile + u'#'));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.close();
        // Class 2 is passed this time so that an overwrite would show in L3.
        QCOMPARE(writeAnnualSheet(path, QStringLiteral("2"), QList<QStringList>{grid.header} + grid.rows),
                 students::SheetOutcome::Refused);
        QCOMPARE(XlsxSheet::readFirstSheet(path).text(u"L3"), QStringLiteral("1"));
    }

    // "Tdecision" on paper: every class under its name, each student with his average and decision.
    void decisionReportOnPaper()
    {
        CardsFixture f;
        // Class 2 is added first, so the order checked at the end cannot come from the order of
        // insertion. With marks 8 and 5, the averages 4, 12.25 and none give one expulsion, one
        // pass and one failure.
        f.add(QStringLiteral("2"), QStringLiteral("عمر"), QStringLiteral("4"));
        f.add(QStringLiteral("1"), QStringLiteral("زيد"), QStringLiteral("12.25"));
        f.add(QStringLiteral("1"), QStringLiteral("سعاد"), QString());
        QVERIFY(!writeAnnualDecisions(*f.context, QStringLiteral("8"), QStringLiteral("5")));
        // Has to exist before the report is opened, so that the document lands in its list.
        test::CapturedReports shown(*f.context);
        QVERIFY(reports::open(*f.context, kDecisionReport));
        QCOMPARE(shown.documents.size(), std::size_t(1));
        const QString path = f.folder.file(QStringLiteral("decisions.pdf"));
        QVERIFY(reports::writePdf(shown.documents.front(), path));
        // The PDF text and the expected words go through the same squeezing before they are
        // compared.
        const QString text = test::squeezed(test::pdfText(path));
        for (const QString &expected : {QStringLiteral("زيد"), QStringLiteral("12.25"), texts::kPassed, QStringLiteral("سعاد"),
                                        texts::kFailed, QStringLiteral("عمر"), texts::kExpelled})
            QVERIFY2(text.contains(test::squeezed(expected)), qPrintable(expected));
        // Class 1 comes before class 2.
        QVERIFY(text.indexOf(QStringLiteral("زيد")) < text.indexOf(QStringLiteral("عمر")));
    }
};

// The moc output is included below because the Q_OBJECT class is defined in a .cpp file, not in a
// header.
QALVOR_TEST(AnnualReportTest)
#include "annualreport_test.moc"
