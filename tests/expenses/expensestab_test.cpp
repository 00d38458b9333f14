/*
 * Drives the expenses tab of the cash desk page through its widgets, found by object name, and
 * checks what the user sees together with what is stored. Expenses that must already be listed are
 * posted through the fixture before openExpenses builds the page. Messages go to a test prompter
 * that records their texts and supplies yes/no answers, and opened reports are caught by
 * CapturedReports, so no dialog waits for a user. Saves and deletions are followed from the click
 * to the grid, the total label, the session's cash panel and the tables.
 */
#include "cashdesk/cashdeskpage.h"

#include "core/displaytext.h"
#include "core/typedamount.h"
#include "expenses/expensetexts.h"
#include "platform/reportrenderer.h"
#include "support/reportcapture.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace qalvor;
using namespace qalvor::expenses;
using qalvor::ledger::Operation;
using qalvor::test::CashFixture;
using qalvor::test::control;
using qalvor::test::gridRows;
using qalvor::test::prompterOf;

namespace {

// Tab indexes count from zero, so this is the fourth tab of SSTab1.
constexpr int kExpensesTab = 3;

// The caller owns the page and must keep it while using controls found in it. The fixture is
// declared first in each test, so the page is destroyed before the context it works on.
std::unique_ptr<QWidget> openExpenses(CashFixture &f)
{
    auto page = test::openCashDesk(f);
    control<QTabWidget>(page.get(), "SSTab1")->setCurrentIndex(kExpensesTab);
    return page;
}

} // namespace

class ExpensesTabTest : public QObject {
    Q_OBJECT
private slots:
    // On the page a 1024 by 680 screen leaves, the history keeps its time and delete columns in view.
    void historyInViewOnASmallScreen()
    {
        CashFixture f;
        f.openWith(QStringLiteral("1000"));
        // Gives the grid a row, so the columns are judged with content and not by their headings
        // alone.
        QVERIFY(f.post(Operation::Expense, QStringLiteral("100")).done());
        const auto page = openExpenses(f);
        page->resize(938, 560);
        QVERIFY(test::everyColumnInView(control<QTableView>(page.get(), "grd19")));
    }

    // A save lists the year's expenses again with their total, shows the new balance and leaves the
    // code and the date for the next one.
    void saveAndList()
    {
        CashFixture f;
        f.openWith(QStringLiteral("1000"));
        QVERIFY(f.post(Operation::Expense, QStringLiteral("100")).done());
        const auto page = openExpenses(f);
        auto *grid = control<QTableView>(page.get(), "grd19");
        auto *print = control<QPushButton>(page.get(), "Command19");
        // The six cells are columns 1 to 6. The last one is the delete cell that deleteCell
        // clicks.
        QCOMPARE(gridRows(grid, 1), QStringList({QStringLiteral("أدوات|100|مصروفات عامة|01/10/2012|10:30:15|حذف")}));
        QCOMPARE(control<QLabel>(page.get(), "Label43")->text(), QStringLiteral("100"));
        // Opening the page lists the year but does not offer the print; that takes a listing by
        // Command20.
        QVERIFY(!print->isEnabled());
        QCOMPARE(control<QComboBox>(page.get(), "Combo8")->currentText(), QStringLiteral("31"));

        auto &prompter = prompterOf(*f.context);
        auto *statement = control<QLineEdit>(page.get(), "Text9");
        auto *amount = control<QLineEdit>(page.get(), "Text10");
        // Only the statement is wrong, so the refusal names it and the focus goes there. The
        // amount stays in its box and is used by the second save, which does not type it again.
        statement->setText(QStringLiteral("  "));
        test::typeText(amount, QStringLiteral("٢٥٠.٥"));
        control<QPushButton>(page.get(), "Command18")->click();
        QCOMPARE(prompter.texts(), QStringList({texts::kEnterOperationStatement}));
        QVERIFY(statement->hasFocus());
        QCOMPARE(f.count(QStringLiteral("Tdepenses")), 1LL);

        // Empties the record of messages, so the next comparison sees the second save's alone.
        prompter.clear();
        test::typeText(statement, QStringLiteral("ورق"));
        control<QPushButton>(page.get(), "Command18")->click();
        QCOMPARE(prompter.texts(), QStringList({texts::kDone}));
        QCOMPARE(gridRows(grid, 1).last(), QStringLiteral("ورق|250.5|مصروفات عامة|01/10/2012|10:30:15|حذف"));
        // 100 + 250.5 = 350.5 spent, which leaves 649.5 of the 1000 in the session panel checked
        // next.
        QCOMPARE(control<QLabel>(page.get(), "Label43")->text(), QStringLiteral("350.5"));
        QCOMPARE(f.context->session().panel(Session::CashBalance), QStringLiteral("649.5"));
        QVERIFY(statement->text().isEmpty() && amount->text().isEmpty());
        QCOMPARE(control<QComboBox>(page.get(), "Combo8")->currentText(), QStringLiteral("31"));
    }

