/*
 * Drives the cash desk page through its named controls, as a clerk at the screen would, and
 * compares what comes out in four places: the widgets, the session's panels, the recorded messages
 * and the database. Each test builds its own CashFixture, books what it needs before opening the
 * page, then types or clicks and reads the results straight away. Reports are caught by
 * CapturedReports instead of being previewed, and the print wait is moved on by stepping its
 * ProgressRamp by hand. The movement tests also read the text as painted, since a year range can
 * be stored rightly and still be drawn the wrong way round.
 */
#include "cashdeskpage.h"

#include "cashdesk/cashtexts.h"
#include "cashdesk/movementlinesmodel.h"
#include "cashdesk/widgets/caissepage.h"
#include "platform/reportrenderer.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/progressramp.h"
#include "platform/reportdocument.h"
#include "support/paintedruns.h"
#include "support/reportcapture.h"
#include "shell/widgets/pagefactory.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <cstdlib>

using namespace qalvor;
using namespace qalvor::cashdesk;
using qalvor::ledger::Operation;
using qalvor::ledger::Outcome;
using qalvor::ledger::PostingRequest;
using qalvor::ledger::post;
using qalvor::test::CashFixture;
using qalvor::test::control;
using qalvor::test::gridRows;
using qalvor::test::prompterOf;

