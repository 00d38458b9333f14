/*
 * Checks the students' payment sheet from hand-made lists: the rows and totals it computes, its
 * headings, its file names, and the workbook it is exported to. Calculated rows are compared in
 * the short text form that projected() makes, so a case spells out just the figures it is about.
 * The export tests join the headings and the sample sheet, write them to a folder of their own and
 * read the cells back at their expected places. The Arabic words must agree letter for letter with
 * those the program uses.
 */
#include "accounting/paymentsheet.h"
#include "accounting/paymentsheetexport.h"
#include "fees/accountstorage.h"
#include "platform/xlsxreader.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace qalvor;
using namespace qalvor::accounting;

namespace {

// The state words occur on both sides: a payment line brings one in, and the state column of the
// expected row must show it.
const QString kRegular = QStringLiteral("حالة إكمال");
const QString kExempt = QStringLiteral("حالة إعفاء");
const QString kRegistration = QStringLiteral("التسجيل");
const QString kOctober = QStringLiteral("اكتوبر");
const QString kNovember = QStringLiteral("نوفمبر");
const QString kDecember = QStringLiteral("ديسمبر");
const QString kJanuary = QStringLiteral("يناير");

using Students = QList<SheetStudent>;
using Lines = QList<fees::ClassLine>;

// Number, registration, October, November, months owed, due, paid, claimed and state of each row.
QStringList projected(const QList<QStringList> &rows)
{
    // The closing row goes through the same projection. Its months-owed and state cells are blank
    // and show up as nothing between or after the bars.
    QStringList out;
    for (const QStringList &row : rows) {
        out << QStringList{row[0], row[kRegistrationColumn], row[kFirstMonthColumn], row[kFirstMonthColumn + 1],
                           row[kMonthsOwedColumn], row[kDueColumn], row[kPaidColumn], row[kClaimedColumn],
                           row[kStateColumn]}
                   .join(u'|');
    }
    return out;
}

// Student 2 is passed before student 1 and pays 75.5, so the exported rows cover sorting and an
// amount with decimals.
QList<QStringList> sampleSheet()
{
    return paymentSheet({{"2", "سارة"}, {"1", "علي"}},
                        {{"1", kRegular, kRegistration, "50"}, {"1", kRegular, kOctober, "100"},
                         {"2", kRegular, kNovember, "75.5"}},
                        "100", "9");
}

} // namespace

// addColumn and QFETCH carry the enum through Qt's metatype system. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(SheetKind)

class PaymentSheetTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test fills the table here, then calls sheet() once for each row. In the expected rows,
    // due is the registration plus months owed times the fee, and claimed is due less paid.
    void sheet_data()
    {
        QTest::addColumn<Students>("students");
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QString>("months");
        QTest::addColumn<QStringList>("rows");

        const Students ali{{"1", "علي"}};
        // Due is 50 + 9 × 100 = 950, paid is 50 + 100 + 100 = 250, and 700 stays claimed. Numbers
        // match as text, so the December line of "01" adds nothing to student "1".
        QTest::newRow("regular, another number's line left out")
            << ali
            << Lines{{"1", kRegular, kRegistration, "50"}, {"1", kRegular, kOctober, "100"},
                     {"1", kRegular, kNovember, "100"}, {"01", kRegular, kDecember, "100"}}
            << "100" << "9"
            << QStringList{"1|50|100|100|9|950|250|700|" + kRegular, "المجموع|50|100|100||950|250|700|"};
        QTest::newRow("no registration")
            << ali << Lines{{"1", kRegular, kOctober, "100"}, {"1", kRegular, kNovember, "100"}} << "100" << "9"
            << QStringList{"1|0|100|100|9|900|200|700|" + kRegular, "المجموع|0|100|100||900|200|700|"};
        // One exempt line changes the count of months owed from the nine passed in to the three
        // regular ones: 50 + 3 × 100 = 350, all of it paid.
        QTest::newRow("an exemption line: only regular months owed")
            << ali
            << Lines{{"1", kRegular, kRegistration, "50"}, {"1", kRegular, kOctober, "100"},
                     {"1", kRegular, kNovember, "100"}, {"1", kRegular, kDecember, "100"}, {"1", kExempt, kJanuary, "0"}}
            << "100" << "9"
            << QStringList{"1|50|100|100|3|350|350|0|" + kExempt, "المجموع|50|100|100||350|350|0|"};
        // With no regular month nothing is owed for months, but the registration of 50 still
        // counts as due and as paid.
        QTest::newRow("fully exempt")
            << ali << Lines{{"1", kExempt, kRegistration, "50"}, {"1", kExempt, kOctober, "0"}} << "100" << "9"
            << QStringList{"1|50|0|0|0|50|50|0|" + kExempt, "المجموع|50|0|0||50|50|0|"};
        // The October cell keeps the later 40 while paid adds 60 + 40 = 100, so paid cannot be
        // recomputed from the month cells.
        QTest::newRow("a month paid on two receipts: last amount shown, both counted")
            << ali << Lines{{"1", kRegular, kOctober, "60"}, {"1", kRegular, kOctober, "40"}} << "100" << "9"
            << QStringList{"1|0|40|0|9|900|100|800|" + kRegular, "المجموع|0|40|0||900|100|800|"};
        // 9 × 12.5 gives 112.5. Without a line there is no state to take over, and the column says
        // that nothing has been paid yet.
        QTest::newRow("fee with decimals, nothing paid")
            << ali << Lines{} << "12.5" << "9"
            << QStringList{"1|0|0|0|9|112.5|0|112.5|لم يدفع أي شيء بعد", "المجموع|0|0|0||112.5|0|112.5|"};
        // Sorting as text would put "10" before "2".
        QTest::newRow("deleted student last, numbers by value")
            << Students{{"1000000", "قديم"}, {"10", "ب"}, {"2", "أ"}} << Lines{} << "100" << "1"
            << QStringList{"2|0|0|0|1|100|0|100|لم يدفع أي شيء بعد", "10|0|0|0|1|100|0|100|لم يدفع أي شيء بعد",
                           "1000000|0|0|0|1|100|0|100|لم يدفع أي شيء بعد", "المجموع|0|0|0||300|0|300|"};
        // The totals row remains even for an empty list, and a line whose student is not listed
        // does not reach it.
        QTest::newRow("no student") << Students{} << Lines{{"1", kRegular, kOctober, "100"}} << "100" << "9"
                                    << QStringList{"المجموع|0|0|0||0|0|0|"};
    }

    void sheet()
    {
        QFETCH(Students, students);
        QFETCH(Lines, lines);
        QFETCH(QString, fee);
        QFETCH(QString, months);
        QFETCH(QStringList, rows);
        const QList<QStringList> sheet = paymentSheet(students, lines, fee, months);
        QCOMPARE(projected(sheet), rows);
        for (const QStringList &row : sheet)
            QCOMPARE(row.size(), kSheetColumns);
        // Without students the first row is the totals row, whose fee cell is empty, so the
        // comparison with the fee would fail.
        if (!students.isEmpty()) {
            QCOMPARE(sheet.first()[kFeeColumn], fee);
            QCOMPARE(sheet.last()[kFeeColumn], QString());
        }
    }

    void headings()
    {
        const QStringList headings = sheetHeadings();
        QCOMPARE(headings.size(), kSheetColumns);
        QCOMPARE(headings[kFirstMonthColumn], kOctober);
        QCOMPARE(headings[kLastMonthColumn], QStringLiteral("سبتمبر"));
        QCOMPARE(headings[kClaimedColumn], QStringLiteral("مطالب بـ"));
    }

    void exportReadBack_data()
    {
        QTest::addColumn<SheetKind>("kind");
        QTest::addColumn<QString>("titleCell");
        QTest::addColumn<QList<int>>("gridColumns"); // in the order of sheet columns A, B, ...
        // The file runs opposite to the grid: sheet column A holds grid column 19 and the last one
        // grid column 1. Grid column 0 is not exported.
        QTest::newRow("full") << SheetKind::Full << "K1"
                              << QList<int>{19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
        QTest::newRow("summary") << SheetKind::Summary << "E1" << QList<int>{19, 18, 17, 16, 15, 1};
    }

    void exportReadBack()
    {
        QFETCH(SheetKind, kind);
        QFETCH(QString, titleCell);
        QFETCH(QList<int>, gridColumns);
        const test::TestFolder folder;
        QList<QStringList> rows{sheetHeadings()};
        rows.append(sampleSheet());
        const QString path = exportPaymentSheet(folder.path(), kind, "1AS", rows);
        QCOMPARE(path, QDir(folder.path()).filePath(sheetFileName(kind)));
        const XlsxSheet sheet = XlsxSheet::readFirstSheet(path);
        QCOMPARE(sheet.text(titleCell), QStringLiteral("1AS"));
        // Headings, two students and the totals make four rows. They start at sheet row 3, below
        // the title, so the last row is 6.
        QCOMPARE(sheet.lastRow(), int(rows.size()) + 2);
        QCOMPARE(sheet.lastColumn(), int(gridColumns.size()));
        for (int r = 0; r < rows.size(); ++r) {
            for (int c = 0; c < gridColumns.size(); ++c)
                QCOMPARE(sheet.text(r + 3, c + 1), rows[r][gridColumns[c]]);
        }
    }

    void fileNamesAreComposed()
    {
        // The accented letter must be the single character U+00E9, since QString compares code
        // units and an "e" with a combining accent would differ.
        QCOMPARE(sheetFileName(SheetKind::Summary), QStringLiteral("Totalpayetudiantsresum\u00e9.xlsx"));
        QCOMPARE(sheetFileName(SheetKind::Full), QStringLiteral("Totalpayetudiants.xlsx"));
    }

    void exportRefusedWhileOpen()
    {
        const test::TestFolder folder;
        const QString path = QDir(folder.path()).filePath(sheetFileName(SheetKind::Full));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        // LibreOffice puts a lock file of this name beside a document it has open. The old
        // workbook is closed by now, so this file alone must make the export return an empty path
        // and leave the content as it was.
        QFile lock(QDir(folder.path()).filePath(".~lock." + sheetFileName(SheetKind::Full) + "#"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.close();
        QList<QStringList> rows{sheetHeadings()};
        rows.append(sampleSheet());
        QCOMPARE(exportPaymentSheet(folder.path(), SheetKind::Full, "1AS", rows), QString());
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
    }
};

QALVOR_TEST(PaymentSheetTest)
#include "paymentsheet_test.moc"
