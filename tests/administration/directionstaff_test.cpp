/*
 * Works the staff and annual report tabs as a user would, by clicking cells, typing and pressing
 * buttons, then compares labels, grids, prompts and stored data with what should follow.
 * StaffFixture supplies the context with one staff member already stored, and openPage builds the
 * page on it, so further rows are added before that call. Each test has its own fixture and page,
 * but inside a test the steps build on one another and can't be reordered freely. In the staff
 * grid, column 4 deletes and column 5 chooses a member for pay.
 */
#include "administration/administrationtexts.h"
#include "administration/annualreport.h"
#include "administration/staffpay.h"
#include "administration/staffstorage.h"
#include "administration/widgets/directionpage.h"
#include "directionpagedriver.h"
#include "ledger/ledgertexts.h"
#include "classes/classregister.h"
#include "core/displaytext.h"
#include "core/typedamount.h"
#include "platform/xlsxreader.h"
#include "stafffixture.h"
#include "support/reportcapture.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace qalvor;
using namespace qalvor::administration;
using qalvor::test::StaffFixture;
using qalvor::test::clickGridCell;
using qalvor::test::control;
using qalvor::test::gridRows;
using qalvor::test::prompterOf;
using qalvor::test::typeText;

namespace {

// The page opened on the tab of that panel.
std::unique_ptr<DirectionPage> openPage(AppContext &context, const char *tab = "Picture8")
{
    return qalvor::test::openDirectionPage(context, tab);
}

QString text(const QWidget *page, const char *label)
{
    return control<QLabel>(page, label)->text();
}

void choose(QComboBox *list, const QString &item)
{
    // findText gives -1 for an item the list lacks, which clears the selection without failing
    // here; the test then trips later, on the prompt or value it expects.
    list->setCurrentIndex(list->findText(item));
}

} // namespace

// QTest runs a slot that has a _data partner once for each row of it, and QFETCH reads the current
// row's columns.
class DirectionStaffTest : public QObject {
    Q_OBJECT
private slots:
    // On the page a 1024 by 680 screen leaves, the staff list keeps its actions in view and the staff
    // number's header whole.
    void staffListInViewOnASmallScreen()
    {
        StaffFixture f;
        const auto page = openPage(*f.context);
        page->resize(938, 560);
        auto *grid = control<QTableWidget>(page.get(), "grd6");
        QVERIFY(test::everyColumnInView(grid));
        const QString header = grid->horizontalHeaderItem(0)->text();
        // The text is measured in the header's own font, and 10 pixels more are asked for so that
        // the caption has some room around it.
        QVERIFY(grid->columnWidth(0) >= grid->horizontalHeader()->fontMetrics().horizontalAdvance(header) + 10);
    }

    // The chosen member's number and name each stand just beside their own caption, at its left: the
    // number never drifts over to the name's caption.
    void chosenMemberBesideItsCaptions_data()
    {
        // Each row pairs a caption's words with the object name of the label that shows its value.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("value");
        QTest::newRow("number") << texts::kStaffChosenNumber << "Label33";
        QTest::newRow("name") << texts::kStaffChosenName << "Label30";
    }
    void chosenMemberBesideItsCaptions()
    {
        QFETCH(QString, caption);
        QFETCH(QString, value);
        StaffFixture f;
        addStaffMember(f.db(), QStringLiteral("Ali"), QStringLiteral("1"), QStringLiteral("سائق"));
        const auto page = openPage(*f.context);
        // Column 5 chooses the member added in row 1, so both value labels have text to measure.
        clickGridCell(control<QTableWidget>(page.get(), "grd6"), 1, 5);
        // Lets pending layout events run, so the labels are measured in their final places.
        QCoreApplication::processEvents();
        QLabel *captionLabel = nullptr;
        // The caption is found by its words. Hidden labels with the same words are passed over,
        // and if several visible ones match, the last one is taken.
        for (QLabel *label : page->findChildren<QLabel *>()) {
            if (label->text() == caption && label->isVisible())
                captionLabel = label;
        }
        QVERIFY(captionLabel);
        const QRect captionInk = test::inkOf(captionLabel, page.get());
        const QRect valueInk = test::inkOf(control<QLabel>(page.get(), qPrintable(value)), page.get());
        QVERIFY(!captionInk.isEmpty() && !valueInk.isEmpty());
        // The value stands left of its caption, so the gap runs from the value's right edge to the
        // caption's left edge. QRect::right() is the last pixel inside, so touching boxes give 1
        // and an overlap gives 0 or less. A value ending at 500 with a caption starting at 508
        // gives 8 and passes.
        const int gap = captionInk.left() - valueInk.right();
        QVERIFY2(gap > 0 && gap < 20, qPrintable(QStringLiteral("%1 pixels between the caption and its value").arg(gap)));
    }