namespace {

using Icon = Prompter::Icon;

// The fixture must outlive the page returned here. The tests declare the page after the fixture,
// so it is destroyed first, while the context it was opened on still exists.
std::unique_ptr<QWidget> openPage(CashFixture &f, const QString &accountingRight = QStringLiteral("1"))
{
    return test::openCashDesk(f, accountingRight);
}

// The boxes are set directly, so the codes tab need not be the current one: codeSaveChecks saves
// while the page still stands on the tab it opened on. The click runs the save before it returns,
// so callers can check the message and the table on the next line.
void saveCode(QWidget *page, const QString &code, const QString &statement, const QString &category,
              const QString &bankType = QString())
{
    control<QLineEdit>(page, "Text1")->setText(code);
    control<QLineEdit>(page, "Text2")->setText(statement);
    control<QComboBox>(page, "Combo6")->setCurrentText(category);
    control<QComboBox>(page, "Combo13")->setCurrentText(bankType);
    control<QPushButton>(page, "Command2")->click();
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// slot of the same name, which then runs once for each row. The fixture is a local variable of the
// test body, so a row starts on fresh data and cannot see what the row before it booked.
class CaissePageTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheStudentsTabOfSeven()
    {
        // The opening cash is booked before the page opens, and the 250.5 must then be found in
        // the session's CashBalance panel without any click.
        CashFixture f;
        f.openWith(QStringLiteral("250.5"));
        const auto page = openPage(f);
        QCOMPARE(page->objectName(), QStringLiteral("caisse"));
        auto *tabs = control<QTabWidget>(page.get(), "SSTab1");
        // This order fixes the tab numbers the other tests pass to setCurrentIndex: 0 for the
        // codes, 1 for the movement, 2 for the bank, 3 for the expenses. A tab moved or inserted
        // here means changing those numbers too.
        const QStringList captions = {texts::kTabCodes,    texts::kTabMovement, texts::kTabBank,    texts::kTabExpenses,
                                      texts::kTabPartners, texts::kTabTeachers, texts::kTabStudents};
        QCOMPARE(tabs->count(), 7);
        for (int i = 0; i < 7; ++i)
            QCOMPARE(tabs->tabText(i), captions.at(i));
        // Index 6 is the last of the seven, and also where a user without the accounting right
        // must remain.
        QCOMPARE(tabs->currentIndex(), 6);
        QCOMPARE(f.context->session().panel(Session::CashBalance), QStringLiteral("250.5"));
        QCOMPARE(control<QLineEdit>(page.get(), "Text6")->text(), QStringLiteral("1"));
        QVERIFY(!control<QWidget>(page.get(), "Picture2")->isVisible());
        QVERIFY(prompterOf(*f.context).shown.isEmpty());
    }

    // Only the exact right "1" opens the accounting tabs.
    void accountingRight_data()
    {
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("open");
        QTest::newRow("granted") << "1" << true;
        QTest::newRow("refused") << "0" << false;
        QTest::newRow("empty") << "" << false;
        // "11" begins with the granted value and is a number other than zero, so a test of the
        // first character or of "not zero" would wrongly let it in.
        QTest::newRow("other text") << "11" << false;
    }
    void accountingRight()
    {
        QFETCH(QString, right);
        QFETCH(bool, open);
        CashFixture f;
        const auto page = openPage(f, right);
        auto *tabs = control<QTabWidget>(page.get(), "SSTab1");
        // The page starts on tab 6. With the right "1" the change to tab 1 holds; with "0", "" or
        // "11" the current tab must read 6 again afterwards, and the movement's two date pickers
        // must be disabled as well.
        tabs->setCurrentIndex(1);
        QCOMPARE(tabs->currentIndex(), open ? 1 : 6);
        QCOMPARE(control<QDateEdit>(page.get(), "DT3")->isEnabled(), open);
        QCOMPARE(control<QDateEdit>(page.get(), "DT4")->isEnabled(), open);
    }

    // Each refused row is wrong in one respect only, so the message tells which check answered.
    void codeSaveChecks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("bankType");
        QTest::addColumn<QString>("message");
        QTest::newRow("no code") << "" << "s" << texts::kExpenses << "" << texts::kEnterCode;
        // "000" is not an empty box, so it must get the message about whole numbers and not the
        // one asking for a code.
        QTest::newRow("zeros") << "000" << "s" << texts::kExpenses << "" << texts::kCodeNotWhole;
        // Two spaces count as no statement.
        QTest::newRow("no statement") << "5" << "  " << texts::kExpenses << "" << texts::kEnterStatement;
        QTest::newRow("no category") << "5" << "s" << "" << "" << texts::kEnterCategory;
        QTest::newRow("bank without type") << "5" << "s" << texts::kBank << "" << texts::kChooseOperationType;
        // Codes are compared as numbers: "031" is 31, which the fixture's list already holds.
        QTest::newRow("taken with zeros") << "031" << "s" << texts::kExpenses << "" << texts::kCodeTaken;
        // Spaces around both texts and the leading zeros must go before storing: " 007 " ends up
        // as cod 7, and the statement without its blanks.
        QTest::newRow("saved") << " 007 " << " أقلام " << texts::kBank << texts::kDeposit << texts::kDone;
    }
    void codeSaveChecks()
    {
        QFETCH(QString, code);
        QFETCH(QString, statement);
        QFETCH(QString, category);
        QFETCH(QString, bankType);
        QFETCH(QString, message);
        CashFixture f;
        const auto page = openPage(f);
        saveCode(page.get(), code, statement, category, bankType);
        QCOMPARE(prompterOf(*f.context).texts(), QStringList({message}));
        // The fixture starts with eight codes. Only the row expecting kDone may bring them to
        // nine; a refusal must leave the table as it was.
        QCOMPARE(f.count(QStringLiteral("Tcodes")), message == texts::kDone ? 9LL : 8LL);
        if (message == texts::kDone) {
            QCOMPARE(f.count(QStringLiteral("Tcodes"), QStringLiteral("cod = 7 AND dec = 'أقلام' AND der = ?"), {texts::kDeposit}),
                     1LL);
            QCOMPARE(control<QLineEdit>(page.get(), "Text1")->text(), QString());
            // The new code heads the grid although it was saved last, so the grid does not simply
            // append what is saved. The 1 passed to gridRows leaves out the first column.
            QCOMPARE(gridRows(control<QTableWidget>(page.get(), "grd6"), 1).first(),
                     QStringLiteral("7|أقلام|") + texts::kBank);
        }
    }