    // A zero or an amount beyond what the program takes is refused with the tab's words; nothing booked.
    void amountRefusals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // A zero is answered like an empty amount, however many decimals it is written with.
        QTest::newRow("zero") << "0" << texts::kEnterSpentAmount;
        QTest::newRow("zero with decimals") << "0.00" << texts::kEnterSpentAmount;
        // Too large even for a 64-bit integer, so it has to be refused as beyond the limit, not
        // wrapped into some smaller number.
        QTest::newRow("twenty digits") << "99999999999999999999" << amountBeyondLimit();
        QTest::newRow("beyond, Arabic-Indic") << "١٠٠٠٠٠٠٠٠٠" << amountBeyondLimit();
    }
    void amountRefusals()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        CashFixture f;
        f.openWith(QStringLiteral("1000"));
        const auto page = openExpenses(f);
        // A valid statement leaves the amount as the only possible cause of the refusal.
        test::typeText(control<QLineEdit>(page.get(), "Text9"), QStringLiteral("ورق"));
        test::typeText(control<QLineEdit>(page.get(), "Text10"), typed);
        control<QPushButton>(page.get(), "Command18")->click();
        // The expected text goes through isolateNumbers because this refusal reaches the prompter
        // in that form.
        QCOMPARE(prompterOf(*f.context).texts(), QStringList{isolateNumbers(message)});
        QVERIFY(control<QLineEdit>(page.get(), "Text10")->hasFocus());
        QCOMPARE(f.count(QStringLiteral("Tdepenses")), 0LL);
        QCOMPARE(f.cca(), QStringLiteral("1000"));
    }

    // "عرض" lists a period and offers its print; changing the period takes the offer back; the
    // print stages the lines shown under the period and opens the report, read back here.
    void periodAndPrint()
    {
        CashFixture f;
        f.openWith(QStringLiteral("1000"));
        QVERIFY(f.post(Operation::Expense, QStringLiteral("40.5")).done());
        // Built on the context before the print is clicked, and kept in scope because the captured
        // report is read from it further down.
        test::CapturedReports shown(*f.context);
        const auto page = openExpenses(f);
        auto *print = control<QPushButton>(page.get(), "Command19");
        auto *from = control<QDateEdit>(page.get(), "DT16");
        QCOMPARE(from->date(), QDate(2012, 9, 1));
        // Starting on 2 October leaves out the expense of 1 October. The list is empty and the
        // total 0, yet the print is still offered: a period without expenses may be printed.
        from->setDate(QDate(2012, 10, 2));
        control<QPushButton>(page.get(), "Command20")->click();
        QCOMPARE(control<QTableView>(page.get(), "grd19")->model()->rowCount(), 0);
        QCOMPARE(control<QLabel>(page.get(), "Label43")->text(), QStringLiteral("0"));
        QVERIFY(print->isEnabled());
        // Moving the date is enough to withdraw the offer, before any new listing. Otherwise the
        // print could carry dates that do not match the lines shown.
        from->setDate(QDate(2012, 10, 1));
        QVERIFY(!print->isEnabled());
        control<QPushButton>(page.get(), "Command20")->click();
        QCOMPARE(control<QTableView>(page.get(), "grd19")->model()->rowCount(), 1);
        print->click();
        // Joins the whole table, so a second staged row would show up. The end date was never
        // touched here and comes from the page's own starting value.
        QCOMPARE(f.value(QStringLiteral("SELECT group_concat(dat1 || '|' || dat2 || '|' || tos || '|' || dec, ';') FROM cards.Tdepenses")).toString(),
                 QStringLiteral("2012-10-01|2012-10-01|40.5|أدوات"));
        // QCOMPARE wants the same type on both sides, hence the size_t.
        QCOMPARE(shown.documents.size(), size_t(1));
        QVERIFY(print->isEnabled());

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("Tdepenses.pdf"));
        QVERIFY(reports::writePdf(shown.documents.front(), pdf));
        // The page text and each expected text both go through squeezed, so they are compared in
        // the same form.
        const QString text = test::squeezed(test::pdfText(pdf));
        for (const QString &expected : {texts::kTitle, QStringLiteral("01/10/2012"), QStringLiteral("أدوات"), QStringLiteral("40.5"),
                                        QStringLiteral("مصروفات عامة"), texts::kTotal, QStringLiteral("مدرسة النجاح")})
            QVERIFY2(text.contains(test::squeezed(expected)), qPrintable(expected));
        // A print that succeeds says nothing; the opened report is the answer.
        QVERIFY(prompterOf(*f.context).shown.isEmpty());
    }

    // A print whose staging fails opens no report, and the office is told.
    void failedStagingOpensNothing()
    {
        CashFixture f;
        f.openWith(QStringLiteral("100"));
        test::CapturedReports shown(*f.context);
        const auto page = openExpenses(f);
        // The listing has to come first: clicking a disabled button does nothing, and the failure
        // would never be reached.
        control<QPushButton>(page.get(), "Command20")->click();
        // Removes the print table while the page is open, so the next staging has nowhere to
        // write.
        f.db().run(QStringLiteral("DROP TABLE cards.Tdepenses"));
        control<QPushButton>(page.get(), "Command19")->click();
        QVERIFY(shown.documents.empty());
        QCOMPARE(prompterOf(*f.context).shown.size(), 1);
        QCOMPARE(prompterOf(*f.context).last().icon, Prompter::Icon::Error);
    }

    // Only the delete cell asks; No keeps everything; Yes takes the expense back and lists the year.
    void deleteCell()
    {
        CashFixture f;
        f.openWith(QStringLiteral("1000"));
        QVERIFY(f.post(Operation::Expense, QStringLiteral("600")).done());
        const auto page = openExpenses(f);
        auto *grid = control<QTableView>(page.get(), "grd19");
        auto &prompter = prompterOf(*f.context);
        // Column 1 holds the statement, and a click there must not raise the question.
        test::clickGridCell(grid, 0, 1);
        QVERIFY(prompter.shown.isEmpty());
        // Answers No to the next question. The expense row must then still be there.
        prompter.yesNoAnswers = {false};
        test::clickGridCell(grid, 0, 6);
        QCOMPARE(prompter.texts(), QStringList({ledger::texts::kConfirmAmountDelete + QStringLiteral("600")}));
        QCOMPARE(prompter.last().caption, QStringLiteral("Qalvor6"));
        QCOMPARE(f.count(QStringLiteral("Tdepenses")), 1LL);
        prompter.clear();
        // No answer is queued for this click and it goes through as Yes: the question appears
        // again, followed by the done message.
        test::clickGridCell(grid, 0, 6);
        QCOMPARE(prompter.texts(), QStringList({ledger::texts::kConfirmAmountDelete + QStringLiteral("600"), texts::kDone}));
        QCOMPARE(grid->model()->rowCount(), 0);
        QCOMPARE(control<QLabel>(page.get(), "Label43")->text(), QStringLiteral("0"));
        // The 400 left after the expense plus the 600 given back.
        QCOMPARE(f.context->session().panel(Session::CashBalance), QStringLiteral("1000"));
        QCOMPARE(f.count(QStringLiteral("Tdepenses")), 0LL);
    }
};

QALVOR_TEST(ExpensesTabTest)
#include "expensestab_test.moc"