    // Only the data columns load a member for editing; "عرض" chooses him for pay, and "حذف" answered
    // No changes nothing.
    void listClicksByColumn()
    {
        StaffFixture f;
        addStaffMember(f.db(), QStringLiteral("سالم"), QStringLiteral("1"), QStringLiteral("سائق"));
        const auto page = openPage(*f.context);
        auto *grid = control<QTableWidget>(page.get(), "grd6");
        // The added member has the number after the fixture's, and every row ends in its two
        // action cells.
        QCOMPARE(gridRows(grid), (QStringList{QStringLiteral("%1|علي|22334455|حارس|حذف|عرض").arg(f.member),
                                              QStringLiteral("%1|سالم|1|سائق|حذف|عرض").arg(f.member + 1)}));
        auto *name = control<QLineEdit>(page.get(), "Text7");

        // Choosing for pay fills Label33 and Label30 but leaves Label27, the number of the member
        // being edited, empty: the two selections are separate.
        clickGridCell(grid, 1, 5);
        QCOMPARE(text(page.get(), "Label33"), QString::number(f.member + 1));
        QCOMPARE(text(page.get(), "Label30"), QStringLiteral("سالم"));
        QCOMPARE(text(page.get(), "Label27"), QString());
        // Queued before the click, because the question is asked and answered while the click is
        // handled.
        prompterOf(*f.context).yesNoAnswers.push_back(false);
        clickGridCell(grid, 0, 4);
        QCOMPARE(prompterOf(*f.context).last().text, texts::kConfirmDelete);
        QCOMPARE(text(page.get(), "Label27"), QString());
        QCOMPARE(listStaff(f.context->year()).size(), 2);

        clickGridCell(grid, 0, 2);
        QCOMPARE(text(page.get(), "Label27"), QString::number(f.member));
        QCOMPARE(name->text(), QStringLiteral("علي"));
        QCOMPARE(control<QLineEdit>(page.get(), "Text9")->text(), QStringLiteral("حارس"));
        name->clear();
        // Typed with a space at each end; the grid later shows the name without them. The list
        // still holds two members, so the save changed the loaded one instead of adding a third.
        typeText(name, QStringLiteral(" علي بن أحمد "));
        control<QPushButton>(page.get(), "Command11")->click();
        QCOMPARE(prompterOf(*f.context).last().text, texts::kDone);
        QCOMPARE(name->text(), QString());
        QCOMPARE(text(page.get(), "Label27"), QString());
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("علي بن أحمد"));
        QCOMPARE(listStaff(f.context->year()).size(), 2);