    // Editing keeps the row; changing its number to another code's is refused.
    void editCode()
    {
        CashFixture f;
        const auto page = openPage(f);
        control<QTabWidget>(page.get(), "SSTab1")->setCurrentIndex(0);
        auto *grid = control<QTableWidget>(page.get(), "grd6");
        // Checks that row 2 really is code 31 before the clicks below rely on that position.
        QCOMPARE(gridRows(grid, 1).at(2), QStringLiteral("31|مصروفات عامة|") + texts::kExpenses);
        test::clickGridCell(grid, 2, 1);
        QCOMPARE(control<QLineEdit>(page.get(), "Text1")->text(), QStringLiteral("31"));
        control<QLineEdit>(page.get(), "Text2")->setText(QStringLiteral("لوازم"));
        control<QPushButton>(page.get(), "Command2")->click();
        QCOMPARE(f.count(QStringLiteral("Tcodes"), QStringLiteral("cod = 31 AND dec = 'لوازم'")), 1LL);
        // Still eight codes: the save changed the clicked row and did not add a second one.
        QCOMPARE(f.count(QStringLiteral("Tcodes")), 8LL);
        // The row is clicked again because a finished save leaves the edit; without this, the next
        // save would not be a change of code 31.
        test::clickGridCell(grid, 2, 1);
        control<QLineEdit>(page.get(), "Text1")->setText(QStringLiteral("21"));
        control<QPushButton>(page.get(), "Command2")->click();
        // The prompter was not cleared after the first save, so only its last message belongs to
        // this refusal.
        QCOMPARE(prompterOf(*f.context).last().text, texts::kCodeTaken);

        // Cancel goes back to adding; a row deleted meanwhile is saved as a new code.
        control<QPushButton>(page.get(), "Command3")->click();
        QCOMPARE(control<QLabel>(page.get(), "Label1")->text(), QString());
        QCOMPARE(control<QLineEdit>(page.get(), "Text1")->text(), QString());
        test::clickGridCell(grid, 2, 1);
        // The row is removed behind the page's back, after the click has loaded it into the boxes.
        // The save then finds nothing to update and must insert: 8 - 1 + 1 gives the eight codes
        // counted below.
        f.db().run(QStringLiteral("DELETE FROM Tcodes WHERE cod = 31"));
        control<QPushButton>(page.get(), "Command2")->click();
        QCOMPARE(f.count(QStringLiteral("Tcodes"), QStringLiteral("cod = 31")), 1LL);
        QCOMPARE(f.count(QStringLiteral("Tcodes")), 8LL);
    }

    // The pickers list their category's codes by number or statement; the hidden student and teacher
    // pickers always hold their category's last code.
    void pickerModes()
    {
        CashFixture f;
        // The fixture has one student code. A second one, added before the page opens, is needed
        // to tell the category's last code from its first.
        f.db().run(QStringLiteral("INSERT INTO Tcodes (cod, dec, cas, der) VALUES (12, 'رسوم أخرى', ?, '')"), {texts::kStudents});
        const auto page = openPage(f);
        auto *students = control<QComboBox>(page.get(), "Combo1");
        auto *expenses = control<QComboBox>(page.get(), "Combo8");
        auto *bank = control<QComboBox>(page.get(), "Combo11");
        auto *mode = control<QCheckBox>(page.get(), "Check2");
        QVERIFY(mode->isChecked());
        QCOMPARE(control<QLabel>(page.get(), "Label31(42)")->text(), texts::kShowCodes);
        QCOMPARE(students->count(), 2);
        QCOMPARE(students->currentText(), QStringLiteral("12"));
        // The label holds the half of the code that the picker does not show: the statement beside
        // "12" here, and "12" beside the statement once the mode is switched.
        QCOMPARE(control<QLabel>(page.get(), "Label21")->text(), QStringLiteral("رسوم أخرى"));
        QCOMPARE(expenses->currentText(), QStringLiteral("31"));
        QCOMPARE(bank->count(), 3);
        // Unlike the hidden pickers, the bank picker opens with three codes to choose from and
        // none chosen.
        QCOMPARE(bank->currentText(), QString());

        mode->click();
        // The mode is written to the database at the click, so it is more than a state of the
        // check box.
        QCOMPARE(f.value(QStringLiteral("SELECT cdc FROM Tseries")).toInt(), 0);
        QCOMPARE(control<QLabel>(page.get(), "Label31(42)")->text(), texts::kShowStatements);
        QCOMPARE(students->currentText(), QStringLiteral("رسوم أخرى"));
        QCOMPARE(control<QLabel>(page.get(), "Label21")->text(), QStringLiteral("12"));
        QCOMPARE(control<QComboBox>(page.get(), "Combo7")->currentText(), QStringLiteral("أجور الأساتذة"));
        // The expense picker showed 31 before the switch and is empty after it, while the student
        // and teacher pickers keep a choice. Its list is refilled all the same, as the first item
        // shows.
        QCOMPARE(expenses->currentText(), QString());
        QCOMPARE(expenses->itemText(0), QStringLiteral("مصروفات عامة"));
    }

