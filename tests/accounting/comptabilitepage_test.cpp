/*
 * Drives the accounting page as a user would: picks from its lists, types, clicks its buttons,
 * then reads back grids, labels, charts, messages and the exported workbook. The Page helper
 * builds the page over a test year, logs in and turns widgets into text that can be compared in
 * one go. Messages collect in the year's prompter in the order shown, so comparing its whole list
 * also proves that the other steps raised none. The revenue cases expect the same figures as the
 * class revenue tests, here after their way through the widgets.
 */
#include "accounting/widgets/comptabilitepage.h"
#include "core/database.h"
#include "core/displaytext.h"
#include "core/typedamount.h"
#include "platform/xlsxreader.h"
#include "revenuefixture.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace qalvor;
using qalvor::test::control;
using qalvor::test::accounting::kPeriodFrom;
using qalvor::test::accounting::kPeriodTo;

namespace {

// Holds the year by reference, so the year must outlive it; the tests declare the year first for
// that reason. The order of the members matters too, as the page is built from the year's context.
struct Page {
    const test::accounting::Year &year;
    ComptabilitePage page{*year.context};

    // Shown at the size of the office's screen, so that every button has its place to be clicked in.
    explicit Page(const test::accounting::Year &y)
        : year(y)
    {
        // The page already exists when the login happens, since members are built before this body
        // runs; the login still comes before the page is shown.
        test::accounting::logInWithAccounting(*year.context);
        page.resize(1366, 680);
        page.show();
    }

    template <class T>
    T *child(const char *name) const
    {
        return control<T>(&page, name);
    }
    void click(const char *button) const { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }
    // Picks an entry as a user does. A text missing from the list fails the test, but QVERIFY
    // returns from this helper alone and the calling test runs on.
    void choose(const char *box, const QString &text) const
    {
        auto *combo = child<QComboBox>(box);
        // The match must be exact: in the list of month numbers "10", "11" and "12" stand before
        // "1" and would be found first by a looser search.
        const int index = combo->findText(text, Qt::MatchExactly);
        QVERIFY(index >= 0);
        combo->setCurrentIndex(index);
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so it is
        // sent by hand to reach whatever listens to it.
        emit combo->activated(index);
    }
    QStringList items(const char *box) const
    {
        QStringList texts;
        auto *combo = child<QComboBox>(box);
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }
    // The grid's headers, then its lines.
    QStringList grid(const char *name) const
    {
        auto *table = child<QTableWidget>(name);
        QStringList headers;
        for (int column = 0; column < table->columnCount(); ++column) {
            // A column without a header item counts as an empty text. An emptied grid of eight
            // columns therefore gives seven bars in place of kHeaders.
            const QTableWidgetItem *item = table->horizontalHeaderItem(column);
            headers << (item ? item->text() : QString());
        }
        return QStringList{headers.join(u'|')} + test::gridRows(table);
    }
    QString figures(std::initializer_list<const char *> names) const
    {
        QStringList texts;
        for (const char *name : names)
            texts << child<QLabel>(name)->text();
        return texts.join(u'|');
    }
    // The chart's columns from the right, each as "label=value".
    QString bars(const char *name) const
    {
        // The casts are unchecked: the first series must be a bar series and the first horizontal
        // axis a category axis. The loop runs backwards because the last category stands furthest
        // right, and label and value are paired by their index.
        const QChart *chart = child<QChartView>(name)->chart();
        const auto *series = static_cast<const QBarSeries *>(chart->series().constFirst());
        const QBarSet *set = series->barSets().constFirst();
        const auto *axis = static_cast<const QBarCategoryAxis *>(chart->axes(Qt::Horizontal).constFirst());
        QStringList texts;
        // QString::number keeps six significant digits, enough for the figures used here; a value
        // of a million or more would come out in exponent form.
        for (int i = set->count() - 1; i >= 0; --i)
            texts << axis->at(i) + u'=' + QString::number(set->at(i));
        return texts.join(u' ');
    }
};

const QString kHeaders = QStringLiteral("الشهر|القسم|التلاميذ|الأساتذة|الباقي|% المؤسسة|المؤسسة|أساتذة النسبة");

} // namespace