        // A refusal keeps the trimmed boxes and puts the focus on the empty one.
        typeText(name, QStringLiteral("  "));
        // Two spaces trim to nothing, so the name counts as missing.
        control<QPushButton>(page.get(), "Command11")->click();
        QCOMPARE(prompterOf(*f.context).last().text, texts::kEnterStaffName);
        QCOMPARE(name->text(), QString());
        QCOMPARE(QApplication::focusWidget(), name);
    }

    // Paying and settling from the page: the history, the totals and the balance follow; deleting the
    // chosen member clears him, so nothing more is booked for him.
    void payAndSettleThenDelete()
    {
        StaffFixture f;
        const auto page = openPage(*f.context);
        auto *grid = control<QTableWidget>(page.get(), "grd6");
        auto *operation = control<QComboBox>(page.get(), "Combo3");
        auto *month = control<QComboBox>(page.get(), "Combo4");
        auto *code = control<QComboBox>(page.get(), "Combo8");
        auto *amount = control<QLineEdit>(page.get(), "Text10");
        auto *save = control<QPushButton>(page.get(), "Command13");
        QCOMPARE(operation->currentText(), ledger::texts::kStaffPayment);
        QVERIFY(month->isHidden());

        // Nothing is filled in yet, and the missing member is reported first. Once member and code
        // are given, the missing amount is the next refusal.
        save->click();
        QCOMPARE(prompterOf(*f.context).last().text, ledger::texts::kChooseStaff);
        clickGridCell(grid, 0, 5);
        choose(code, QStringLiteral("61"));
        save->click();
        QCOMPARE(prompterOf(*f.context).last().text, ledger::texts::kEnterAmount);
        QCOMPARE(QApplication::focusWidget(), amount);
        typeText(amount, QStringLiteral("٣٠٠"));
        // This save empties the amount and the code but keeps the chosen member, so the settlement
        // below is booked without choosing him again.
        save->click();
        QCOMPARE(prompterOf(*f.context).last().text, texts::kDone);
        QCOMPARE(amount->text(), QString());
        QCOMPARE(code->currentIndex(), -1);

        // A settlement needs a month, so the month box appears. The code is picked after the
        // switch, from a list that now begins with 31.
        choose(operation, ledger::texts::kStaffSettlement);
        QVERIFY(!month->isHidden());
        QCOMPARE(code->itemText(0), QStringLiteral("31"));
        choose(code, QStringLiteral("31"));
        typeText(amount, QStringLiteral("100"));
        save->click();
        QCOMPARE(prompterOf(*f.context).last().text, ledger::texts::kChooseMonth);
        // The refused save kept the code and the amount, so adding the month is enough. After the
        // booking the page goes back to payment and hides the month again.
        choose(month, QStringLiteral("11"));
        save->click();
        QCOMPARE(prompterOf(*f.context).last().text, texts::kDone);
        QCOMPARE(operation->currentText(), ledger::texts::kStaffPayment);
        QVERIFY(month->isHidden());

        QCOMPARE(gridRows(control<QTableWidget>(page.get(), "grd12"), 1), (QStringList{QStringLiteral("01/10/2012|300")}));
        QCOMPARE(gridRows(control<QTableWidget>(page.get(), "grd13"), 1), (QStringList{QStringLiteral("01/10/2012|11|100")}));
        QCOMPARE(text(page.get(), "Label36"), QStringLiteral("300"));
        QCOMPARE(text(page.get(), "Label38"), QStringLiteral("100"));
        // The balance is the settled total less the paid one: 100 - 300 = -200.
        QCOMPARE(text(page.get(), "Label40"), QStringLiteral("-200"));
        // The sign stands before the figure on the screen, where "200-" came out before.
        QCOMPARE(test::linesSeen(control<QLabel>(page.get(), "Label40")), QStringList{QStringLiteral("-200")});

        // No answer is queued here and the deletion goes through, unlike the queued No in
        // listClicksByColumn.
        clickGridCell(grid, 0, 4);
        QCOMPARE(prompterOf(*f.context).last().text, texts::kDone);
        QCOMPARE(grid->rowCount(), 0);
        QCOMPARE(text(page.get(), "Label33"), QString());
        QCOMPARE(text(page.get(), "Label30"), QString());
        QCOMPARE(control<QTableWidget>(page.get(), "grd12")->rowCount(), 0);
        QCOMPARE(text(page.get(), "Label40"), QStringLiteral("0"));
        // With code and amount given and payment needing no month, the member is all that is
        // missing, so this prompt shows that the deletion dropped the choice.
        choose(code, QStringLiteral("61"));
        typeText(amount, QStringLiteral("10"));
        save->click();
        QCOMPARE(prompterOf(*f.context).last().text, ledger::texts::kChooseStaff);
    }

    // The staff pay's amount box: a zero or an amount beyond what the program takes is refused with the
    // tab's words, and nothing is booked.
    void amountRefusals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("zero") << "0" << ledger::texts::kEnterAmount;
        // Twenty nines are more than an unsigned 64-bit integer holds, about 1.8 × 10^19, so this
        // row also catches an amount that overflows while being read.
        QTest::newRow("twenty digits") << "99999999999999999999" << amountBeyondLimit();
        // The limit has to hold for Arabic-Indic digits too, not just Latin ones.
        QTest::newRow("beyond, Arabic-Indic") << "١٠٠٠٠٠٠٠٠٠" << amountBeyondLimit();
    }
    void amountRefusals()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        StaffFixture f;
        const auto page = openPage(*f.context);
        clickGridCell(control<QTableWidget>(page.get(), "grd6"), 0, 5);
        choose(control<QComboBox>(page.get(), "Combo8"), QStringLiteral("61"));
        auto *amount = control<QLineEdit>(page.get(), "Text10");
        typeText(amount, typed);
        control<QPushButton>(page.get(), "Command13")->click();
        // The prompter gets the words as isolateNumbers returns them, so the expected message goes
        // through it as well.
        QCOMPARE(prompterOf(*f.context).last().text, isolateNumbers(message));
        QCOMPARE(QApplication::focusWidget(), amount);
        // Read from storage, so a payment booked in spite of the prompt would be caught.
        QCOMPARE(staffHistory(f.context->year(), f.member).payments.size(), 0);
    }

    // The annual report tab: a class shown, emptied by another choice, exported, and the decisions
    // written with "Tdecision" opened.
    void annualReportTab()
    {
        StaffFixture f;
        test::logIn(*f.context);
        const Database &cards = f.context->year().withCards();
        // The name "1" is also the start of "11", so a lookup by prefix would put both pupils in
        // the grid of class 1, where one row is expected.
        for (const char *cla : {"1", "11"}) {
            QCOMPARE(classes::addClass(f.context->year(), QString::fromUtf8(cla)), classes::RegisterOutcome::Done);
            cards.run(QStringLiteral("INSERT INTO cards.Tbulletin (cla, mtr, nom, moy, mat1, mm1) VALUES (?, '1', ?, '9', 'رياضيات', '9')"),
                      {QString::fromUtf8(cla), QStringLiteral("تلميذ ") + QString::fromUtf8(cla)});
        }
        // Declared before the page, so it is in place when the page is built and is destroyed
        // after it.
        test::CapturedReports shown(*f.context);
        const auto page = openPage(*f.context, "Picture5");
        auto *classList = control<QComboBox>(page.get(), "Combo5");
        auto *grid = control<QTableWidget>(page.get(), "grd3");
        control<QPushButton>(page.get(), "Command9")->click();
        QCOMPARE(prompterOf(*f.context).last().text, texts::kChooseClass);
        choose(classList, QStringLiteral("1"));
        control<QPushButton>(page.get(), "Command9")->click();
        QCOMPARE(gridRows(grid).size(), 1);
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("تلميذ 1"));
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("رياضيات"));
        // The inserted row fills mat1 alone, so column 1 is headed by that subject and column 2,
        // which has none, shrinks to width 0.
        QVERIFY(!grid->isColumnHidden(1) && grid->columnWidth(2) == 0);

        control<QPushButton>(page.get(), "Command10")->click();
        // The button must be usable again once the export is over. The file is then read back,
        // with the pupil in V6 and the class in L3.
        QVERIFY(control<QPushButton>(page.get(), "Command10")->isEnabled());
        const XlsxSheet sheet = XlsxSheet::readFirstSheet(f.context->path(kAnnualSheetFile));
        QCOMPARE(sheet.text(u"V6"), QStringLiteral("تلميذ 1"));
        QCOMPARE(sheet.text(u"L3"), QStringLiteral("1"));

        // Class 11 has a pupil too, but the grid stays empty until Command9 is pressed again, and
        // the export goes by what is shown.
        choose(classList, QStringLiteral("11"));
        QCOMPARE(grid->rowCount(), 0);
        control<QPushButton>(page.get(), "Command10")->click();
        QCOMPARE(prompterOf(*f.context).last().text, texts::kNoData);

        auto *pass = control<QLineEdit>(page.get(), "Text11");
        // An empty pass mark is refused before a report is made, hence the zero documents.
        pass->clear();
        control<QPushButton>(page.get(), "Command7")->click();
        QCOMPARE(prompterOf(*f.context).last().text, texts::kEnterPassMark);
        QCOMPARE(shown.documents.size(), std::size_t(0));
        // The Arabic-Indic nine is read as 9. Both pupils have moy 9, so an average equal to the
        // pass mark passes.
        typeText(pass, QStringLiteral("٩"));
        control<QPushButton>(page.get(), "Command7")->click();
        QCOMPARE(shown.documents.size(), std::size_t(1));
        // Counts 2 although class 11 alone is chosen in the list: the decision is written for the
        // pupils of both classes.
        QCOMPARE(cards.value(QStringLiteral("SELECT count(*) FROM cards.Tbulletin WHERE obs17 = ?"), {texts::kPassed}).toInt(), 2);
    }
};

QALVOR_TEST(DirectionStaffTest)
#include "directionstaff_test.moc"