    // The bank picker takes its operation from the code and names the amount after it.
    void bankPicker()
    {
        CashFixture f;
        const auto page = openPage(f);
        control<QTabWidget>(page.get(), "SSTab1")->setCurrentIndex(2);
        auto *bank = control<QComboBox>(page.get(), "Combo11");
        bank->setFocus();
        // "5" is only the start of a bank code, so no operation is taken and the focus must stay,
        // or the second digit would land in another box.
        test::typeText(bank, QStringLiteral("5"));
        QCOMPARE(control<QComboBox>(page.get(), "Combo12")->currentText(), QString());
        QVERIFY(bank->hasFocus());
        // The second digit completes 51. The code is recognised as it is typed, without Enter, and
        // the focus moves on to the statement box.
        test::typeText(bank, QStringLiteral("1"));
        QVERIFY(control<QLineEdit>(page.get(), "Text13")->hasFocus());
        QCOMPARE(control<QComboBox>(page.get(), "Combo12")->currentText(), texts::kWithdrawal);
        // The caption joins the article to a withdrawal, but the capital further down goes without
        // it, so the two wordings are checked separately.
        QCOMPARE(control<QLabel>(page.get(), "Label31(53)")->text(), QStringLiteral("مبلغ ال") + texts::kWithdrawal);
        QCOMPARE(control<QLabel>(page.get(), "Label29")->text(), QStringLiteral("سحب من البنك"));
        QCOMPARE(control<QLabel>(page.get(), "Label41")->text(), texts::kBank);
        bank->setFocus();
        // Selects the "51" so that the typed statement replaces it instead of being added to it.
        bank->lineEdit()->selectAll();
        test::typeText(bank, QStringLiteral("رأس مال"));
        QCOMPARE(control<QLabel>(page.get(), "Label31(53)")->text(), QStringLiteral("مبلغ ") + texts::kCapital);
        // Typed by statement, the picker gives the number in the label, where typing 51 gave the
        // statement.
        QCOMPARE(control<QLabel>(page.get(), "Label29")->text(), QStringLiteral("53"));
        QVERIFY(control<QLineEdit>(page.get(), "Text13")->hasFocus());
        // An expense code is not a bank code: nothing changes.
        bank->setEditText(QStringLiteral("31"));
        QCOMPARE(control<QLabel>(page.get(), "Label29")->text(), QStringLiteral("53"));
    }