class ComptabilitePageTest : public QObject {
    Q_OBJECT
private slots:
    void opensWithItsTabsAndLists()
    {
        const test::accounting::School school;
        const Page p(school);
        QCOMPARE(p.page.objectName(), QStringLiteral("comptabilite"));
        auto *tabs = p.child<QTabWidget>("SSTab1");
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i);
        QCOMPARE(captions, (QStringList{"ايرادات الأقسام", "المدفوعات السنوية", "ركن التحقق",
                                        "المركز المالي(الميزانية)ـ", "قائمة الدخل", "ميزان المراجعة",
                                        "الدفتر اليومي"}));
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(p.child<QTabWidget>("SSTab2")->count(), 4);
        QCOMPARE(p.child<QDateEdit>("DT1")->date(), QDate(2012, 10, 1));
        QCOMPARE(p.child<QDateEdit>("DT2")->date(), QDate(2013, 9, 30));
        QCOMPARE(p.child<QLabel>("Label2")->text(), QStringLiteral("30"));
        // The class lists open with nothing chosen, which the refusals in the later tests rely on.
        // C is not offered in them, though the views of all classes give it a row.
        for (const char *box : {"Combo2", "Combo3", "Combo7"}) {
            QCOMPARE(p.items(box), (QStringList{"A", "B"}));
            QCOMPARE(p.child<QComboBox>(box)->currentIndex(), -1);
        }
        // Months run in school order from October, so index 4 of the list of names below is
        // February.
        QCOMPARE(p.items("Combo5"), (QStringList{"10", "11", "12", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
        QCOMPARE(p.items("Combo6").value(4), QStringLiteral("فبراير"));
        QCOMPARE(p.child<QComboBox>("Combo4")->currentText(), QStringLiteral("9"));
        QCOMPARE(p.child<QDateEdit>("DT21")->date(), test::accounting::kToday);
        QCOMPARE(p.figures({"Label39", "Label34", "Label28", "Label27"}), QStringLiteral("0|0|0|0"));
    }

    void annualPaymentSheet()
    {
        const test::accounting::Year year;
        // Student 2 is stored before student 1, so the first row checked below also shows that the
        // sheet does not follow the order of insertion.
        year.db.run("INSERT INTO Tetudiants (cla, num, nom) VALUES ('A', '2', 'سارة'), ('A', '1', 'علي')");
        year.db.run("INSERT INTO Tcompteetudiants (cla, num, cas, moi, pay, man) "
                    "VALUES ('A', '1', 'حالة إكمال', 'اكتوبر', '100', '100')");
        const Page p(year);
        p.choose("Combo2", "A");
        // Choosing the class fills in the fee by itself; the test types nothing here.
        QCOMPARE(p.child<QLineEdit>("Text5")->text(), QStringLiteral("100"));
        p.click("Command5");
        auto *sheet = p.child<QTableWidget>("grd13");
        // The closing cells follow from the fee and the 9 months chosen: 9 x 100 = 900 due, 100
        // paid in October, 800 left, then the student's status.
        QCOMPARE(test::gridRows(sheet).value(0),
                 QStringLiteral("1|علي|0|100|0|0|0|0|0|0|0|0|0|0|0|100|9|900|100|800|حالة إكمال"));
        // Two students and one further row.
        QCOMPARE(sheet->rowCount(), 3);
        QVERIFY(sheet->isColumnHidden(3));
        p.child<QCheckBox>("Check2")->click();
        QVERIFY(!sheet->isColumnHidden(3));
        // Another number of months empties the sheet, so the export has nothing to write and says
        // so until Command5 fills the sheet again.
        p.choose("Combo4", "10");
        QCOMPARE(sheet->rowCount(), 0);
        p.click("Command2");
        QCOMPARE(year.prompter().texts(), QStringList{"لا توجد بيانات"});
        p.click("Command5");
        p.click("Command2");
        const XlsxSheet book = XlsxSheet::readFirstSheet(year.context->path("Totalpayetudiants.xlsx"));
        QCOMPARE(book.text(u"K1"), QStringLiteral("A"));
        QCOMPARE(book.text(u"Q4"), QStringLiteral("100"));
        // The export carries the 10 months of the new choice, not the 9 the sheet was first shown
        // with.
        QCOMPARE(book.text(u"D4"), QStringLiteral("10"));
    }

    void annualPaymentSheetRefusals()
    {
        const test::accounting::Year year;
        const Page p(year);
        // One message comes per click: first the missing class, then, with B chosen, the missing
        // fee, which for this class is not filled in as it is for A.
        p.click("Command5");
        p.choose("Combo2", "B");
        p.click("Command5");
        QCOMPARE(year.prompter().texts(), (QStringList{"قم باختيار القسم", "ادخل الرسوم التسجيلية"}));
        year.prompter().clear();
        // Twenty digits go beyond the largest amount accepted. The expected message passes through
        // isolateNumbers, as the prompter receives it in that form, and the sheet stays empty.
        test::typeText(p.child<QLineEdit>("Text5"), QStringLiteral("99999999999999999999"));
        p.click("Command5");
        QCOMPARE(year.prompter().texts(), QStringList{isolateNumbers(amountBeyondLimit())});
        QCOMPARE(p.child<QTableWidget>("grd13")->rowCount(), 0);
    }

    void receiptChecks()
    {
        const test::accounting::Year year;
        year.db.run("INSERT INTO Trecus (aut, rec, ser, cla, num, nom, mon, mois, dat, cas) "
                    "VALUES (1, '12', '0000001', 'A', '1', 'علي', '300', 'اكتوبر', '2013-03-20', 'حالة إكمال')");
        const Page p(year);
        p.child<QTabWidget>("SSTab1")->setCurrentIndex(2);
        auto *receipt = p.child<QLineEdit>("Text1");
        auto *note = p.child<QLineEdit>("Text2");
        auto *verified = p.child<QTableWidget>("grd11");
        // Without a receipt number the note is refused. Further down, Command14 is refused as
        // well, because receipt 12 has been typed but its details not yet shown by Command13.
        p.click("Command16");
        test::typeText(receipt, "12");
        p.click("Command14");
        p.click("Command13");
        QCOMPARE(p.figures({"Label30", "Label56", "Label58"}), QStringLiteral("0000001|300|20/03/2013"));
        // Two verdicts on the same receipt leave one row, holding the later one.
        p.click("Command14");
        p.click("Command15");
        QCOMPARE(test::gridRows(verified, 1), QStringList{"12|غير سليم"});
        // The first cell is only checked to hold something, not for its content.
        QVERIFY(!test::gridRows(verified).constFirst().startsWith(u'|'));
        // Shown as on paper, the receipt's date is stored with the check as the receipt stores it.
        QCOMPARE(year.db.value(QStringLiteral("SELECT dat FROM Tcontrolerecu WHERE rec = '12'")).toString(),
                 QStringLiteral("2013-03-20"));
        // A note of blanks counts as missing and gives the third and last message of this test.
        test::typeText(note, "   ");
        p.click("Command16");
        // Leading zeros are dropped: "0013" is listed as 13. Return stores the note, moves the
        // number on to 14 and empties the note for the next receipt.
        receipt->setText("0013");
        test::typeText(note, "250");
        QTest::keyClick(note, Qt::Key_Return);
        QCOMPARE(receipt->text(), QStringLiteral("14"));
        QVERIFY(note->text().isEmpty());
        // The answer must be queued before the click, as the click on the second row asks for the
        // new note, which then replaces 250.
        year.prompter().inputAnswers.push_back(QStringLiteral("260"));
        test::clickGridCell(verified, 1, 2);
        QCOMPARE(test::gridRows(verified, 1), (QStringList{"12|غير سليم", "13|260"}));
        // Command1 lists receipt 12 with its amount of 300 in grd10 and changes the note of 13
        // from 260 to 1, while the verdict on 12 stays.
        p.click("Command1");
        QCOMPARE(test::gridRows(p.child<QTableWidget>("grd10"), 1), QStringList{"12|300"});
        QCOMPARE(test::gridRows(verified, 1), (QStringList{"12|غير سليم", "13|1"}));
        QCOMPARE(year.prompter().texts(),
                 (QStringList{"يجب ادخال رقم الوصل", "يجب عرض تفاصيل الوصل", "يجب ادخال الملاحظة"}));
    }

    // The receipt's student and class, holding numbers of several parts, read as they are written.
    void receiptCheckNamesKeepTheirNumbers()
    {
        const test::accounting::Year year;
        year.db.run("INSERT INTO Trecus (aut, rec, ser, cla, num, nom, mon, mois, dat, cas) "
                    "VALUES (1, '12', '0000001', 'قسم 2-1', '1', 'تلميذ 1-3', '300', 'اكتوبر', '2013-03-20', 'حالة إكمال')");
        const Page p(year);
        p.child<QTabWidget>("SSTab1")->setCurrentIndex(2);
        test::typeText(p.child<QLineEdit>("Text1"), "12");
        p.click("Command13");
        // After Arabic letters the bidirectional rules take the digits as Arabic numbers and the
        // hyphen no longer joins them, so an unprotected 1-3 is laid out as 3-1. The check
        // therefore goes through linesSeen instead of the label's text, which would read the same
        // either way.
        for (const auto &[label, seen] : {std::pair{"Label53", "1-3"}, std::pair{"Label54", "2-1"}}) {
            const QString shown = test::linesSeen(p.child<QLabel>(label)).join(u'\n');
            QVERIFY2(shown.contains(QLatin1String(seen)), qPrintable(shown));
        }
        QCOMPARE(p.figures({"Label30", "Label56"}), QStringLiteral("0000001|300"));
    }

    void unsetStartDateGivesToday()
    {
        // With "Rien" in place of a start date both ends of the period fall back to today.
        const test::accounting::Year year(QStringLiteral("Rien"));
        const Page p(year);
        QCOMPARE(p.child<QDateEdit>("DT1")->date(), test::accounting::kToday);
        QCOMPARE(p.child<QDateEdit>("DT2")->date(), test::accounting::kToday);
    }

    void everyClassOverTheYear()
    {
        const test::accounting::School school;
        const Page p(school);
        // The page opens on the whole school year; the shorter period brings the fees down to 50
        // and the expenses to 120, the figures expected below.
        p.child<QDateEdit>("DT1")->setDate(kPeriodFrom);
        p.child<QDateEdit>("DT2")->setDate(kPeriodTo);
        p.click("Command7");
        QCOMPARE(p.grid("grd15"), (QStringList{kHeaders, "11|A|600|330|270|30|81|189", "0|B|300|100|200|100|200|0",
                                               "0|C|0|0|0|100|0|0",
                                               "||----------|----------|----------||----------|----------",
                                               "|المجموع|900|430|470||281|189", "|||||الرسوم|50|",
                                               "||||||----------|", "|||||المؤسسة|331|"}));
        QCOMPARE(p.figures({"Label39", "Label34", "Label28", "Label27"}), QStringLiteral("950|619|120|211"));
        // The chart repeats the four labels: 950 - 619 - 120 = 211.
        QCOMPARE(p.bars("MSChart4"), QStringLiteral("الداخل=950 المستحق=619 المصروف=120 الايراد=211"));
        QVERIFY(p.year.prompter().shown.isEmpty());
    }

    void everyClassInAMonth()
    {
        const test::accounting::School school;
        const Page p(school);
        p.click("Command6");
        QCOMPARE(p.year.prompter().texts(), QStringList{"يجب اختيار الشهر"});
        QCOMPARE(p.year.prompter().last().icon, Prompter::Icon::Error);
        // The name sets the month's first and last day and its number, and the view then reads
        // them. DT1 and DT2 keep the whole year.
        p.choose("Combo6", QStringLiteral("نوفمبر"));
        QCOMPARE(p.child<QDateEdit>("DT11")->date(), QDate(2012, 11, 1));
        QCOMPARE(p.child<QDateEdit>("DT12")->date(), QDate(2012, 11, 30));
        QCOMPARE(p.child<QLabel>("Label38")->text(), QStringLiteral("11"));
        p.click("Command6");
        QCOMPARE(p.grid("grd16").mid(0, 4), (QStringList{kHeaders, "11|A|400|100|300|30|90|210",
                                                         "11|B|200|50|150|100|150|0", "11|C|0|0|0|100|0|0"}));
        // Income is 400 + 200 of the classes and 30 of fees; dues are 150 of pay and 210 of
        // percentage share; 630 - 360 - 40 leaves 230.
        QCOMPARE(p.figures({"Label21", "Label35", "Label36", "Label37"}), QStringLiteral("630|360|40|230"));
        const QString bars = p.bars("MSChart3");
        QCOMPARE(bars, QStringLiteral("الداخل=630 المستحق=360 المصروف=40 الايراد=230"));

        // Another month empties the grid and the figures; the chart keeps the bars until shown again.
        p.choose("Combo6", QStringLiteral("فبراير"));
        // February belongs to the second calendar year of 2012-2013, hence 28 days.
        QCOMPARE(p.child<QDateEdit>("DT12")->date(), QDate(2013, 2, 28));
        QCOMPARE(p.grid("grd16").value(0), QStringLiteral("|||||||"));
        QCOMPARE(p.grid("grd16").value(1), QStringLiteral("|||||||"));
        QCOMPARE(p.figures({"Label21", "Label35", "Label36", "Label37"}), QStringLiteral("0|0|0|0"));
        QCOMPARE(p.bars("MSChart3"), bars);
        // The one message is the refusal from the start; choosing a month shows none.
        QCOMPARE(p.year.prompter().shown.size(), 1);
    }

    void oneClassViews()
    {
        const test::accounting::School school;
        const Page p(school);
        p.child<QDateEdit>("DT1")->setDate(kPeriodFrom);
        p.child<QDateEdit>("DT2")->setDate(kPeriodTo);
        // The two views have class lists of their own, Combo7 for Command4 and Combo3 for
        // Command3, so both clicks ask for a class. With A chosen in Combo3 the missing month is
        // reported next.
        p.click("Command4");
        p.click("Command3");
        p.choose("Combo3", QStringLiteral("A"));
        p.click("Command3");
        QCOMPARE(p.year.prompter().texts(), (QStringList{"يجب اختيار القسم", "يجب اختيار القسم", "يجب اختيار الشهر"}));

        p.choose("Combo7", QStringLiteral("A"));
        p.click("Command4");
        const QStringList months = p.grid("grd17");
        // A header, twelve months and five closing lines. January is the fourth month from
        // October, hence index 4.
        QCOMPARE(months.size(), 18);
        QCOMPARE(months.value(4), QStringLiteral("1|A|200|230|-30|30|-9|-21"));
        QCOMPARE(months.value(17), QStringLiteral("|||||المؤسسة|131|"));
        QCOMPARE(p.figures({"Label33", "Label32", "Label29"}), QStringLiteral("650|519|131"));
        // A single class has no expenses, so the chart has three columns: 650 - 519 = 131.
        QCOMPARE(p.bars("MSChart2"), QStringLiteral("الداخل=650 المستحق=519 الايراد=131"));
        // In this view a new class sets the figures to 0 as well as emptying the grid, unlike the
        // month view further down.
        p.choose("Combo7", QStringLiteral("B"));
        QCOMPARE(p.figures({"Label33", "Label32", "Label29"}), QStringLiteral("0|0|0"));
        QCOMPARE(p.grid("grd17").value(1), QStringLiteral("|||||||"));

        p.choose("Combo5", QStringLiteral("1"));
        p.click("Command3");
        // January reads 100 percent here and 30 in the view over the months: this view looks for a
        // percentage of the same month, and A's is for November.
        QCOMPARE(p.grid("grd18"), (QStringList{kHeaders, "1|A|200|230|-30|100|-30|0",
                                               "||----------|----------|----------||----------|----------",
                                               "|المجموع|200|230|-30||-30|0", "|||||الرسوم|0|",
                                               "||||||----------|", "|||||المؤسسة|-30|"}));
        QCOMPARE(p.figures({"Label20", "Label22", "Label23"}), QStringLiteral("200|230|-30"));
        // A new choice empties the grid only.
        p.choose("Combo5", QStringLiteral("11"));
        QCOMPARE(p.grid("grd18").value(1), QStringLiteral("|||||||"));
        QCOMPARE(p.figures({"Label20", "Label22", "Label23"}), QStringLiteral("200|230|-30"));
    }
};

QALVOR_TEST(ComptabilitePageTest)
#include "comptabilitepage_test.moc"