    // The expense picker moves on to the statement box after a statement, not after a code number.
    void expensePickerFocus()
    {
        CashFixture f;
        const auto page = openPage(f);
        control<QTabWidget>(page.get(), "SSTab1")->setCurrentIndex(3);
        auto *expenses = control<QComboBox>(page.get(), "Combo8");
        expenses->setFocus();
        // The picker already holds a code when the page opens, as pickerModes shows, so its text
        // must be selected before typing over it.
        expenses->lineEdit()->selectAll();
        test::typeText(expenses, QStringLiteral("31"));
        QVERIFY(expenses->hasFocus());
        expenses->lineEdit()->selectAll();
        // A full statement is recognised even though the pickers are in the mode that lists
        // numbers.
        test::typeText(expenses, QStringLiteral("مصروفات عامة"));
        QVERIFY(control<QLineEdit>(page.get(), "Text9")->hasFocus());
        QCOMPARE(control<QLabel>(page.get(), "Label23")->text(), QStringLiteral("31"));
    }

    // The movement of the year, and a line taken back from its delete cell.
    void movementAndDeletion()
    {
        CashFixture f;
        f.openWith(QStringLiteral("100"));
        const Outcome expense = f.post(Operation::Expense, QStringLiteral("40"));
        QVERIFY(expense.done());
        const auto page = openPage(f);
        control<QTabWidget>(page.get(), "SSTab1")->setCurrentIndex(1);
        control<QPushButton>(page.get(), "Command36")->click();
        // The year's four opening lines, then the expense.
        auto *lines = control<QTableView>(page.get(), "grd22");
        // The lines are there only after the click on Command36: four from openWith and one from
        // the expense.
        QCOMPARE(lines->model()->rowCount(), 5);
        const QString expenseRow = test::gridRows(lines, 1).at(4);
        QVERIFY2(expenseRow.startsWith(QStringLiteral("صرف مبلغ 40 من أجل أدوات|40|")), qPrintable(expenseRow));
        QVERIFY2(expenseRow.endsWith(texts::kCashOut + QStringLiteral("|01/10/2012|10:30:15|admin|") + texts::kDeleteCell),
                 qPrintable(expenseRow));
        // 100 at the opening less the expense of 40.
        QCOMPARE(control<QLabel>(page.get(), "Label36")->text(), QStringLiteral("60"));
        // The opening's statements name the past year left to right on the screen, where "2012-2011"
        // came out before; the grid still reads back the statement as stored.
        QVERIFY(test::gridRows(lines).at(0).startsWith(QStringLiteral("1|رأس مال من السنةالدراسية 2011-2012|")));
        // linesSeen reads what is painted, in the order the eye meets it. The model's text is the
        // same whichever way the years are drawn, so gridRows alone could not notice them turned
        // round. The count of 4 is one for each opening line.
        const QString shown = test::linesSeen(lines->viewport()).join(u'\n');
        QVERIFY2(shown.count(QStringLiteral("2011-2012")) == 4 && !shown.contains(QStringLiteral("2012-2011")), qPrintable(shown));
        // So does the whole statement a click shows over a narrow column.
        test::clickGridCell(lines, 0, 1);
        // The click leaves the whole statement as the grid's tooltip. The test shows it itself, as
        // no mouse rests on the grid to bring it up.
        QToolTip::showText(lines->mapToGlobal(QPoint(0, 0)), lines->toolTip(), lines);
        const auto tops = QApplication::topLevelWidgets();
        // The tip is a top-level widget of Qt's own, found by the object name Qt gives it.
        // Visibility is checked too, so that a tip already hidden is not taken for it.
        const auto tip = std::find_if(tops.cbegin(), tops.cend(), [](const QWidget *w) {
            return w->objectName() == QStringLiteral("qtooltip_label") && w->isVisible();
        });
        QVERIFY(tip != tops.cend());
        const QStringList tipSeen = test::linesSeen(*tip);
        QVERIFY2(tipSeen.join(u'\n').contains(QStringLiteral("2011-2012")), qPrintable(tipSeen.join(u'\n')));
        QToolTip::hideText();
        QCOMPARE(control<QLabel>(page.get(), "Label5(26)")->text(), texts::kNetYear);
        QCOMPARE(control<QDateEdit>(page.get(), "DT21")->date(), QDate(2012, 9, 15));
        // Money in, money out and the difference: 100, 40 and 60.
        QCOMPARE(gridRows(control<QTableWidget>(page.get(), "grd23")).last(), texts::kRowTotal + QStringLiteral("|100|40|60"));

        auto &prompter = prompterOf(*f.context);
        // Row 0 is an opening line. It is refused outright, with no question asked first.
        test::clickGridCell(lines, 0, 9);
        QCOMPARE(prompter.last().text, texts::kCannotDeleteLine);
        prompter.clear();
        // Scripts a "no" to the next question; the line must then stay. The second attempt scripts
        // no answer and the deletion goes through, so a question left unscripted counts as "yes".
        prompter.yesNoAnswers = {false};
        test::clickGridCell(lines, 4, 9);
        QCOMPARE(prompter.texts(), QStringList({texts::kConfirmAmountDelete + QStringLiteral("40")}));
        QCOMPARE(lines->model()->rowCount(), 5);
        prompter.clear();
        test::clickGridCell(lines, 4, 9);
        QCOMPARE(prompter.texts(), QStringList({texts::kConfirmAmountDelete + QStringLiteral("40"), texts::kDone}));
        QCOMPARE(prompter.last().icon, Icon::Information);
        QCOMPARE(lines->model()->rowCount(), 4);
        QCOMPARE(control<QLabel>(page.get(), "Label36")->text(), QStringLiteral("100"));
        QCOMPARE(f.context->session().panel(Session::CashBalance), QStringLiteral("100"));
        // The expense must leave its own table too, not only the movement shown in the grid.
        QCOMPARE(f.count(QStringLiteral("Tdepenses")), 0LL);
    }

    // A long statement takes the width the other columns of the movement leave: it shows whole where the
    // grid has the room, and no empty strip stands beside it in the delete column.
    void movementStatementTakesTheFreeWidth_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 740);
        QTest::newRow("1024x680") << QSize(1024, 650);
    }
    void movementStatementTakesTheFreeWidth()
    {
        QFETCH(QSize, size);
        CashFixture f;
        f.openWith(QStringLiteral("100"));
        // The request is built and posted in two steps, where f.post does both, so that a long
        // statement can be put in before the booking.
        PostingRequest request = f.request(Operation::Expense, QStringLiteral("40"));
        request.fields[ledger::Field::Statement] = QStringLiteral("أدوات مدرسية وكتب ودفاتر للأقسام الابتدائية");
        QVERIFY(post(f.db(), request, f.booker()).done());
        const auto page = openPage(f);
        // Resized before the lines are listed, so the columns are shared out over the width under
        // test.
        page->resize(size);
        control<QTabWidget>(page.get(), "SSTab1")->setCurrentIndex(1);
        control<QPushButton>(page.get(), "Command36")->click();
        auto *lines = control<QTableView>(page.get(), "grd22");
        QVERIFY(test::everyColumnInView(lines));
        const QStringList cut = test::cutCells(lines);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        QVERIFY(lines->columnWidth(MovementLinesModel::Delete) <= twips(700));
        // Adds up the columns in view. Their total may differ from the viewport's width by one
        // pixel for each column, which leaves room for rounding but not for an empty strip.
        int all = 0;
        for (int column = 0; column < lines->model()->columnCount(); ++column)
            all += lines->isColumnHidden(column) ? 0 : lines->columnWidth(column);
        QVERIFY(std::abs(all - lines->viewport()->width()) <= lines->model()->columnCount());
    }

    // The print copies what the tab shows into the staging table and keeps the print buttons disabled
    // for the length of the wait.
    void movementPrint()
    {
        CashFixture f;
        f.openWith(QStringLiteral("100"));
        QVERIFY(f.post(Operation::Expense, QStringLiteral("40.5")).done());
        // At this time scale the wait is still running when the click returns, which lets the test
        // look at the button during the wait and end it by hand.
        f.context->setTimeScale(1);
        test::CapturedReports shown(*f.context);
        const auto page = openPage(f);
        control<QTabWidget>(page.get(), "SSTab1")->setCurrentIndex(1);
        control<QPushButton>(page.get(), "Command36")->click();
        // Pickers changed without listing again: the old lines under the new dates.
        control<QDateEdit>(page.get(), "DT22")->setDate(QDate(2012, 9, 30));
        auto *print = control<QPushButton>(page.get(), "Command32");
        print->click();
        QVERIFY(!print->isEnabled());
        // Read while the wait runs, so the staging must be complete at the click. The expense of 1
        // October has to be there although the end date was moved to 30 September: the lines come
        // from the listing, the two dates from the pickers.
        QSqlQuery rows = f.db().run(QStringLiteral("SELECT dec, mon, dat, heu, ger, crp, cra, moe, mos, dif, dat1, dat2 FROM cards.Tcaisses ORDER BY rowid"));
        QStringList staged;
        while (rows.next()) {
            QStringList cells;
            for (int i = 0; i < 12; ++i)
                cells << rows.value(i).toString();
            staged << cells.join(u'|');
        }
        // The year's four opening lines, of nothing carried but the cash, then the expense.
        const QString figures = QStringLiteral("|0|59.5|100|40.5|59.5|2012-09-15|2012-09-30");
        // The text ends with a bar and the figures begin with one, so the cell between them, ger,
        // is empty for an opening line. Two of the four opening lines read the same, hence its use
        // twice. In the figures, 100 in less 40.5 out gives 59.5, both as the cash and as the
        // difference.
        const QString capital = QStringLiteral("رأس مال من السنةالدراسية 2011-2012|0|2012-09-15|08:00:00|");
        QCOMPARE(staged, QStringList({capital + figures,
                                      QStringLiteral("رصيد البنك من السنة الدراسية 2011-2012|0|2012-09-15|08:00:00|") + figures,
                                      capital + figures,
                                      QStringLiteral("رصيد الصندوق من السنةالدراسية 2011-2012|100|2012-09-15|08:00:00|") + figures,
                                      QStringLiteral("صرف مبلغ 40.5 من أجل أدوات|40.5|2012-10-01|10:30:15|admin") + figures}));
        auto *ramp = control<QProgressBar>(page.get(), "ProgressBar9")->findChild<ProgressRamp *>();
        // The wait takes twelve steps. After eleven the button must still be disabled and no
        // report shown; the twelfth does both at once.
        for (int tick = 0; tick < 11; ++tick)
            ramp->step();
        QVERIFY(!print->isEnabled());
        QVERIFY(shown.documents.empty());
        ramp->step();
        QVERIFY(print->isEnabled());
        QCOMPARE(shown.documents.size(), size_t(1));

        // The "caisses" report as its reader sees it.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("caisses.pdf"));
        QVERIFY(reports::writePdf(shown.documents.front(), pdf));
        // Both sides go through squeezed, so the spacing that the PDF's text comes out with does
        // not matter to the comparison.
        const QString text = test::squeezed(test::pdfText(pdf));
        for (const QString &expected : {texts::kTabMovement, QStringLiteral("15/09/2012"), QStringLiteral("30/09/2012"),
                                        QStringLiteral("صرفمبلغ40.5منأجلأدوات"), QStringLiteral("01/10/2012"),
                                        QStringLiteral("10:30:15"), QStringLiteral("admin"), texts::kCurrentBalance,
                                        QStringLiteral("59.5"), QStringLiteral("مدرسةالنجاح")})
            QVERIFY2(text.contains(test::squeezed(expected)), qPrintable(expected));
        QVERIFY(prompterOf(*f.context).shown.isEmpty());

        // And as the page stands on the paper: the year in use in the heading, the past year in the
        // opening's statements and the period's dates read left to right, where the heading came out
        // "2013-2012" and the statements "2012-2011" before.
        reports::Document document = shown.documents.front();
        // The pages must be laid out before one can be asked for.
        document.layOutAll();
        const reports::Page first = document.page(0);
        const QString paper = test::linesSeen(test::paintedRuns(document.pageSize().toSize(), [&first](QPainter &painter) {
                                  reports::paintPage(painter, first, 1);
                              })).join(u'\n');
        QVERIFY2(paper.contains(QStringLiteral("2012-2013")) && paper.count(QStringLiteral("2011-2012")) == 4, qPrintable(paper));
        QVERIFY2(paper.contains(QStringLiteral("15/09/2012")) && paper.contains(QStringLiteral("30/09/2012")), qPrintable(paper));
        // The forms these texts take when their parts are drawn from right to left; finding the
        // right form once would not rule out a turned one elsewhere on the page.
        for (const QString &turned : {QStringLiteral("2013-2012"), QStringLiteral("2012-2011"), QStringLiteral("2012/09/15")})
            QVERIFY2(!paper.contains(turned), qPrintable(paper));
    }

    // A print with no line to print says there is no data and previews nothing, where a blank page came
    // out: before anything was shown, for a period without a line, and for lines listed but taken back
    // since (after the print wait, from the staged lines).
    void movementPrintOfNothing_data()
    {
        // The object name of the button to list with, or empty to print without listing. The
        // second column tells when the refusal is due: at the click, or at the end of the wait.
        QTest::addColumn<QString>("listed");
        QTest::addColumn<bool>("afterWait");
        QTest::newRow("nothing shown yet") << QString() << false;
        QTest::newRow("a period without a line") << QStringLiteral("Command33") << false;
        QTest::newRow("lines taken back since") << QStringLiteral("Command36") << true;
    }
    void movementPrintOfNothing()
    {
        QFETCH(QString, listed);
        QFETCH(bool, afterWait);
        CashFixture f;
        f.openWith(QStringLiteral("100"));
        f.context->setTimeScale(1);
        test::CapturedReports shown(*f.context);
        const auto page = openPage(f);
        control<QTabWidget>(page.get(), "SSTab1")->setCurrentIndex(1);
        // The period between the pickers, a month after the year's lines.
        control<QDateEdit>(page.get(), "DT21")->setDate(QDate(2012, 11, 1));
        control<QDateEdit>(page.get(), "DT22")->setDate(QDate(2012, 11, 30));
        // Command33 lists the period between the pickers, which holds no line in November.
        // Command36 lists the year whatever they say, so its lines are there to be taken back.
        if (!listed.isEmpty())
            control<QPushButton>(page.get(), listed.toLatin1().constData())->click();
        // Deleted after the listing, so the grid still has lines and the print starts its wait as
        // usual.
        if (afterWait)
            f.db().run(QStringLiteral("DELETE FROM Tcaisse"));
        auto *print = control<QPushButton>(page.get(), "Command32");
        print->click();
        auto *ramp = control<QProgressBar>(page.get(), "ProgressBar9")->findChild<ProgressRamp *>();
        // Refused at once, or once the wait has run.
        QCOMPARE(ramp->isRunning(), afterWait);
        // For the first two rows nothing is running and the loop does no step. For the third it
        // stops as soon as the wait ends; the limit of 12 is its full length and keeps a wait that
        // never ends from hanging the test.
        for (int tick = 0; tick < 12 && ramp->isRunning(); ++tick)
            ramp->step();
        auto &prompter = prompterOf(*f.context);
        QCOMPARE(prompter.texts(), QStringList{sharedtexts::kNoData});
        QCOMPARE(prompter.last().icon, Icon::Error);
        QVERIFY(shown.documents.empty());
        // The button must be usable again after a refusal, whichever way it came, and no row may
        // be left in the staging table.
        QVERIFY(print->isEnabled());
        QCOMPARE(f.count(QStringLiteral("cards.Tcaisses")), 0LL);
    }
};

// Registers the class under the project's test runner. The moc file is included after it because a
// Q_OBJECT class defined in a .cpp needs its generated code in the same translation unit.
QALVOR_TEST(CaissePageTest)
#include "caissepage_test.moc"
